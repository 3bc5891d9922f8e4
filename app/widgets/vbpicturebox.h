#pragma once

#include "vbcontrol.h"
#include "vbpicture.h"

class PictureBoxFrame;
class PictureBoxClient;

enum class VbBorderStyle { None, FixedSingle };
enum class VbAppearance { Flat, ThreeD };

// A picture box: a framed area that shows a picture at its own size from its inside top-left corner
// and holds other controls, which it clips. With AutoSize it takes the size of each picture it is
// given (the inside equals the picture, the border comes on top).
class VbPictureBox : public VbControl, public VbContainer {
public:
    VbPictureBox(const QString& name, VbContainer* container);

    QWidget* clientWidget() const override;

    VbPicture picture() const { return m_picture; }
    void setPicture(const VbPicture& picture);
    void clearPicture();

    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool on);
    // Sets AutoSize without fitting now (a designed box keeps the size it was saved with).
    void setAutoSizeQuietly(bool on) { m_autoSize = on; }

    void setBorder(VbBorderStyle style, VbAppearance look);
    VbBorderStyle borderStyle() const { return m_border; }
    // Border thickness in pixels on each side.
    int borderPixels() const;

    QColor backColor() const { return m_back; }
    void setBackColor(const QColor& color);
    void setForeColor(const QColor& color);

protected:
    void sizeChanged() override;
    void rescale() override;

private:
    friend class PictureBoxFrame;
    friend class PictureBoxClient;
    void fitToPicture();
    void fitTo(QSize picturePixels);
    void layoutClient();

    PictureBoxFrame* m_frame;
    PictureBoxClient* m_client;
    VbPicture m_picture;
    // The picture AutoSize last fitted the box to: a new scale fits it again, even once cleared.
    QSize m_fittedTo;
    bool m_autoSize = false;
    VbBorderStyle m_border = VbBorderStyle::FixedSingle;
    VbAppearance m_look = VbAppearance::ThreeD;
    QColor m_back;
};
