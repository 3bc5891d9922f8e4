// The floor for start-up: about the least any Qt Widgets program does to show one 1040 x 780
// image full-screen, scaled to fit the screen as the lesson fills it. Timed side by side with the
// lesson (LESSON_EXIT_AFTER_FIRST_FRAME=1 ends it after its first frame).
#include "firstframewatch.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QWidget>

namespace {
class ImageWindow : public QWidget {
public:
    explicit ImageWindow(QImage image) : m_image(std::move(image)) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(128, 128, 255));
        const QSize fitted = m_image.size().scaled(size(), Qt::KeepAspectRatio);
        const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2),
                           fitted);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(target, m_image);
    }

private:
    QImage m_image;
};

QImage pageImage() {
    QImage image(1040, 780, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 3));
    p.drawRect(image.rect().adjusted(20, 20, -20, -20));
    p.drawEllipse(QPoint(520, 390), 200, 150);
    return image;
}
} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    ImageWindow window(pageImage());
    FirstFrameWatch::install(&window);
    // Without a window manager nothing applies the full-screen state: the window is given the
    // screen's size itself, as the lesson's window is, so that both first frames cover the screen.
    window.setGeometry(window.screen()->geometry());
    window.showFullScreen();
    return QApplication::exec();
}
