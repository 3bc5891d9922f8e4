#include "vbtextbox.h"

#include <QLineEdit>

VbTextBox::VbTextBox(const QString& name, VbContainer* container)
    : VbControl(name, new QLineEdit, container), m_font(VbFont::windowFont()) {
    lineEdit()->setReadOnly(true);
    lineEdit()->setContextMenuPolicy(Qt::NoContextMenu);
    setFont(m_font);
}

QLineEdit* VbTextBox::lineEdit() const {
    return static_cast<QLineEdit*>(widget());
}

QString VbTextBox::text() const {
    return lineEdit()->text();
}

void VbTextBox::setText(const QString& text) {
    lineEdit()->setText(text);
    lineEdit()->setCursorPosition(0);
}

void VbTextBox::setFont(const VbFont& font) {
    m_font = font;
    m_fontApplied = false;
    if (visible())
        applyFont();
}

void VbTextBox::applyFont() {
    if (m_fontApplied)
        return;
    m_fontApplied = true;
    lineEdit()->setFont(FontCatalog::qfont(m_font));
}

bool VbTextBox::locked() const {
    return lineEdit()->isReadOnly();
}

void VbTextBox::setLocked(bool on) {
    lineEdit()->setReadOnly(on);
}
