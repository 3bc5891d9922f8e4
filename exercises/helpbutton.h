#pragma once

class Cour2p;

// B_Aide_Click: a hint for 0.1 of the mark.
class HelpButton {
public:
    static void click(Cour2p& window);
};
