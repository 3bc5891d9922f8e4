/*
 * VbVScrollBar keeps Min, Max, SmallChange, LargeChange and Value itself and mirrors them onto a
 * Qt scroll bar in syncView, where bar position is the distance from Min. User moves come back
 * through viewChanged. Every change ends in changeValue, which raises onChange only when Value
 * differs. m_syncing stops the bar's own valueChanged from feeding back.
 */
#include "vbvscrollbar.h"

#include "repeatingscrollbar.h"

#include <algorithm>
#include <cstdint>
#include <QScrollBar>

namespace {
// Clamps to the signed 16-bit range, -32768 to 32767.
int to16(int v) {
    return std::clamp(v, int(INT16_MIN), int(INT16_MAX));
}
} // namespace

// The Qt bar always runs from 0 at the top to |Max - Min| at the bottom; position 0 is Min.
VbVScrollBar::VbVScrollBar(const QString& name, VbContainer* container)
    : VbControl(name, new RepeatingScrollBar, container) {
    QScrollBar* bar = scrollBar();
    bar->setTracking(false);
    QObject::connect(bar, &QScrollBar::valueChanged, bar, [this](int pos) { viewChanged(pos); });
    syncView();
}

QScrollBar* VbVScrollBar::scrollBar() const {
    return static_cast<QScrollBar*>(widget());
}

RepeatingScrollBar* VbVScrollBar::view() const {
    return static_cast<RepeatingScrollBar*>(widget());
}

int VbVScrollBar::clamp(int v) const {
    return std::clamp(v, std::min(m_min, m_max), std::max(m_min, m_max));
}

void VbVScrollBar::setMin(int v) {
    m_min = to16(v);
    syncView();
    changeValue(clamp(m_value));
}

void VbVScrollBar::setMax(int v) {
    m_max = to16(v);
    syncView();
    changeValue(clamp(m_value));
}

void VbVScrollBar::setSmallChange(int v) {
    m_small = std::clamp(v, 1, int(INT16_MAX));
    syncView();
}

void VbVScrollBar::setLargeChange(int v) {
    m_large = std::clamp(v, 1, int(INT16_MAX));
    syncView();
}

void VbVScrollBar::setValue(int v) {
    changeValue(clamp(to16(v)));
}

void VbVScrollBar::stepUp() {
    step(-1);
}

void VbVScrollBar::stepDown() {
    step(1);
}

void VbVScrollBar::step(int arrows) {
    const int dir = m_max >= m_min ? 1 : -1;
    // Example: Min 10, Max 0, SmallChange 2, Value 4: stepDown gives 4 + (-1)(1)(2) = 2, towards
    // Max.
    changeValue(clamp(to16(m_value + dir * arrows * m_small)));
}

void VbVScrollBar::changeValue(int v) {
    if (v == m_value) {
        // The bar is synced even when Value is unchanged, so its thumb always shows m_value.
        syncView();
        return;
    }
    m_value = v;
    syncView();
    if (onChange)
        onChange();
}

void VbVScrollBar::syncView() {
    QScrollBar* bar = scrollBar();
    m_syncing = true;
    bar->setRange(0, std::abs(m_max - m_min));
    bar->setSingleStep(m_small);
    bar->setPageStep(m_large);
    bar->setValue(std::abs(m_value - m_min));
    m_syncing = false;
}

void VbVScrollBar::viewChanged(int position) {
    if (m_syncing)
        return;
    const int dir = m_max >= m_min ? 1 : -1;
    // With Min 10 and Max 0, position 3 is Value 7.
    changeValue(clamp(m_min + dir * position));
}
