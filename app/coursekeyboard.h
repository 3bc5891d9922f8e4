#pragma once

#include <QHash>
#include <QObject>
#include <vector>

struct CourseView;
class VbCommandButton;
class FocusRing;
class QKeyEvent;
class QWidget;

// The course window's keys. Left and Right (or Page Up and Page Down) turn the pages; on an
// exercise page Tab walks the answer rows, Up and Down (Page Up and Page Down for ten steps) move
// the focused row's scroll bar and Enter or Space checks that row. Every key acts through the
// controls' own clicks and settings, so it can do nothing the mouse could not; a held key repeats
// only the bar's steps. While keys are in use, a ring shows which control has the focus.
class CourseKeyboard : public QObject {
public:
    explicit CourseKeyboard(CourseView& view);
    CourseKeyboard(const CourseKeyboard&) = delete;
    CourseKeyboard& operator=(const CourseKeyboard&) = delete;
    ~CourseKeyboard() override;

    // After a page was composed: unless the focus is still on a usable arrow, it goes to the page
    // box. Qt passes the focus of an arrow the page disables on to the next control, maybe a check
    // button, which the key that turned the page must not press as well.
    void pageShown();
    // After row `row` was checked, when the focus was in the row: on a page now complete it goes
    // to the page, so the arrows' keys work; otherwise it stays in the row.
    void rowChecked(int row, QWidget* focusBefore);

    // The answer row (1..8) whose text box, scroll bar or check button has the focus, or 0.
    int focusedRow() const;
    // The focused row while it is still to be checked, or 0.
    int openRow() const;
    // The controls Tab walks on the page now shown, first to last; empty on a page without rows.
    std::vector<QWidget*> tabChain() const;
    const FocusRing& ring() const { return *m_ring; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool keyPressed(QKeyEvent& key);
    bool turnPage(int key, bool autoRepeat);
    bool press(int row, int key, bool autoRepeat);
    bool moveFocus(bool forward);
    void stepBar(int row, int key);
    // The help, arrow or close button that is `w`, or nullptr.
    VbCommandButton* chromeButton(const QWidget* w) const;
    void updateRing();
    QWidget* focusWidget() const;

    CourseView& m_v;
    QHash<const QWidget*, int> m_rowOf;
    std::vector<VbCommandButton*> m_chrome;
    FocusRing* m_ring; // a child of the window, deleted with the keyboard
    bool m_keysInUse = false;
};
