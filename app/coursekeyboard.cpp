#include "coursekeyboard.h"

#include "calculatorwindow.h"
#include "courseview.h"
#include "focusring.h"
#include "repeatingscrollbar.h"
#include "vbcommandbutton.h"
#include "vbform.h"
#include "vbimage.h"
#include "vbpicturebox.h"
#include "vbtextbox.h"
#include "vbvscrollbar.h"
#include "widgetset.h"

#include <algorithm>
#include <QApplication>
#include <QKeyEvent>

namespace {
bool usable(const QWidget* w) {
    return w && w->isVisible() && w->isEnabled();
}
} // namespace

CourseKeyboard::CourseKeyboard(CourseView& view)
    : m_v(view), m_chrome{view.helpButton, view.previousButton, view.nextButton, view.closeButton},
      m_ring(new FocusRing(view.form->widget())) {
    for (int row = 1; row <= CourseView::RowCount; ++row) {
        m_rowOf.insert(m_v.row(row).box->widget(), row);
        m_rowOf.insert(m_v.row(row).stepper->widget(), row);
        m_rowOf.insert(m_v.row(row).check->widget(), row);
    }
    m_v.previousButton->setToolTip(QStringLiteral("Page précédente (←)"));
    m_v.nextButton->setToolTip(QStringLiteral("Page suivante (→)"));

    // A key goes first to the control that has the focus, then up through its containers.
    m_v.form->widget()->installEventFilter(this);
    for (const auto& control : m_v.set->all())
        control->widget()->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this] { updateRing(); });
}

CourseKeyboard::~CourseKeyboard() {
    delete m_ring;
}

QWidget* CourseKeyboard::focusWidget() const {
    return m_v.form->widget()->focusWidget();
}

int CourseKeyboard::focusedRow() const {
    return m_rowOf.value(focusWidget(), 0);
}

int CourseKeyboard::openRow() const {
    const int row = focusedRow();
    // A checked row has nothing left to do with the keys: they act as off the rows.
    return row && usable(m_v.row(row).check->widget()) ? row : 0;
}

std::vector<QWidget*> CourseKeyboard::tabChain() const {
    std::vector<QWidget*> chain;
    for (int row = 1; row <= CourseView::RowCount; ++row) {
        const AnswerRowControls& r = m_v.row(row);
        for (QWidget* w : {r.box->widget(), r.stepper->widget(), r.check->widget()}) {
            if (usable(w))
                chain.push_back(w);
        }
    }
    if (chain.empty())
        return chain;
    for (const VbCommandButton* b : m_chrome) {
        if (usable(b->widget()))
            chain.push_back(b->widget());
    }
    if (usable(m_v.logo->widget()))
        chain.push_back(m_v.logo->widget());
    if (usable(m_v.pageBox->widget()))
        chain.push_back(m_v.pageBox->widget());
    return chain;
}

