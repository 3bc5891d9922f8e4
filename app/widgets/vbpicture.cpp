#include "vbpicture.h"

#include <cmath>
#include <QPaintDevice>
#include <QPainter>
#include <QSvgRenderer>

struct VbPicture::Data {
    QString svgPath;
    QImage image;
    QSize size;
    mutable QPixmap rendered;
};

VbPicture VbPicture::fromSvg(const QString& path, QSize pixelSize) {
    VbPicture p;
    p.d = std::make_shared<Data>();
    p.d->svgPath = path;
    if (pixelSize.isValid()) {
        p.d->size = pixelSize;
    } else {
        const QSvgRenderer renderer(path);
        p.d->size = renderer.defaultSize();
    }
    return p;
}

VbPicture VbPicture::fromImage(const QImage& image) {
    VbPicture p;
    p.d = std::make_shared<Data>();
    p.d->image = image;
    p.d->size = image.size() / image.devicePixelRatio();
    return p;
}

QSize VbPicture::pixelSize() const {
    return d ? d->size : QSize();
}

QString VbPicture::source() const {
    return d ? d->svgPath : QString();
}

QPixmap VbPicture::pixmap(qreal devicePixelRatio) const {
    if (!d)
        return {};
    if (!d->rendered.isNull() && qFuzzyCompare(d->rendered.devicePixelRatio(), devicePixelRatio))
        return d->rendered;
    if (d->svgPath.isEmpty()) {
        d->rendered = QPixmap::fromImage(d->image);
        return d->rendered;
    }
    const QSize device(int(std::ceil(d->size.width() * devicePixelRatio)),
                       int(std::ceil(d->size.height() * devicePixelRatio)));
    QImage img(device, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        QSvgRenderer renderer(d->svgPath);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        renderer.render(&p, QRectF(QPointF(0, 0), QSizeF(device)));
    }
    img.setDevicePixelRatio(devicePixelRatio);
    d->rendered = QPixmap::fromImage(std::move(img));
    return d->rendered;
}

void VbPicture::paint(QPainter& painter, int x, int y) const {
    if (!d)
        return;
    const QPaintDevice* dev = painter.device();
    const qreal dpr = dev ? dev->devicePixelRatioF() : 1.0;
    painter.drawPixmap(x, y, pixmap(dpr));
}

void VbPicture::releaseCache() const {
    if (d && !d->svgPath.isEmpty())
        d->rendered = QPixmap();
}

bool VbPicture::isRendered() const {
    return d && !d->rendered.isNull();
}
