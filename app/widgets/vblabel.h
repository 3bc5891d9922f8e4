#pragma once

#include "vbcontrol.h"
#include "vbfont.h"

class QLabel;

// A label. With AutoSize it takes the size of its caption in its font; with WordWrap as well it
// keeps its width and takes the height the wrapped caption needs.
class VbLabel : public VbControl {
public:
    VbLabel(const QString& name, VbContainer* container);

    QString caption() const { return m_caption; }
    void setCaption(const QString& text);

    VbFont font() const { return m_font; }
    void setFont(const VbFont& font);
    void setFontName(const QString& name);
    void setFontSize(float size);
    void setFontBold(bool on);
    void setFontItalic(bool on);

    QColor foreColor() const { return m_fore; }
    void setForeColor(const QColor& color);
    QColor backColor() const { return m_back; }
    void setBackColor(const QColor& color);
    bool transparent() const { return m_transparent; }
    void setTransparent(bool on);

    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment horizontal);

    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool on);
    // Sets AutoSize without fitting now (a designed label keeps the size it was saved with).
    void setAutoSizeQuietly(bool on) { m_autoSize = on; }
    bool wordWrap() const { return m_wordWrap; }
    void setWordWrap(bool on);

    QLabel* label() const;

protected:
    void sizeChanged() override;
    void rescale() override;

private:
    void applyFont();
    void applyColors();
    void fitToCaption();

    QString m_caption;
    VbFont m_font;
    QColor m_fore;
    QColor m_back;
    bool m_transparent = false;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    bool m_autoSize = false;
    bool m_wordWrap = false;
    bool m_fitting = false;
    // The size is the caption's, fitted at the scale then in force.
    bool m_fittedToCaption = false;
};
