#pragma once

#include "vbpicture.h"

#include <QCursor>
#include <QIcon>

// The program's built-in pictures other than the page images.
namespace Artwork {
VbPicture logo();        // 26 x 26, the course window's logo
VbPicture dataCard();    // page 10's hint
VbPicture result119();   // page 11's first result
VbPicture result106();   // page 11's second result
VbPicture voltageDrop(); // the diagram shown after page 19's check
VbPicture wordmark();    // 180 x 46, the about box's logo
QIcon windowIcon();
QIcon calculatorIcon();
QIcon arrowLeft();
QIcon arrowRight();
// The pointing hand, hot spot at (12, 1).
QCursor handCursor();
} // namespace Artwork
