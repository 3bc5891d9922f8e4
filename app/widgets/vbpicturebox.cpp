#include "vbpicturebox.h"

#include "bevelring.h"
#include "screenmetrics.h"

#include <QPainter>
#include <QPaintEvent>

class PictureBoxFrame : public QWidget {
public:
    explicit PictureBoxFrame(VbPictureBox& box) : m_box(box) {}

protected:
    // Each line of the border is a filled band (see paintBevelRing). The client is filled
    // from the next band on, so no line is covered by it.
    void paintEvent(QPaintEvent*) override {
        if (m_box.m_border == VbBorderStyle::None)
            return;
        QPainter p(this);
        if (m_box.m_look == VbAppearance::Flat) {
            ring(p, 0, QColor(0, 0, 0), QColor(0, 0, 0));
            return;
        }
        // Sunken 3-D: dark grey and black on the top-left, white and light grey on the
        // bottom-right; the lighter lines own the corners they share.
        ring(p, 0, QColor(128, 128, 128), QColor(255, 255, 255));
        ring(p, 1, QColor(0, 0, 0), QColor(212, 208, 200));
    }

    // Edges are rounded to pixels, not sizes: a move alone can make the box a pixel larger or
    // smaller, and the inside follows so it never covers the border.
    void resizeEvent(QResizeEvent*) override { m_box.layoutClient(); }

private:
    void ring(QPainter& p, int inset, const QColor& topLeft, const QColor& bottomRight) const {
        paintBevelRing(p, rect(), inset, topLeft, bottomRight);
    }

    VbPictureBox& m_box;
};

class PictureBoxClient : public QWidget {
public:
    PictureBoxClient(VbPictureBox& box, QWidget* parent) : QWidget(parent), m_box(box) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        QPainter p(this);
        const QSize pic = m_box.m_picture.paintedSize();
        // Only the part the picture does not cover needs the background.
        const QRegion bare = QRegion(e->rect()) - QRegion(QRect(QPoint(0, 0), pic));
        for (const QRect& r : bare)
            p.fillRect(r, m_box.m_back);
        m_box.m_picture.paint(p, 0, 0);
    }

private:
    VbPictureBox& m_box;
};

VbPictureBox::VbPictureBox(const QString& name, VbContainer* container)
    : VbControl(name, new PictureBoxFrame(*this), container),
      m_frame(static_cast<PictureBoxFrame*>(widget())),
      m_client(new PictureBoxClient(*this, m_frame)), m_back(VbColors::buttonFace()) {}

QWidget* VbPictureBox::clientWidget() const {
    return m_client;
}

int VbPictureBox::borderPixels() const {
    if (m_border == VbBorderStyle::None)
        return 0;
    return m_look == VbAppearance::ThreeD ? 2 : 1;
}

void VbPictureBox::setPicture(const VbPicture& picture) {
    m_picture = picture;
    if (m_autoSize)
        fitToPicture();
    m_client->update();
}

void VbPictureBox::clearPicture() {
    // The size stays: an empty picture gives AutoSize nothing to fit.
    m_picture = VbPicture();
    m_client->update();
}

void VbPictureBox::setAutoSize(bool on) {
    m_autoSize = on;
    if (on)
        fitToPicture();
}

void VbPictureBox::fitToPicture() {
    if (!m_picture.isNull())
        fitTo(m_picture.pixelSize());
}

void VbPictureBox::fitTo(QSize pic) {
    m_fittedTo = pic;
    // The picture's own pixels are the program's; the border is drawn in widget pixels.
    const ScreenMetrics& m = ScreenMetrics::current();
    const int border = 2 * borderPixels();
    setSizeQuietly(float(pic.width()) * m.twipsPerPixelX() + m.toTwipsX(border),
                   float(pic.height()) * m.twipsPerPixelY() + m.toTwipsY(border));
    layoutClient();
}

void VbPictureBox::setBorder(VbBorderStyle style, VbAppearance look) {
    m_border = style;
    m_look = look;
    layoutClient();
    m_frame->update();
}

void VbPictureBox::setBackColor(const QColor& color) {
    m_back = color;
    m_client->update();
}

void VbPictureBox::setForeColor(const QColor& color) {
    QPalette pal = m_client->palette();
    pal.setColor(QPalette::WindowText, color);
    m_client->setPalette(pal);
}

void VbPictureBox::rescale() {
    VbControl::rescale();
    if (m_autoSize && m_fittedTo.isValid())
        fitTo(m_fittedTo);
    m_client->update();
}

void VbPictureBox::sizeChanged() {
    layoutClient();
}

void VbPictureBox::layoutClient() {
    const int b = borderPixels();
    m_client->setGeometry(m_frame->rect().adjusted(b, b, -b, -b));
}
