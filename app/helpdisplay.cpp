/*
 * Positions the help button and the help cards in twips, reading the other controls' current
 * geometry through CourseView, whose px() and py() turn pixel constants into twips.
 */
#include "helpdisplay.h"

#include "courseview.h"
#include "vbcommandbutton.h"
#include "vbpicturebox.h"

void HelpDisplay::place(CourseView& view) {
    const VbPictureBox& panel = *view.markPanel;
    view.helpButton->setTop(view.closeButton->top());
    // For example, a panel at left 3000 and 2400 wide, with px(1) at 15 twips, puts the button at
    // 5415.
    view.helpButton->setLeft(panel.left() + panel.width() + view.px(1));
}

void HelpDisplay::followPanel(CourseView& view) {
    // Hidden in the design, the button is shown by the first page with help once placed there.
    if (!view.helpButton->visible())
        return;
    const VbPictureBox& panel = *view.markPanel;
    view.helpButton->setLeft(panel.left() + panel.width() + view.px(1));
}

void HelpDisplay::showCards(CourseView& view, const std::vector<CardPlacement>& cards) {
    const VbPictureBox& page = *view.pageBox;
    for (const CardPlacement& card : cards) {
        auto* box = dynamic_cast<VbPictureBox*>(view.control(QLatin1String(card.control)));
        // A card whose name is not a picture box is skipped rather than shown.
        if (!box)
            continue;
        if (card.fitToPicture)
            box->setAutoSize(true);
        box->setLeft(page.left() + view.px(card.left));
        box->setTop(page.top() + view.py(card.top));
        box->setVisible(true);
    }
}
