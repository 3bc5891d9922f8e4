#pragma once

#include "vbcontrol.h"
#include "vbfont.h"

class QLineEdit;

// A single-line text box. The lesson's boxes only display values: the learner cannot type in them.
class VbTextBox : public VbControl {
public:
    VbTextBox(const QString& name, VbContainer* container);

    QString text() const;
    void setText(const QString& text);
    VbFont font() const { return m_font; }
    void setFont(const VbFont& font);
    void setLocked(bool on);

    QLineEdit* lineEdit() const;

protected:
    void madeVisible() override { applyFont(); }
    void rescale() override;

private:
    // A box is laid out in its font once it is visible: each font is a font engine to load, and
    // the boxes of the rows not on the page have no need of theirs yet.
    void applyFont();

    VbFont m_font;
    bool m_fontApplied = false;
};
