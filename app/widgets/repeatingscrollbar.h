#pragma once

#include <functional>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

// The view of an answer bar: a vertical Qt scroll bar made for stepping a value. A held arrow
// repeats faster the longer it is held (StepRepeat), one single step and one value change at a
// time, and stops the moment it is released. A wheel notch is one single step, Page Up and Page
// Down are ten; there is no context menu, and a click gives the bar the keyboard focus.
class RepeatingScrollBar : public QScrollBar {
public:
    static constexpr int TickMs = 15;
    static constexpr int PageSteps = 10;

    RepeatingScrollBar();

    // The clock the repeat reads, in milliseconds; tests give their own.
    void setClock(std::function<qint64()> now);
    // Whether an arrow is held down and still repeating.
    bool repeating() const { return m_timer.isActive(); }
    // The steps due since the arrow was pressed; the repeat's timer runs this every TickMs.
    void stepsDue();
    // Where the upper or the lower arrow is drawn.
    QRect arrowRect(bool upper) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QStyle::SubControl arrowAt(const QPoint& position) const;
    bool overHeldArrow(const QPoint& position) const;
    void startRepeat();
    void stop();

    QTimer m_timer;
    std::function<qint64()> m_now;
    QStyle::SubControl m_held = QStyle::SC_None; // the arrow held down, if any
    bool m_outside = false; // the pointer has left the held arrow: no repeat meanwhile
    SliderAction m_action = SliderNoAction;
    qint64 m_since = 0;
    int m_done = 0;
    int m_wheel = 0; // wheel movement not yet worth a notch
};
