/*
 * Shows the expected answer of a checked row. Once a page is complete, it also gives the page
 * arrows back, unloads the calculator and shows the page's result card. showAnswer picks one of
 * two layouts from the exercise's style: a plain caption just under the text box, or a bold,
 * dark-red, autosized label to the right of the check button. Both methods are static and act only
 * on the view they are given.
 */
#include "answerdisplay.h"

#include "calculatorwindow.h"
#include "courseview.h"
#include "exercisetable.h"
#include "lessonpage.h"
#include "vbcommandbutton.h"
#include "vblabel.h"
#include "vbpicturebox.h"
#include "vbtextbox.h"

void AnswerDisplay::showAnswer(CourseView& view, const Exercise& exercise) {
    const AnswerRowControls& row = view.row(exercise.row);
    VbLabel* label = row.answer;
    const VbTextBox* box = row.box;
    const QString answer = QString::fromUtf8(exercise.answer);
    if (exercise.style == AnswerLabelStyle::UnderTheBox) {
        // view.py(30) below the box's top, and aligned with the box's left edge.
        label->setTop(box->top() + view.py(30));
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
    label->setTop(box->top());
    // The label starts px(5) past the check button's right edge; for a button at left 400 and
    // width 100, that is 500 + px(5).
    label->setLeft(row.check->left() + row.check->width() + view.px(5));
    label->setVisible(true);
}

void AnswerDisplay::pageCompleted(CourseView& view, const LessonPage& page) {
    view.previousButton->setEnabled(true);
    view.nextButton->setEnabled(true);
    CalculatorWindow::unload();
    // A page without a result card only gets the arrows back. The card's offsets are added to the
    // page box's position, so the card stays in place on the page.
    if (const auto& card = page.resultCard) {
        VbControl* control = view.control(QLatin1String(card->control));
        control->setLeft(view.pageBox->left() + view.px(card->left));
        control->setTop(view.pageBox->top() + view.py(card->top));
        control->setVisible(true);
    }
}