bool CourseKeyboard::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        return keyPressed(*static_cast<QKeyEvent*>(event));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (m_keysInUse) {
            m_keysInUse = false;
            updateRing();
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

bool CourseKeyboard::keyPressed(QKeyEvent& e) {
    // Shortcuts with these belong to the system and the window manager.
    if (e.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    if (!m_keysInUse) {
        m_keysInUse = true;
        updateRing();
    }
    const int key = e.key();
    const int row = openRow();
    bool used = false;
    switch (key) {
    case Qt::Key_F6:
        // To the calculator and back (F6 there): Alt+Tab passes over tool windows.
        if (CalculatorWindow* calculator = CalculatorWindow::loaded();
            calculator && !e.isAutoRepeat())
            calculator->takeFocus();
        used = true;
        break;
    case Qt::Key_Tab:
        used = moveFocus(!(e.modifiers() & Qt::ShiftModifier));
        break;
    case Qt::Key_Backtab:
        used = moveFocus(false);
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (row)
            stepBar(row, key);
        used = row != 0;
        break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        if (row)
            stepBar(row, key);
        used = row ? true : turnPage(key, e.isAutoRepeat());
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
        // On a row these keys have nothing to do, and they must not turn the page either.
        used = row ? true : turnPage(key, e.isAutoRepeat());
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        used = press(row, key, e.isAutoRepeat());
        break;
    default:
        break;
    }
    if (used)
        e.accept();
    return used;
}

bool CourseKeyboard::turnPage(int key, bool autoRepeat) {
    VbCommandButton* arrow =
        key == Qt::Key_Right || key == Qt::Key_PageDown ? m_v.nextButton : m_v.previousButton;
    // A held key would race through the pages.
    if (!autoRepeat)
        arrow->click();
    return true;
}

bool CourseKeyboard::press(int row, int key, bool autoRepeat) {
    if (row) {
        if (!autoRepeat)
            m_v.row(row).check->click();
        return true;
    }
    // The logo opens the about box, as a click on it does.
    if (focusWidget() == m_v.logo->widget()) {
        if (!autoRepeat)
            m_v.logo->click();
        return true;
    }
    // Space on a button is the button's own; Enter clicks it as well.
    if (key == Qt::Key_Space)
        return false;
    VbCommandButton* button = chromeButton(focusWidget());
    if (button && !autoRepeat)
        button->click();
    return button != nullptr;
}

bool CourseKeyboard::moveFocus(bool forward) {
    const std::vector<QWidget*> chain = tabChain();
    // Pages without rows keep the window's own focus order.
    if (chain.empty())
        return false;
    const auto at = std::find(chain.begin(), chain.end(), focusWidget());
    QWidget* next = nullptr;
    if (at == chain.end()) {
        next = forward ? chain.front() : chain.back();
    } else {
        const size_t n = chain.size();
        const size_t i = size_t(at - chain.begin());
        next = chain[forward ? (i + 1) % n : (i + n - 1) % n];
    }
    // Not as a Tab focus: a text box would select its value, as if it could be edited.
    next->setFocus(Qt::OtherFocusReason);
    return true;
}

void CourseKeyboard::stepBar(int row, int key) {
    VbVScrollBar& bar = *m_v.row(row).stepper;
    if (!usable(bar.widget()))
        return;
    switch (key) {
    case Qt::Key_Up:
        bar.stepUp();
        break;
    case Qt::Key_Down:
        bar.stepDown();
        break;
    default:
        // Ten arrow steps at once: the bars' LargeChange is smaller than an arrow step.
        bar.step(key == Qt::Key_PageDown ? RepeatingScrollBar::PageSteps
                                         : -RepeatingScrollBar::PageSteps);
        break;
    }
}

void CourseKeyboard::pageShown() {
    QWidget* focus = focusWidget();
    if (!focus || focus == m_v.pageBox->widget())
        return;
    const bool paging =
        (focus == m_v.previousButton->widget() || focus == m_v.nextButton->widget()) &&
        usable(focus);
    // Disabling or hiding the focused control made Qt pass the focus on, maybe to a check button.
    if (!paging)
        m_v.pageBox->widget()->setFocus(Qt::OtherFocusReason);
}

void CourseKeyboard::rowChecked(int row, QWidget* focusBefore) {
    if (!focusBefore || m_rowOf.value(focusBefore, 0) != row)
        return;
    // The page's last check gave the arrows back: the keys turn the pages again, from the page.
    if (usable(m_v.nextButton->widget()) || usable(m_v.previousButton->widget())) {
        m_v.pageBox->widget()->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Otherwise the focus stays in the row, on its box (its stepper stopped with the check), so
    // that the same key pressed again checks nothing else.
    if (focusedRow() == row && usable(focusWidget()))
        return;
    if (usable(m_v.row(row).box->widget()))
        m_v.row(row).box->widget()->setFocus(Qt::OtherFocusReason);
}

VbCommandButton* CourseKeyboard::chromeButton(const QWidget* w) const {
    const auto at = std::find_if(m_chrome.begin(), m_chrome.end(),
                                 [w](const VbCommandButton* b) { return b->widget() == w; });
    return at == m_chrome.end() ? nullptr : *at;
}

void CourseKeyboard::updateRing() {
    QWidget* focus = QApplication::focusWidget();
    const bool ringed =
        m_keysInUse && focus &&
        (m_rowOf.contains(focus) || chromeButton(focus) || focus == m_v.logo->widget());
    m_ring->follow(ringed ? focus : nullptr);
}
