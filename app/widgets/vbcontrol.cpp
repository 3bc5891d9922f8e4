/*
 * Keeps each control's position and size in twips and turns them into its Qt widget's pixel
 * geometry through the current ScreenMetrics. Setters store the twips and then call applyGeometry;
 * those that change the size also call sizeChanged. A file-wide list, in creation order, lets
 * rescaleAll apply every control again at a new scale. The constructor parents the widget to the
 * container's client widget and registers the control, and the destructor removes it.
 */
#include "vbcontrol.h"

#include "screenmetrics.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {
// The live controls in the order they were made: a container before what it holds.
std::vector<VbControl*>& liveControls() {
    static std::vector<VbControl*> controls;
    return controls;
}
} // namespace

VbControl::VbControl(QString name, QWidget* widget, VbContainer* container)
    : m_name(std::move(name)), m_widget(widget) {
    // With no container the widget keeps no parent.
    if (container)
        widget->setParent(container->clientWidget());
    widget->setObjectName(m_name);
    widget->setAccessibleName(QString());
    liveControls().push_back(this);
}

VbControl::~VbControl() {
    auto& controls = liveControls();
    controls.erase(std::remove(controls.begin(), controls.end(), this), controls.end());
    // If Qt has already deleted the widget, the QPointer is null and nothing is deleted.
    delete m_widget.data();
}

void VbControl::rescaleAll() {
    // A copy: a control's rescale may make or destroy none, but the list is not its to keep.
    const std::vector<VbControl*> controls = liveControls();
    for (VbControl* c : controls)
        c->rescale();
}

void VbControl::rescale() {
    // Geometry comes first so that sizeChanged sees the new pixel size.
    applyGeometry();
    sizeChanged();
}

void VbControl::setLeft(float v) {
    m_left = v;
    applyGeometry();
}

void VbControl::setTop(float v) {
    m_top = v;
    applyGeometry();
}

void VbControl::setWidth(float v) {
    m_width = v;
    applyGeometry();
    sizeChanged();
}

void VbControl::setHeight(float v) {
    m_height = v;
    applyGeometry();
    sizeChanged();
}

void VbControl::move(float left, float top) {
    m_left = left;
    m_top = top;
    applyGeometry();
}

void VbControl::move(float left, float top, float width, float height) {
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
    applyGeometry();
    sizeChanged();
}

void VbControl::setSizeQuietly(float width, float height) {
    m_width = width;
    m_height = height;
    applyGeometry();
}

void VbControl::applyGeometry() {
    // The widget may already have been deleted by Qt; the twips are still kept.
    if (!m_widget)
        return;
    const ScreenMetrics& m = ScreenMetrics::current();
    // Edges are rounded, not sizes, so neighbours that touch in twips touch on screen.
    const int x = m.toPixelsX(m_left);
    const int y = m.toPixelsY(m_top);
    // If m_left 100 maps to pixel 7 and m_left plus m_width (200) maps to 13, the width is 6, and
    // a neighbour starting at 200 begins at 13, with no gap and no overlap.
    const int w = m.toPixelsX(m_left + m_width) - x;
    const int h = m.toPixelsY(m_top + m_height) - y;
    // A negative width or height in twips gives a size of zero.
    m_widget->setGeometry(x, y, qMax(0, w), qMax(0, h));
}

void VbControl::setVisible(bool on) {
    m_visible = on;
    // Subclasses prepare their content before the widget is shown; hiding skips this.
    if (on)
        madeVisible();
    if (m_widget)
        m_widget->setVisible(on);
}

void VbControl::setEnabled(bool on) {
    m_enabled = on;
    if (m_widget)
        m_widget->setEnabled(on);
}

QString VbControl::toolTip() const {
    return m_widget ? m_widget->toolTip() : QString();
}

void VbControl::setToolTip(const QString& text) {
    if (m_widget)
        m_widget->setToolTip(text);
}

void VbControl::setMousePointer(const QCursor& cursor) {
    if (m_widget)
        m_widget->setCursor(cursor);
}

namespace VbColors {
// Fixed RGB values, not read from the platform palette.
QColor buttonFace() {
    return QColor(240, 240, 240);
}
QColor windowBackground() {
    return QColor(255, 255, 255);
}
QColor windowText() {
    return QColor(0, 0, 0);
}
} // namespace VbColors
