#pragma once

#include "vbcontrol.h"
#include "vbpicture.h"

#include <functional>

class ImageWidget;

// An image control: shows a picture at its own size and reports clicks.
class VbImage : public VbControl {
public:
    VbImage(const QString& name, VbContainer* container);

    VbPicture picture() const { return m_picture; }
    void setPicture(const VbPicture& picture);
    // Clicks the image as the user would (nothing when hidden or disabled).
    void click();

    std::function<void()> onClick;

private:
    friend class ImageWidget;
    VbPicture m_picture;
};
