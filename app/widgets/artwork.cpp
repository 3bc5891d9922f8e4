#include "artwork.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace Artwork {

namespace {
// Sizes are given so that nothing is read before a picture is shown.
VbPicture svg(const char* name, QSize size) {
    return VbPicture::fromSvg(QStringLiteral(":/%1").arg(QLatin1String(name)), size);
}

QPixmap renderIcon(const QString& path, QSize size, qreal dpr) {
    QPixmap pix(size * dpr);
    pix.fill(Qt::transparent);
    QSvgRenderer renderer(path);
    QPainter p(&pix);
    renderer.render(&p);
    p.end();
    pix.setDevicePixelRatio(dpr);
    return pix;
}

QIcon icon(const char* name) {
    // QIcon renders SVG itself once the icon engine plugin is present; doing it here needs no
    // plugin.
    const QString path = QStringLiteral(":/icons/%1.svg").arg(QLatin1String(name));
    QIcon i;
    for (int s : {16, 24, 32, 48})
        i.addPixmap(renderIcon(path, QSize(s, s), 1.0));
    return i;
}
} // namespace

VbPicture logo() {
    return svg("icons/logo.svg", {26, 26});
}
VbPicture dataCard() {
    return svg("pictures/datacard.svg", {300, 85});
}
VbPicture result119() {
    return svg("pictures/result119.svg", {125, 30});
}
VbPicture result106() {
    return svg("pictures/result106.svg", {128, 32});
}
VbPicture voltageDrop() {
    return svg("pictures/voltagedrop.svg", {614, 134});
}
VbPicture wordmark() {
    return svg("icons/wordmark.svg", {180, 46});
}
QIcon windowIcon() {
    return icon("window");
}
QIcon calculatorIcon() {
    return icon("calculator");
}
QIcon arrowLeft() {
    return icon("arrow_left");
}
QIcon arrowRight() {
    return icon("arrow_right");
}

QCursor handCursor() {
    return QCursor(renderIcon(QStringLiteral(":/icons/hand.svg"), QSize(32, 32), 1.0), 12, 1);
}

} // namespace Artwork
