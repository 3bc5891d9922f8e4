/*
 * Draws the keyboard-focus outline as a child of the window rather than of the control. follow()
 * moves the event filter from the old control's chain of containers to the new one's; any move,
 * resize, show or hide in that chain calls place(), which maps the control into window
 * coordinates, widens it by Thickness on every side and raises the ring.
 */
#include "focusring.h"

#include <QEvent>
#include <QPainter>

namespace {
const QColor ringColor(20, 20, 40);
} // namespace

FocusRing::FocusRing(QWidget* window) : QWidget(window) {
    setObjectName(QStringLiteral("FocusRing"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

FocusRing::~FocusRing() {
    // m_target is a QPointer, so a control already destroyed reads as null and nothing is walked.
    watch(m_target, false);
}

void FocusRing::follow(QWidget* target) {
    if (target != m_target) {
        watch(m_target, false);
        m_target = target;
        watch(m_target, true);
    }
    place();
}

// The control and its containers up to the window: a move of any of them moves the control.
void FocusRing::watch(QWidget* target, bool on) {
    for (QWidget* w = target; w && w != parentWidget(); w = w->parentWidget()) {
        if (on)
            w->installEventFilter(this);
        else
            w->removeEventFilter(this);
    }
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        place();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void FocusRing::place() {
    if (!m_target || !m_target->isVisible()) {
        hide();
        return;
    }
    const QRect around(m_target->mapTo(parentWidget(), QPoint(0, 0)), m_target->size());
    setGeometry(around.adjusted(-Thickness, -Thickness, Thickness, Thickness));
    raise();
    show();
    update();
}

void FocusRing::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QPen pen(ringColor, Thickness);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // With Thickness 2 the stroke is centred 1 px inside the edge, so it fills exactly the 2 px
    // margin place() added.
    const qreal half = Thickness / 2.0;
    p.drawRect(QRectF(rect()).adjusted(half, half, -half, -half));
}
