/*
 * VbLabel keeps its caption, font and colours as its own state and pushes each change onto a
 * plain-text QLabel. Changes to the caption, font, AutoSize or WordWrap all end in fitToCaption.
 * While AutoSize is on, it measures the caption in the label's font and sets the control's size in
 * twips through setSizeQuietly. m_fittedToCaption records that the size is the caption's, so
 * rescale fits it again at the new scale.
 */
#include "vblabel.h"

#include "screenmetrics.h"

#include <QFontMetrics>
#include <QLabel>
#include <QRegularExpression>

namespace {
// Width in pixels of the widest whitespace-separated word, or 0 for empty or all-blank text.
int longestWordPixels(const QFontMetrics& fm, const QString& text) {
    int longest = 0;
    for (const QString& word :
         text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        longest = qMax(longest, fm.horizontalAdvance(word));
    return longest;
}
} // namespace

VbLabel::VbLabel(const QString& name, VbContainer* container)
    : VbControl(name, new QLabel, container), m_font(VbFont::windowFont()),
      m_fore(VbColors::windowText()), m_back(VbColors::buttonFace()) {
    QLabel* l = label();
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setMargin(0);
    l->setIndent(0);
    applyFont();
    applyColors();
}

QLabel* VbLabel::label() const {
    return static_cast<QLabel*>(widget());
}

void VbLabel::setCaption(const QString& text) {
    m_caption = text;
    label()->setText(text);
    fitToCaption();
}

void VbLabel::setFont(const VbFont& font) {
    m_font = font;
    applyFont();
}

void VbLabel::setFontName(const QString& name) {
    m_font.name = name;
    applyFont();
}

void VbLabel::setFontSize(float size) {
    m_font.size = size;
    applyFont();
}

void VbLabel::setFontBold(bool on) {
    m_font.bold = on;
    applyFont();
}

void VbLabel::setFontItalic(bool on) {
    m_font.italic = on;
    applyFont();
}

void VbLabel::applyFont() {
    label()->setFont(FontCatalog::qfont(m_font));
    fitToCaption();
}

void VbLabel::rescale() {
    // Read before the base rescale, so a size that came from the caption is fitted again even
    // after AutoSize was turned off.
    const bool fitted = m_fittedToCaption;
    VbControl::rescale();
    label()->setFont(FontCatalog::qfont(m_font));
    if (fitted) {
        const bool autoSize = m_autoSize;
        // fitToCaption returns at once without AutoSize, so it is forced on for this one fit and
        // then restored.
        m_autoSize = true;
        fitToCaption();
        m_autoSize = autoSize;
    }
}

void VbLabel::setForeColor(const QColor& color) {
    m_fore = color;
    applyColors();
}

void VbLabel::setBackColor(const QColor& color) {
    m_back = color;
    applyColors();
}

void VbLabel::setTransparent(bool on) {
    m_transparent = on;
    applyColors();
}

void VbLabel::applyColors() {
    QLabel* l = label();
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, m_fore);
    pal.setColor(QPalette::Window, m_back);
    l->setPalette(pal);
    // A transparent label does not fill its background, so its back colour is not shown.
    l->setAutoFillBackground(!m_transparent);
}

void VbLabel::setAlignment(Qt::Alignment horizontal) {
    // Only the horizontal part is kept; the text always sits at the top.
    m_alignment = horizontal & Qt::AlignHorizontal_Mask;
    label()->setAlignment(m_alignment | Qt::AlignTop);
}

void VbLabel::setAutoSize(bool on) {
    m_autoSize = on;
    fitToCaption();
}

void VbLabel::setWordWrap(bool on) {
    m_wordWrap = on;
    label()->setWordWrap(on);
    fitToCaption();
}

void VbLabel::sizeChanged() {
    // Any other resize means the size is no longer the caption's.
    m_fittedToCaption = false;
    // A wrapped label given a new width takes the height its caption needs at that width.
    if (m_wordWrap)
        fitToCaption();
}

void VbLabel::fitToCaption() {
    // m_fitting makes a fit asked for during a fit return at once.
    if (!m_autoSize || m_fitting)
        return;
    m_fitting = true;
    const ScreenMetrics& m = ScreenMetrics::current();
    const QFontMetrics fm(label()->font());
    const int flags = Qt::AlignLeft | Qt::AlignTop | (m_wordWrap ? Qt::TextWordWrap : 0);
    if (m_wordWrap) {
        // The width stays, unless one word alone is wider: a word is never cut.
        float newWidth = width();
        const int longest = longestWordPixels(fm, m_caption);
        // Example: a 1440-twip width at 15 twips per pixel is 96 pixels, so a 120-pixel word
        // widens it to 1800 twips.
        if (longest > m.toPixelsX(newWidth))
            newWidth = m.toTwipsX(longest);
        const int w = qMax(1, m.toPixelsX(newWidth));
        const QRect r = fm.boundingRect(QRect(0, 0, w, 1 << 20), flags, m_caption);
        // An empty caption still takes one line of the font's height.
        const int h = m_caption.isEmpty() ? fm.height() : r.height();
        setSizeQuietly(newWidth, m.toTwipsY(h));
    } else {
        const QRect r = fm.boundingRect(QRect(0, 0, 1 << 20, 1 << 20), flags, m_caption);
        const int h = m_caption.isEmpty() ? fm.height() : r.height();
        setSizeQuietly(m.toTwipsX(r.width()), m.toTwipsY(h));
    }
    m_fitting = false;
    m_fittedToCaption = true;
}
