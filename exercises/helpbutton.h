#pragma once

class Cour2p;

// B_Aide_Click: the hint pictures of pages 10 and 11, for 0.1 of the mark.
class HelpButton {
public:
    static void click(Cour2p& window);
    // Puts the button 1 px right of the performance panel, level with the close button.
    static void place(Cour2p& window);
    // After the panel changed its width: a button already placed moves with it, so it never
    // covers the end of the mark.
    static void followPanel(Cour2p& window);

private:
    static void showHints(Cour2p& window);
};
