/*
 * Handles the help button and keeps it beside the performance panel. A click costs 0.1 through
 * Mark::afterCost, records the page and the change, and refreshes the performance, which moves a
 * visible button with the panel; it then shows the page's hint pictures and disables the button.
 * place sets both top and left, while followPanel, called after the panel's width changes, moves
 * only the left edge.
 */
#include "helpbutton.h"

#include "cour2p.h"
#include "mark.h"
#include "vbcommandbutton.h"
#include "vbpicturebox.h"

void HelpButton::click(Cour2p& window) {
    LessonState& state = window.state();
    const Mark before = state.Note;
    state.Note = Mark::afterCost(before, Mark::HintCost);
    state.record.helpUsed(state.NumPage, state.Note - before);
    window.AfficherPerformance();
    showHints(window);
    window.B_Aide->setEnabled(false);
}

void HelpButton::place(Cour2p& window) {
    const VbPictureBox& panel = *window.Picture5;
    window.B_Aide->setTop(window.B_Fermer->top());
    window.B_Aide->setLeft(panel.left() + panel.width() + window.state().px(1));
}

void HelpButton::followPanel(Cour2p& window) {
    // Hidden in the design, the button is shown by page 10 once it has been placed there.
    if (!window.B_Aide->visible())
        return;
    const VbPictureBox& panel = *window.Picture5;
    window.B_Aide->setLeft(panel.left() + panel.width() + window.state().px(1));
}

void HelpButton::showHints(Cour2p& window) {
    const LessonState& state = window.state();
    const VbPictureBox& page = *window.Picture1;
    if (state.NumPage == 10) {
        window.Picture2->setLeft(page.left() + state.px(5));
        window.Picture2->setTop(page.top() + state.py(370));
        window.Picture2->setVisible(true);
    } else if (state.NumPage == 11) {
        VbPictureBox& first = *window.Picture4;
        // Picture4 sizes itself before Picture3 takes its left edge from it.
        first.setAutoSize(true);
        first.setLeft(page.left() + state.px(225));
        first.setTop(page.top() + state.py(345));
        first.setVisible(true);
        window.Picture3->setLeft(first.left());
        window.Picture3->setTop(page.top() + state.py(575));
        window.Picture3->setVisible(true);
    }
}
