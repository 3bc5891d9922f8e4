#pragma once

class Cour2p;

// The check buttons' click handling and the performance display.
class AnswerChecker {
public:
    explicit AnswerChecker(Cour2p& window);
    void check(int row);
    void afficherPerformance();

private:
    Cour2p& m_w;
};
