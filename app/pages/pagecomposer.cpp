/*
 * Turns the course window into the page held in the lesson state's NumPage. afficherPage first
 * hides the three hint pictures and writes the page number into Label1. It then fetches that
 * page's branch and hands each action, in order, to the apply overload that matches its type. The
 * order of steps carries meaning: an answer row is placed from the rows before it, and the closing
 * review is placed under the address that the closing message step positions. Lengths taken from
 * the steps pass through px or py before use.
 */
#include "pagecomposer.h"

#include "calculatrice.h"
#include "cour2p.h"
#include "helpbutton.h"
#include "lessonreview.h"
#include "pagebranches.h"
#include "reviewtable.h"
#include "reviewtableview.h"
#include "screenmetrics.h"
#include "vbcommandbutton.h"
#include "vblabel.h"
#include "vbpicturebox.h"
#include "vbtextbox.h"
#include "vbvscrollbar.h"

#include <QString>

PageComposer::PageComposer(Cour2p& window) : m_w(window) {}

// The hint pictures and the page number are reset before the branch is looked up, so a page number
// outside 1..22 still hides them and shows the number, with nothing else changed.
void PageComposer::afficherPage() {
    m_w.Picture2->setVisible(false);
    m_w.Picture3->setVisible(false);
    m_w.Picture4->setVisible(false);
    m_w.Label1->setCaption(QString::number(m_w.state().NumPage));
    const PageBranch* branch = PageBranches::forPage(m_w.state().NumPage);
    if (!branch)
        return;
    // std::visit calls the apply overload whose parameter type matches the alternative the action
    // holds; actions run in the order the branch lists them.
    for (const PageAction& action : branch->actions)
        std::visit([this](const auto& step) { apply(step); }, action);
}

// Finds a control by name in the window; in a debug build, Q_ASSERT_X stops with the missing name
// as its message.
VbControl& PageComposer::named(const char* name) const {
    // The branches name only controls the window has; a missing one is a fault of the table.
    VbControl* c = m_w.control(QLatin1String(name));
    Q_ASSERT_X(c, "PageComposer", name);
    return *c;
}

// px scales horizontal lengths and py vertical ones, both through the lesson state; each step uses
// the one that matches the axis it sets.
float PageComposer::px(float pixels) const {
    return m_w.state().px(pixels);
}

float PageComposer::py(float pixels) const {
    return m_w.state().py(pixels);
}

// The step holds its name list by pointer; every name must match a control of the window, as
// named() asserts.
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
    // The box is centred on the whole screen in twips: a screen 15360 twips wide and a box 4800
    // twips wide give a left of (15360 - 4800) / 2 = 5280.
    const ScreenMetrics& screen = ScreenMetrics::current();
    VbPictureBox& page = *m_w.Picture1;
    // ImageList1 is indexed by the page number itself, so page 5 shows its picture 5.
    page.setPicture(m_w.ImageList1.picture(m_w.state().NumPage));
    // The picture gave the box its size; only the position changes now.
    page.move((screen.widthTwips() - page.width()) / 2, (screen.heightTwips() - page.height()) / 2);
}

// Lays out one row as text box, then scroll bar, then check button, each placed from the one
// before. Within a page, rows must come in rising order, because a row's top is read from the
// previous row's box.
void PageComposer::apply(const AnswerRowStep& step) {
    VbTextBox& text = *m_w.text(step.row);
    VbVScrollBar& bar = *m_w.vscroll(step.row);
    VbCommandButton& button = *m_w.valider(step.row);

    if (step.row == 1) {
        text.setLeft(px(step.left));
        text.setTop(py(step.top));
    } else {
        // With row 1 at top py(200) and this step's top at 30, row 2 lands at py(200) + py(30);
        // every row shares row 1's left plus its own offset.
        text.setLeft(m_w.text(1)->left() + px(step.left));
        text.setTop(m_w.text(step.row - 1)->top() + py(step.top));
    }
    text.setText(QStringLiteral("0,0"));
    // A box that shows "0,0" is checked as 0, until the row's bar changes.
    m_w.state().setValeurLigne(step.row, 0.0f);
    text.setVisible(true);

    // The bar and the button sit 2 pixels apart, each to the right of the last, on the text box's
    // top.
    bar.setLeft(text.left() + text.width() + px(2));
    bar.setTop(text.top());
    bar.setVisible(true);
    // The bar settings come after the text and the row value are reset, so a value change they
    // make runs its handling after that reset rather than being undone by it.
    applyBarSettings(step.row, step.bar);

    button.setTop(text.top());
    button.setLeft(bar.left() + bar.width() + px(2));
    button.setVisible(true);
    button.setEnabled(true);
}

