#include "vbpicture.h"

#include "background.h"
#include "screenmetrics.h"

#include <cmath>
#include <QCoreApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QResource>
#include <QSvgRenderer>
#include <utility>

struct VbPicture::Data {
    QString svgPath;
    QImage image;
    QSize size;
    mutable QPixmap rendered;
    // A rendering under way on a worker thread, and the ratio it is made for.
    mutable QFuture<QImage> pending;
    mutable qreal pendingRatio = 0;
    mutable Background::Urgency pendingUrgency = Background::Urgency::Soon;
    mutable std::function<void()> afterPaint;
};

namespace {
bool isOpaque(const QImage& img) {
    const int width = img.width();
    const int height = img.height();
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        QRgb all = 0xff000000;
        for (int x = 0; x < width; ++x)
            all &= line[x];
        if (qAlpha(all) != 255)
            return false;
    }
    return true;
}

// Pixels drawn when the program was built, when they are there for this picture at this ratio.
// The image uses the resource's memory, which lasts as long as the program.
QImage prerendered(const QString& path, QSize size, qreal devicePixelRatio) {
    if (!qFuzzyCompare(devicePixelRatio, 1.0))
        return {};
    const QResource raw(VbPicture::prerenderedPath(path));
    const qint64 rowBytes = qint64(size.width()) * 4;
    if (!raw.isValid() || raw.compressionAlgorithm() != QResource::NoCompression ||
        raw.size() != rowBytes * size.height())
        return {};
    return QImage(raw.data(), size.width(), size.height(), int(rowBytes), QImage::Format_RGB32);
}

// A picture drawn for the device's pixels is copied onto them one for one. Given a picture whose
// ratio is not 1, Qt's painter takes the ratio for a scale and resamples every pixel (it copies
// only at exactly 2): on a large screen at a fractional ratio that was most of a page change. The
// painter is told to place the picture's pixels at a whole device pixel, with no scale.
void copyOnto(QPainter& painter, QPointF at, const QPixmap& pm) {
    const QTransform device = painter.deviceTransform();
    if (pm.isNull() || device.type() > QTransform::TxScale || !device.isInvertible()) {
        const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
        painter.drawPixmap(QRectF(at, QSizeF(pm.size()) / ratio), pm, QRectF(pm.rect()));
        return;
    }
    const QPointF onDevice = device.map(at);
    const QTransform pixels =
        QTransform::fromTranslate(std::round(onDevice.x()), std::round(onDevice.y()));
    // The pixmap's own pixels, seen at a ratio of 1 (no copy is made).
    const QImage image = pm.toImage();
    const QImage raw(image.constBits(), image.width(), image.height(), image.bytesPerLine(),
                     image.format());
    painter.save();
    painter.setWorldTransform(pixels * device.inverted());
    painter.drawImage(QPointF(0, 0), raw);
    painter.restore();
}

// One ratio read in two places (the screen's, a window's backing store's) may differ in its last
// digits, where Qt kept it in single precision: a picture drawn for either is the same to the
// pixel (a page is under 4,000 pixels wide), and drawing it again cost a page change 50 ms.
bool sameRatio(qreal a, qreal b) {
    return std::abs(a - b) <= 1e-4 * std::max(qreal(1), std::abs(a));
}

// The same on the GUI thread and on a worker: painting into a QImage is safe off the GUI thread.
QImage renderSvg(const QString& path, QSize size, qreal devicePixelRatio) {
    const QImage ready = prerendered(path, size, devicePixelRatio);
    return ready.isNull() ? VbPicture::rasterise(path, size, devicePixelRatio) : ready;
}
} // namespace

QImage VbPicture::rasterise(const QString& path, QSize size, qreal devicePixelRatio) {
    const QSize device(int(std::ceil(size.width() * devicePixelRatio)),
                       int(std::ceil(size.height() * devicePixelRatio)));
    QImage img(device, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        QSvgRenderer renderer(path);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        renderer.render(&p, QRectF(QPointF(0, 0), QSizeF(device)));
    }
    img.setDevicePixelRatio(devicePixelRatio);
    // A page that covers itself entirely is stored opaque, as QPixmap would store it after looking
    // at every pixel: done here, that work stays on the worker thread and painting is a copy.
    if (isOpaque(img))
        img.convertTo(QImage::Format_RGB32);
    return img;
}

