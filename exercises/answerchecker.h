#pragma once

struct Exercise;
class Cour2p;

// The check buttons' click handling (B_Valider_Click, B_valider2_Click ... B_valider8_Click) and
// the performance display (AfficherPerformance).
class AnswerChecker {
public:
    explicit AnswerChecker(Cour2p& window);
    // Checks the exercise that row `row` (1..8) carries on the current page.
    void check(int row);
    void afficherPerformance();

private:
    void showAnswer(const Exercise& exercise);
    void completePage(int page);

    Cour2p& m_w;
};