// Only the settings the step gives are written. smallChange goes first and min always comes before
// max; the value goes before or after the range, as the step's order says.
void PageComposer::applyBarSettings(int row, const BarSettings& s) {
    // Each Value setting runs the row's change handling at once when it changes the value, so the
    // range in force at that moment decides where the value lands.
    VbVScrollBar& bar = *m_w.vscroll(row);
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

// The calculator from Calculatrice::show() is left where it is, moved by (dx, dy) from its current
// place, or set at (dx, dy) from the page box; for example, Picture1 at left 120 with dx 30 gives
// a left of 120 + px(30).
void PageComposer::apply(const CalculatorStep& step) {
    VbForm& calculator = Calculatrice::show()->form();
    switch (step.place) {
    case CalculatorStep::Place::AsItIs:
        break;
    case CalculatorStep::Place::FromWhereItIs:
        calculator.setLeft(calculator.left() + px(step.dx));
        calculator.setTop(calculator.top() + py(step.dy));
        break;
    case CalculatorStep::Place::FromPicture1:
        calculator.setLeft(m_w.Picture1->left() + px(step.dx));
        calculator.setTop(m_w.Picture1->top() + py(step.dy));
        break;
    }
}

void PageComposer::apply(const PlaceHelpButton&) {
    HelpButton::place(m_w);
}

// The label is found by its name in the window's control list and becomes an italic instruction at
// the step's place and width.
void PageComposer::apply(const Instruction& step) {
    VbLabel& label = *m_w.controls().get<VbLabel>(QLatin1String(step.label));
    label.setFontItalic(true);
    label.setLeft(px(step.left));
    label.setTop(py(step.top));
    label.setWidth(px(step.width));
    label.setCaption(QString::fromUtf8(step.caption));
    label.setVisible(true);
}

void PageComposer::apply(const ClosingMessage& step) {
    VbPictureBox& page = *m_w.Picture1;
    // The box keeps the size the last image gave it, so the labels centre across the page area.
    page.clearPicture();

    VbLabel& message = *m_w.Label2;
    // With AutoSize and WordWrap on, the width set next bounds the lines and the caption sets the
    // height, which the address placement below reads.
    message.setAutoSize(true);
    message.setWordWrap(true);
    message.setWidth(px(step.messageWidth));
    message.setCaption(QString::fromUtf8(step.message));
    // Centred across the page box: a box 4695 wide and a message 2695 wide give a left of 1000;
    // the top is the step's own.
    message.move((page.width() - message.width()) / 2, py(step.messageTop));
    message.setVisible(true);

    VbLabel& address = *m_w.Label6;
    address.setCaption(QString::fromUtf8(step.address));
    // The address sits the step's gap below the message's bottom and is centred the same way.
    address.move((page.width() - address.width()) / 2,
                 message.top() + message.height() + py(step.gap));
    address.setVisible(true);
}

// Needs Label6 already placed as the address, as the closing message step does, because the table
// starts under it.
void PageComposer::apply(const ClosingReview& step) {
    const VbPictureBox& page = *m_w.Picture1;
    const VbLabel& address = *m_w.Label6;
    const float border = float(page.borderPixels());
    // The inside size is the box less its border on both sides, the border converted like any
    // other pixel length.
    const float insideWidth = page.width() - 2 * px(border);
    const float insideHeight = page.height() - 2 * py(border);
    const float top = address.top() + address.height() + py(step.gap);
    ReviewTable& review = *m_w.Bilan;
    // Margins apply at left, right and bottom: with an inside height of 6700, a top of 1500 and
    // py(margin) of 100, the table gets 6700 - 1500 - 100 = 5100.
    review.move(px(step.margin), top, insideWidth - 2 * px(step.margin),
                insideHeight - top - py(step.margin));
    // What the learner answered is shown only now, once every exercise has been checked.
    const LessonState& state = m_w.state();
    review.setTable(LessonReview::caption(), LessonReview::headers(),
                    LessonReview::exerciseLines(state.record),
                    LessonReview::closingLines(state.record, state.Note));
    // The table takes the page box's colour as its backdrop.
    review.view()->setBackdrop(page.backColor());
    review.setVisible(true);
}