QString VbPicture::prerenderedPath(const QString& svgPath) {
    return svgPath + QStringLiteral(".rgb32");
}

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

QSize VbPicture::paintedSize() const {
    const double scale = ScreenMetrics::current().drawingScale();
    return scale == 1.0 ? pixelSize() : (QSizeF(pixelSize()) * scale).toSize();
}

QString VbPicture::source() const {
    return d ? d->svgPath : QString();
}

QPixmap VbPicture::pixmap(qreal devicePixelRatio) const {
    if (!d)
        return {};
    if (!d->rendered.isNull() && sameRatio(d->rendered.devicePixelRatio(), devicePixelRatio))
        return d->rendered;
    if (d->svgPath.isEmpty()) {
        d->rendered = QPixmap::fromImage(d->image);
        return d->rendered;
    }
    QImage img;
    // Work ahead of need runs at idle priority: on a machine kept busy by something else it may
    // hardly have started, and waiting for it could take seconds. The picture is then rendered
    // here and that result left unused.
    // Taken out of the future rather than copied: a picture shared with the future could not
    // become the pixmap in place, and a page would be copied here, megabytes on a large screen.
    if (d->pending.isValid() && sameRatio(d->pendingRatio, devicePixelRatio) &&
        (d->pendingUrgency == Background::Urgency::Soon || d->pending.isFinished())) {
        d->pending.waitForFinished();
        img = d->pending.takeResult();
    }
    d->pending = QFuture<QImage>();
    if (img.isNull())
        img = renderSvg(d->svgPath, d->size, devicePixelRatio);
    d->rendered = QPixmap::fromImage(std::move(img));
    return d->rendered;
}

void VbPicture::prepare(qreal devicePixelRatio, Background::Urgency urgency) const {
    if (!d || d->svgPath.isEmpty())
        return;
    if (!d->rendered.isNull() && sameRatio(d->rendered.devicePixelRatio(), devicePixelRatio))
        return;
    if (d->pending.isValid() && sameRatio(d->pendingRatio, devicePixelRatio))
        return;
    d->pendingRatio = devicePixelRatio;
    d->pendingUrgency = urgency;
    d->pending = Background::run(urgency, [path = d->svgPath, size = d->size, devicePixelRatio] {
        return renderSvg(path, size, devicePixelRatio);
    });
}

void VbPicture::paint(QPainter& painter, int x, int y) const {
    if (!d)
        return;
    const QPaintDevice* dev = painter.device();
    const qreal dpr = dev ? dev->devicePixelRatioF() : 1.0;
    const double scale = ScreenMetrics::current().drawingScale();
    copyOnto(painter, QPointF(x, y), pixmap(dpr * scale));
    if (d->afterPaint)
        std::exchange(d->afterPaint, nullptr)();
}

bool VbPicture::isPreparing() const {
    return d && d->pending.isValid();
}

void VbPicture::whenPainted(std::function<void()> then) const {
    if (d)
        d->afterPaint = std::move(then);
}

namespace {
// Letting go of a page drawn for a large screen unmaps tens of megabytes, which takes milliseconds:
// its pixels are let go on a worker, out of the way of the frame the click that dropped it leads
// to.
void letGoElsewhere(QPixmap& pixmap, QFuture<QImage>& pending) {
    QImage pixels = pixmap.toImage(); // the pixmap's own pixels, shared, not copied
    pixmap = QPixmap();
    QFuture<QImage> rendering = std::exchange(pending, QFuture<QImage>());
    if (pixels.isNull() && !rendering.isValid())
        return;
    Background::run(Background::Urgency::Soon,
                    [pixels = std::move(pixels), rendering = std::move(rendering)]() mutable {
                        pixels = QImage();
                        rendering = QFuture<QImage>();
                        return true;
                    });
}
} // namespace

void VbPicture::releaseCache() const {
    if (d && !d->svgPath.isEmpty()) {
        letGoElsewhere(d->rendered, d->pending);
        d->afterPaint = nullptr;
    }
}

bool VbPicture::isRendered() const {
    return d && !d->rendered.isNull();
}
