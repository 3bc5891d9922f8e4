/*
 * Renders an SVG file into pixmaps on demand and caches each one by width, height and mode; the
 * state is not part of the key, so both states share a pixmap. The QSvgRenderer is created on the
 * first render and held by a shared_ptr, so a clone made by copying shares it and starts with a
 * copy of the cache. Whether the file exists is checked once, in the constructor.
 */
#include "svgiconengine.h"

#include <QApplication>
#include <QFileInfo>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>
#include <tuple>
#include <utility>

SvgIconEngine::SvgIconEngine(QString path, QList<QSize> sizes)
    : m_path(std::move(path)), m_sizes(std::move(sizes)), m_exists(QFileInfo::exists(m_path)) {}

SvgIconEngine::~SvgIconEngine() = default;

QSvgRenderer& SvgIconEngine::renderer() {
    if (!m_renderer)
        m_renderer = std::make_shared<QSvgRenderer>(m_path);
    return *m_renderer;
}

QPixmap SvgIconEngine::render(const QSize& size) {
    QPixmap pix(size);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    renderer().render(&p, QRectF(QPointF(0, 0), QSizeF(size)));
    return pix;
}

QPixmap SvgIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) {
    if (size.isEmpty() || isNull())
        return {};
    const auto key = std::make_tuple(size.width(), size.height(), int(mode));
    if (const auto it = m_pixmaps.find(key); it != m_pixmaps.end())
        return it->second;
    QPixmap pix = render(size);
    // Greyed or highlighted forms come from the style, as for any other icon.
    if (mode != QIcon::Normal && qobject_cast<QApplication*>(QCoreApplication::instance())) {
        QStyleOption option;
        option.palette = QApplication::palette();
        pix = QApplication::style()->generatedIconPixmap(mode, pix, &option);
    }
    m_pixmaps.emplace(key, pix);
    return pix;
}

void SvgIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                          QIcon::State state) {
    // A 32 x 32 rectangle on a device of ratio 2 asks for a 64 x 64 pixmap, which is then marked
    // with ratio 2 so that it fills the 32 x 32 logical rectangle sharply.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    QPixmap pix = pixmap(rect.size() * ratio, mode, state);
    pix.setDevicePixelRatio(ratio);
    painter->drawPixmap(rect, pix);
}

QSize SvgIconEngine::actualSize(const QSize& size, QIcon::Mode, QIcon::State) {
    // A vector drawing has any size, so the requested size is given back unchanged.
    return size;
}

QIconEngine* SvgIconEngine::clone() const {
    return new SvgIconEngine(*this);
}

QList<QSize> SvgIconEngine::availableSizes(QIcon::Mode, QIcon::State) {
    return m_sizes;
}

QString SvgIconEngine::key() const {
    return QStringLiteral("norvela-svg");
}

bool SvgIconEngine::isNull() {
    // Asked as soon as the icon is given to a button: answered without reading the file.
    return !m_exists;
}
