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

QString panelKey(const QStyleOption& option, qreal ratio) {
    size_t seed = qHashMulti(0, ratio, uint(option.state), int(option.type), option.direction);
    if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(&option))
        seed = qHashMulti(seed, uint(button->features));
    if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(&option))
        seed = qHashMulti(seed, frame->lineWidth, frame->midLineWidth, uint(frame->features));
    // The colours of the group in use, whichever roles the style reads.
    const QPalette::ColorGroup group = option.palette.currentColorGroup();
    for (int role = 0; role < QPalette::NColorRoles; ++role)
        seed = qHashMulti(seed, option.palette.color(group, QPalette::ColorRole(role)).rgba());
    return QStringLiteral("lesson-panel-%1x%2-%3")
        .arg(option.rect.width())
        .arg(option.rect.height())
        .arg(quint64(seed), 0, 16);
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
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const QString key = panelKey(*option, ratio);
    QPixmap panel;
    if (!QPixmapCache::find(key, &panel)) {
        panel = QPixmap(option->rect.size() * ratio);
        panel.setDevicePixelRatio(ratio);
        panel.fill(Qt::transparent);
        QPainter p(&panel);
        p.translate(-option->rect.topLeft());
        QProxyStyle::drawPrimitive(element, option, &p, widget);
        p.end();
        QPixmapCache::insert(key, panel);
        ++g_panelsDrawn;
    }
    painter->drawPixmap(option->rect.topLeft(), panel);
}
