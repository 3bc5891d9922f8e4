#include "lessonstyle.h"

#include <QApplication>
#include <QHashFunctions>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyleFactory>
#include <QStyleOption>

namespace {
int g_panelsDrawn = 0;

bool cached(QStyle::PrimitiveElement element) {
    return element == QStyle::PE_PanelButtonCommand || element == QStyle::PE_PanelLineEdit;
}

QString panelKey(const QStyleOption& option, QSize devicePixels, const QTransform& device) {
    size_t seed = qHashMulti(0, device.m11(), device.m22(), uint(option.state), int(option.type),
                             option.direction);
    if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(&option))
        seed = qHashMulti(seed, uint(button->features));
    if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(&option))
        seed = qHashMulti(seed, frame->lineWidth, frame->midLineWidth, uint(frame->features));
    // The colours of the group in use, whichever roles the style reads.
    const QPalette::ColorGroup group = option.palette.currentColorGroup();
    for (int role = 0; role < QPalette::NColorRoles; ++role)
        seed = qHashMulti(seed, option.palette.color(group, QPalette::ColorRole(role)).rgba());
    return QStringLiteral("lesson-panel-%1x%2-%3x%4-%5")
        .arg(option.rect.width())
        .arg(option.rect.height())
        .arg(devicePixels.width())
        .arg(devicePixels.height())
        .arg(quint64(seed), 0, 16);
}

// The device pixels a rectangle covers, each edge rounded to the nearest as Qt rounds a widget's
// own: a panel made to that size and copied there fills the widget's last column and row, where a
// panel of the rectangle's size times the ratio, placed at a fraction of a pixel, may lose them.
QRect devicePixels(const QTransform& device, const QRect& rect) {
    const QRectF on = device.mapRect(QRectF(rect));
    return QRect(QPoint(qRound(on.left()), qRound(on.top())),
                 QPoint(qRound(on.right()) - 1, qRound(on.bottom()) - 1));
}

// The scale a panel is drawn at along one axis: the device's own when that fills the pixels the
// widget covers as nearly as a whole number of pixels can (the panel is then the same wherever
// the widget stands), else stretched by the fraction of a pixel that makes it fill them.
qreal fillingScale(qreal deviceScale, int logical, int pixels) {
    return qRound(logical * deviceScale) == pixels ? deviceScale : pixels / qreal(logical);
}
} // namespace

LessonStyle::LessonStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void LessonStyle::install() {
    if (dynamic_cast<LessonStyle*>(QApplication::style()))
        return;
    QApplication::setStyle(new LessonStyle);
}

int LessonStyle::panelsDrawn() {
    return g_panelsDrawn;
}

void LessonStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                QPainter* painter, const QWidget* widget) const {
    if (!cached(element) || !option || !painter || option->rect.isEmpty()) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const QTransform device = painter->deviceTransform();
    if (device.type() > QTransform::TxScale) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const QRect pixels = devicePixels(device, option->rect);
    if (pixels.isEmpty())
        return;
    const QString key = panelKey(*option, pixels.size(), device);
    QPixmap panel;
    if (!QPixmapCache::find(key, &panel)) {
        panel = QPixmap(pixels.size());
        panel.fill(Qt::transparent);
        QPainter p(&panel);
        p.scale(fillingScale(device.m11(), option->rect.width(), pixels.width()),
                fillingScale(device.m22(), option->rect.height(), pixels.height()));
        p.translate(-option->rect.topLeft());
        QProxyStyle::drawPrimitive(element, option, &p, widget);
        p.end();
        QPixmapCache::insert(key, panel);
        ++g_panelsDrawn;
    }
    // Copied one for one onto those pixels.
    painter->save();
    painter->setWorldTransform(QTransform::fromTranslate(pixels.left(), pixels.top()) *
                               device.inverted() * painter->worldTransform());
    painter->drawPixmap(0, 0, panel);
    painter->restore();
}
