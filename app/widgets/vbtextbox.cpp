#include "vbtextbox.h"

#include <QFocusEvent>
#include <QLineEdit>

namespace {
// A read-only box shows a value, not a selection: Qt selects all of a box's text when the focus
// reaches it from the keyboard, or from a button that disabled itself.
class ValueLineEdit : public QLineEdit {
protected:
    void focusInEvent(QFocusEvent* e) override {
        QLineEdit::focusInEvent(e);
        if (isReadOnly())
            deselect();
    }
};
} // namespace

VbTextBox::VbTextBox(const QString& name, VbContainer* container)
    : VbControl(name, new ValueLineEdit, container), m_font(VbFont::windowFont()) {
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

void VbTextBox::rescale() {
    setFont(m_font);
    VbControl::rescale();
}

void VbTextBox::setLocked(bool on) {
    lineEdit()->setReadOnly(on);
}
