/*
 * Sets the mark caption beside the logo, then makes the panel as wide as caption, logo and 25 px,
 * and lets the help button follow the new right edge.
 */
#include "markdisplay.h"

#include "courseview.h"
#include "helpdisplay.h"
#include "vbimage.h"
#include "vblabel.h"
#include "vbpicturebox.h"

void MarkDisplay::show(CourseView& view, Mark mark) {
    VbLabel& text = *view.markText;
    const VbImage& logo = *view.logo;
    text.setLeft(logo.left() + logo.width() + view.px(12));
    text.setCaption(Mark::performance(mark));
    text.setVisible(true);
    // The text has sized itself to the new caption.
    view.markPanel->setWidth(text.width() + logo.width() + view.px(25));
    HelpDisplay::followPanel(view);
}
