#include "answerchecker.h"

#include "cour2p.h"
#include "vbcommandbutton.h"

AnswerChecker::AnswerChecker(Cour2p& window) : m_w(window) {}

void AnswerChecker::check(int row) {
    afficherPerformance();
    m_w.valider(row)->setEnabled(false);
}

void AnswerChecker::afficherPerformance() {}
