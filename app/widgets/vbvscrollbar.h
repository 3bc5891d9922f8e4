#pragma once

#include "vbcontrol.h"

#include <functional>

class QScrollBar;
class RepeatingScrollBar;

// A vertical scroll bar with integer Min (the top end), Max (the bottom end), SmallChange (an arrow
// click), LargeChange (a click in the trough) and Value. Min may be larger than Max: then the upper
// arrow raises the value. Every change of Value, by the user or the program, raises onChange once;
// a setting that leaves Value as it was raises nothing. A dragged thumb changes Value on release.
// Values are 16-bit, as the lesson's bars are. The bar is drawn by a RepeatingScrollBar: a held
// arrow speeds up, a wheel notch is one arrow step, Page Up and Page Down are ten.
class VbVScrollBar : public VbControl {
public:
    VbVScrollBar(const QString& name, VbContainer* container);

    int min() const { return m_min; }
    int max() const { return m_max; }
    int smallChange() const { return m_small; }
    int largeChange() const { return m_large; }
    int value() const { return m_value; }
    // A range that leaves Value outside it brings Value to the nearest end (a change).
    void setMin(int v);
    void setMax(int v);
    void setSmallChange(int v);
    void setLargeChange(int v);
    // A Value outside the range is brought to the nearest end.
    void setValue(int v);

    // One arrow click: up (towards Min) or down (towards Max), as the user would.
    void stepUp();
    void stepDown();
    // `arrows` arrow steps at once, down (towards Max) when positive: one change of Value.
    void step(int arrows);

    QScrollBar* scrollBar() const;
    RepeatingScrollBar* view() const;

    std::function<void()> onChange;

private:
    void syncView();
    void viewChanged(int position);
    int clamp(int v) const;
    void changeValue(int v);

    int m_min = 0;
    int m_max = 32767;
    int m_small = 1;
    int m_large = 1;
    int m_value = 0;
    bool m_syncing = false;
};
