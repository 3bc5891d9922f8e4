// Draws a page image as the program draws it at device-pixel ratio 1, with the program's fonts and
// style, and writes its pixels as raw Format_RGB32 rows: the build embeds them so that start-up
// shows page 1 without drawing its SVG (VbPicture::prerenderedPath).
//
//   rasterise PAGE OUTPUT
#include "imagelist.h"
#include "lookandfeel.h"
#include "vbpicture.h"

#include <cstdio>
#include <cstdlib>
#include <QApplication>
#include <QFile>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: rasterise PAGE OUTPUT\n");
        return 2;
    }
    LookAndFeel::install();
    const int page = std::atoi(argv[1]);
    const QSize size = ImageList::pixelSize(page);
    if (!size.isValid()) {
        std::fprintf(stderr, "rasterise: page %s has no image\n", argv[1]);
        return 2;
    }
    const QImage image = VbPicture::rasterise(ImageList::resourcePath(page), size, 1.0);
    // Only an opaque page is stored this way, rows without padding.
    if (image.format() != QImage::Format_RGB32 || image.bytesPerLine() != size.width() * 4) {
        std::fprintf(stderr, "rasterise: page %d does not cover itself\n", page);
        return 1;
    }
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "rasterise: cannot write %s\n", argv[2]);
        return 1;
    }
    const qint64 bytes = qint64(image.bytesPerLine()) * image.height();
    if (out.write(reinterpret_cast<const char*>(image.constBits()), bytes) != bytes)
        return 1;
    return out.flush() ? 0 : 1;
}
