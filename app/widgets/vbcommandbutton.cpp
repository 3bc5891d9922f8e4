/*
 * Wraps a QPushButton as a control that keeps its caption, font and unscaled icon size, so the
 * scaled pixels can be worked out again whenever the screen's scale changes. Both a user's press
 * and click() end in Qt's clicked signal, which calls onClick.
 */
#include "vbcommandbutton.h"

#include "screenmetrics.h"

#include <QPushButton>

VbCommandButton::VbCommandButton(const QString& name, VbContainer* container)
    : VbControl(name, new QPushButton, container), m_font(VbFont::windowFont()) {
    // Turned off so that the button becomes the default only through setDefault.
    button()->setAutoDefault(false);
    button()->setFont(FontCatalog::qfont(m_font));
    // With the widget as context, the connection ends when the widget is deleted, and onClick is
    // checked on each click so it can be set after construction.
    QObject::connect(button(), &QPushButton::clicked, button(), [this] {
        if (onClick)
            onClick();
    });
}

QPushButton* VbCommandButton::button() const {
    // The cast holds because the constructor gives VbControl a QPushButton.
    return static_cast<QPushButton*>(widget());
}

void VbCommandButton::setCaption(const QString& text) {
    m_caption = text;
    button()->setText(text);
}

void VbCommandButton::setFont(const VbFont& font) {
    m_font = font;
    button()->setFont(FontCatalog::qfont(font));
}

void VbCommandButton::setBackColor(const QColor& color) {
    QPalette pal = button()->palette();
    pal.setColor(QPalette::Button, color);
    button()->setPalette(pal);
}

void VbCommandButton::setGraphical(const QIcon& icon, QSize iconSize) {
    button()->setIcon(icon);
    m_iconSize = iconSize;
    // m_iconSize keeps the unscaled size, so a 32x32 icon at scale 1.5 shows at 48x48, and a later
    // rescale starts again from 32x32 rather than from 48x48.
    const double scale = ScreenMetrics::current().drawingScale();
    button()->setIconSize((QSizeF(iconSize) * scale).toSize());
}

void VbCommandButton::rescale() {
    // qfont multiplies the point size by the current scale, so the font is rebuilt first. The icon
    // is redone only if setGraphical set a valid size.
    button()->setFont(FontCatalog::qfont(m_font));
    if (m_iconSize.isValid())
        setGraphical(button()->icon(), m_iconSize);
    VbControl::rescale();
}

void VbCommandButton::setDefault(bool on) {
    m_default = on;
    button()->setDefault(on);
}

bool VbCommandButton::canBeClicked() const {
    const QWidget* w = widget();
    // isVisible is also false when an ancestor is hidden.
    return w && w->isEnabled() && w->isVisible();
}

void VbCommandButton::click() {
    if (canBeClicked())
        button()->click();
}
