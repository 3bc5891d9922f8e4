#pragma once

#include "vbcontrol.h"
#include "vbfont.h"

#include <functional>
#include <QIcon>

class QPushButton;

// A push button. A disabled or hidden button cannot be clicked. The graphical style shows an icon
// instead of a caption.
class VbCommandButton : public VbControl {
public:
    VbCommandButton(const QString& name, VbContainer* container);

    QString caption() const { return m_caption; }
    void setCaption(const QString& text);
    VbFont font() const { return m_font; }
    void setFont(const VbFont& font);
    void setBackColor(const QColor& color);
    void setGraphical(const QIcon& icon, QSize iconSize);

    // Roles within the window: Enter clicks the default button, Esc the cancel button.
    bool isDefault() const { return m_default; }
    void setDefault(bool on);
    bool isCancel() const { return m_cancel; }
    void setCancel(bool on) { m_cancel = on; }

    bool canBeClicked() const;
    // Clicks the button as the user would: nothing happens when it cannot be clicked.
    void click();

    QPushButton* button() const;

    std::function<void()> onClick;

protected:
    void rescale() override;

private:
    QString m_caption;
    VbFont m_font;
    QSize m_iconSize;
    bool m_default = false;
    bool m_cancel = false;
};
