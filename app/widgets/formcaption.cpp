#include "formcaption.h"

#include "bevelring.h"
#include "vbfont.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

namespace {
// The colours of the lesson's 3-D controls.
const QColor kFace(212, 208, 200);
const QColor kLight(255, 255, 255);
const QColor kShadow(128, 128, 128);
const QColor kDarkShadow(64, 64, 64);
} // namespace

FormCaption::FormCaption(QWidget* window) : QWidget(window) {
    setObjectName(QStringLiteral("caption"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    layoutInWindow();
}

void FormCaption::paintBorder(QWidget* window) {
    QPainter p(window);
    const QRect r = window->rect();
    paintBevelRing(p, r, 0, kFace, kDarkShadow);
    paintBevelRing(p, r, 1, kLight, kShadow);
    paintBevelRing(p, r, 2, kFace, kFace);
}

void FormCaption::layoutInWindow() {
    const QWidget* window = parentWidget();
    setGeometry(Border, Border, window->width() - 2 * Border, Height);
    update();
}

void FormCaption::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const bool active = isActiveWindow();
    QLinearGradient band(0, 0, width(), 0);
    band.setColorAt(0, active ? QColor(10, 36, 106) : kShadow);
    band.setColorAt(1, active ? QColor(166, 202, 240) : QColor(192, 192, 192));
    p.fillRect(rect(), band);
    QFont font = FontCatalog::qfont(VbFont::windowFont());
    font.setBold(true);
    p.setFont(font);
    p.setPen(active ? kLight : kFace);
    const QRect text = rect().adjusted(2, 0, -2, 0);
    p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
               p.fontMetrics().elidedText(window()->windowTitle(), Qt::ElideRight, text.width()));
}

void FormCaption::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::ActivationChange)
        update();
}

// The program moves the window itself, as the pointer goes, rather than handing the drag to the
// window manager: a window manager may refuse a move asked for that way (openbox does while it is
// still settling a window it has just mapped), and there may be none.
void FormCaption::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton)
        return;
    if (onTaken)
        onTaken();
    m_grab = e->globalPosition().toPoint() - window()->pos();
    m_moving = true;
}

void FormCaption::mouseMoveEvent(QMouseEvent* e) {
    if (m_moving)
        window()->move(e->globalPosition().toPoint() - m_grab);
}

void FormCaption::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton)
        m_moving = false;
}
