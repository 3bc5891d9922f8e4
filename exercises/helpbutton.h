#pragma once

class Cour2p;

// B_Aide_Click: the hint pictures of pages 10 and 11, for 0.1 of the mark.
class HelpButton {
public:
    static void click(Cour2p& window);

private:
    static void showHints(Cour2p& window);
};
