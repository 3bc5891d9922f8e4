#include "pagecomposer.h"

#include "calculatorwindow.h"
#include "courseview.h"
#include "helpdisplay.h"
#include "imagelist.h"
#include "lesson.h"
#include "lessonreview.h"
#include "pagetable.h"
#include "reviewtable.h"
#include "reviewtableview.h"
#include "screenmetrics.h"
#include "vbcommandbutton.h"
#include "vblabel.h"
#include "vbpicturebox.h"
#include "vbtextbox.h"
#include "vbvscrollbar.h"

#include <QString>

PageComposer::PageComposer(CourseView& view, const Lesson& lesson) : m_v(view), m_lesson(lesson) {}

void PageComposer::showPage() {
    for (const char* card : PageTable::hintCards())
        named(card).setVisible(false);
    m_v.pageNumber->setCaption(QString::number(m_lesson.page()));
    for (const PageAction& action : m_lesson.currentPage().actions)
        std::visit([this](const auto& step) { apply(step); }, action);
}

VbControl& PageComposer::named(const char* role) const {
    // The pages name only controls the window has; a missing one is a fault of the table.
    VbControl* c = m_v.control(QLatin1String(role));
    Q_ASSERT_X(c, "PageComposer", role);
    return *c;
}

float PageComposer::px(float pixels) const {
    return m_v.px(pixels);
}

float PageComposer::py(float pixels) const {
    return m_v.py(pixels);
}

void PageComposer::apply(const HideControls& step) {
    for (const char* name : *step.controls)
        named(name).setVisible(false);
}

void PageComposer::apply(const SetEnabled& step) {
    named(step.control).setEnabled(step.on);
}

void PageComposer::apply(const SetVisible& step) {
    named(step.control).setVisible(step.on);
}

void PageComposer::apply(const ShowPageImage&) {
    const ScreenMetrics& screen = ScreenMetrics::current();
    VbPictureBox& page = *m_v.pageBox;
    page.setPicture(m_v.pages->picture(m_lesson.page()));
    // The picture gave the box its size; only the position changes now.
    page.move((screen.widthTwips() - page.width()) / 2, (screen.heightTwips() - page.height()) / 2);
}

void PageComposer::apply(const AnswerRowStep& step) {
    const AnswerRowControls& row = m_v.row(step.row);
    VbTextBox& text = *row.box;
    VbVScrollBar& bar = *row.stepper;
    VbCommandButton& button = *row.check;

    if (step.row == 1) {
        text.setLeft(px(step.left));
        text.setTop(py(step.top));
    } else {
        text.setLeft(m_v.row(1).box->left() + px(step.left));
        text.setTop(m_v.row(step.row - 1).box->top() + py(step.top));
    }
    // The lesson counts the row as 0 while its box shows this, until its stepper moves.
    text.setText(m_lesson.state().rowText(step.row));
    text.setVisible(true);

    bar.setLeft(text.left() + text.width() + px(2));
    bar.setTop(text.top());
    bar.setVisible(true);
    bar.setEnabled(true);
    applyBarSettings(step.row, step.bar);

    button.setTop(text.top());
    button.setLeft(bar.left() + bar.width() + px(2));
    button.setVisible(true);
    button.setEnabled(true);
}

void PageComposer::applyBarSettings(int row, const BarSettings& s) {
    // Each Value setting runs the row's change handling at once when it changes the value, so the
    // range in force at that moment decides where the value lands.
    VbVScrollBar& bar = *m_v.row(row).stepper;
    if (s.smallChange)
        bar.setSmallChange(*s.smallChange);
    if (s.order == BarSettings::Order::ValueFirst && s.value)
        bar.setValue(*s.value);
    if (s.min)
        bar.setMin(*s.min);
    if (s.max)
        bar.setMax(*s.max);
    if (s.order == BarSettings::Order::RangeFirst && s.value)
        bar.setValue(*s.value);
}

void PageComposer::apply(const CalculatorStep& step) {
    // Placed before it shows: the window appears where the page wants it, rather than at its home
    // first.
    VbForm& calculator = CalculatorWindow::load()->form();
    switch (step.place) {
    case CalculatorStep::Place::AsItIs:
        break;
    case CalculatorStep::Place::FromWhereItIs:
        calculator.setLeft(calculator.left() + px(step.dx));
        calculator.setTop(calculator.top() + py(step.dy));
        break;
    case CalculatorStep::Place::FromPageBox:
        calculator.setLeft(m_v.pageBox->left() + px(step.dx));
        calculator.setTop(m_v.pageBox->top() + py(step.dy));
        break;
    }
    calculator.show();
}

void PageComposer::apply(const PlaceHelpButton&) {
    HelpDisplay::place(m_v);
}

void PageComposer::apply(const Instruction& step) {
    VbLabel& label = *m_v.instruction;
    label.setFontItalic(true);
    label.setLeft(px(step.left));
    label.setTop(py(step.top));
    label.setWidth(px(step.width));
    label.setCaption(QString::fromUtf8(step.caption));
    label.setVisible(true);
}

void PageComposer::apply(const ClosingMessage& step) {
    VbPictureBox& page = *m_v.pageBox;
    // The box keeps the size the last image gave it, so the labels centre across the page area.
    page.clearPicture();

    VbLabel& message = *m_v.closingMessage;
    message.setAutoSize(true);
    message.setWordWrap(true);
    message.setWidth(px(step.messageWidth));
    message.setCaption(QString::fromUtf8(step.message));
    message.move((page.width() - message.width()) / 2, py(step.messageTop));
    message.setVisible(true);

    VbLabel& address = *m_v.webAddress;
    address.setCaption(QString::fromUtf8(step.address));
    address.move((page.width() - address.width()) / 2,
                 message.top() + message.height() + py(step.gap));
    address.setVisible(true);
}

void PageComposer::apply(const ClosingReview& step) {
    const VbPictureBox& page = *m_v.pageBox;
    const VbLabel& address = *m_v.webAddress;
    const float border = float(page.borderPixels());
    const float insideWidth = page.width() - 2 * px(border);
    const float insideHeight = page.height() - 2 * py(border);
    const float top = address.top() + address.height() + py(step.gap);
    ReviewTable& review = *m_v.review;
    review.move(px(step.margin), top, insideWidth - 2 * px(step.margin),
                insideHeight - top - py(step.margin));
    // What the learner answered is shown only now, once every exercise has been checked.
    const LessonRecord& record = m_lesson.record();
    review.setTable(LessonReview::caption(), LessonReview::headers(),
                    LessonReview::exerciseLines(record),
                    LessonReview::closingLines(record, m_lesson.mark()));
    review.view()->setBackdrop(page.backColor());
    review.setVisible(true);
}
