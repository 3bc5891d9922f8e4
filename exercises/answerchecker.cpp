/*
 * Handles a check button: the exercise that the current page carries on that row is looked up, its
 * answer shown, the mark raised or lowered, the result recorded, a sound played and the exercise's
 * flag set; once every exercise of the page is flagged, the page buttons are enabled. The
 * performance label and its panel are then refreshed, also for a row with no exercise, and the
 * row's button is disabled, so each row is checked once.
 */
#include "answerchecker.h"

#include "calculatrice.h"
#include "cour2p.h"
#include "exercisetable.h"
#include "helpbutton.h"
#include "mark.h"
#include "sonmodule.h"
#include "vbcommandbutton.h"
#include "vbimage.h"
#include "vblabel.h"
#include "vbpicturebox.h"
#include "vbtextbox.h"

AnswerChecker::AnswerChecker(Cour2p& window) : m_w(window) {}

void AnswerChecker::check(int row) {
    LessonState& state = m_w.state();
    const int page = state.NumPage;
    if (const Exercise* exercise = ExerciseTable::find(page, row)) {
        showAnswer(*exercise);
        // One attempt, no tolerance: the row's own value must be the expected one to the last bit.
        const bool right = state.valeurLigne(row) == exercise->expected;
        const Mark before = state.Note;
        // A right answer adds its points; a wrong one costs 0.5 only while the mark is above 0, so
        // 3 becomes 2.5, 0 stays 0 and 0.3 becomes -0.2. The record keeps the difference.
        state.Note =
            right ? before + exercise->points : Mark::afterCost(before, Mark::WrongAnswerCost);
        state.record.answerChecked(exercise->flag, m_w.text(row)->text(), right,
                                   state.Note - before);
        SonModule::FichierSon = right ? QStringLiteral("Bravo.wav") : QStringLiteral("SonMCM.wav");
        SonModule::JouerSon();
        // The flag is set before the completeness test, so the row just checked counts.
        state.setFlag(exercise->flag);
        if (ExerciseTable::pageComplete(page, state))
            completePage(page);
    }
    afficherPerformance();
    m_w.valider(row)->setEnabled(false);
}

void AnswerChecker::showAnswer(const Exercise& exercise) {
    const LessonState& state = m_w.state();
    VbLabel* label = m_w.answerLabel(exercise.row);
    const VbTextBox* box = m_w.text(exercise.row);
    const QString answer = QString::fromUtf8(exercise.answer);
    if (exercise.style == AnswerLabelStyle::UnderTheBox) {
        // Thirty design pixels below the box's top, converted through state.py like every offset
        // here.
        label->setTop(box->top() + state.py(30));
        label->setLeft(box->left());
        label->setCaption(answer);
        label->setVisible(true);
        return;
    }
    // Each setting in turn, as the label sizes itself to its caption in the font it has so far.
    label->setAutoSize(true);
    label->setFontName(QString::fromUtf8(exercise.fontName));
    label->setCaption(answer);
    label->setFontSize(exercise.fontSize);
    label->setFontBold(true);
    label->setFontItalic(false);
    label->setForeColor(QColor(192, 0, 0));
    const VbCommandButton* button = m_w.valider(exercise.row);
    label->setTop(box->top());
    label->setLeft(button->left() + button->width() + state.px(5));
    label->setVisible(true);
}

void AnswerChecker::completePage(int page) {
    m_w.B_Pag_P->setEnabled(true);
    m_w.B_Pag_S->setEnabled(true);
    Calculatrice::unload();
    // Page 10's help is still to come after page 6.
    if (page != 6)
        m_w.B_Aide->setEnabled(false);
    if (page == 19) {
        const LessonState& state = m_w.state();
        m_w.Picture7->setLeft(m_w.Picture1->left() + state.px(101));
        m_w.Picture7->setTop(m_w.Picture1->top() + state.py(569));
        m_w.Picture7->setVisible(true);
    }
}

void AnswerChecker::afficherPerformance() {
    const LessonState& state = m_w.state();
    m_w.Label9->setLeft(m_w.Image1->left() + m_w.Image1->width() + state.px(12));
    m_w.Label9->setCaption(Mark::performance(state.Note));
    m_w.Label9->setVisible(true);
    // Label9 has sized itself to the new caption.
    m_w.Picture5->setWidth(m_w.Label9->width() + m_w.Image1->width() + state.px(25));
    HelpButton::followPanel(m_w);
}
