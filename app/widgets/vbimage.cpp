/*
 * VbImage hands painting to an ImageWidget, which draws the picture from its top-left corner and
 * sends a left-button release inside itself to click(). click() calls onClick only while the
 * widget is visible and enabled.
 */
#include "vbimage.h"

#include <QMouseEvent>
#include <QPainter>

class ImageWidget : public QWidget {
public:
    explicit ImageWidget(VbImage& image) : m_image(image) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        m_image.m_picture.paint(p, 0, 0);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        // A release outside the widget does not click.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
            m_image.click();
    }

private:
    VbImage& m_image;
};

VbImage::VbImage(const QString& name, VbContainer* container)
    : VbControl(name, new ImageWidget(*this), container) {}

void VbImage::setPicture(const VbPicture& picture) {
    m_picture = picture;
    widget()->update();
}

void VbImage::click() {
    if (widget()->isVisible() && widget()->isEnabled() && onClick)
        onClick();
}
