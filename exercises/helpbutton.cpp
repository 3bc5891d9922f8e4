#include "helpbutton.h"

#include "cour2p.h"
#include "mark.h"
#include "vbcommandbutton.h"
#include "vbpicturebox.h"

void HelpButton::click(Cour2p& window) {
    LessonState& state = window.state();
    state.Note = Mark::afterCost(state.Note, Mark::HintCost);
    window.AfficherPerformance();
    showHints(window);
    window.B_Aide->setEnabled(false);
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
        first.setAutoSize(true);
        first.setLeft(page.left() + state.px(225));
        first.setTop(page.top() + state.py(345));
        first.setVisible(true);
        window.Picture3->setLeft(first.left());
        window.Picture3->setTop(page.top() + state.py(575));
        window.Picture3->setVisible(true);
    }
}
