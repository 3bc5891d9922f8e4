#pragma once

#include <QColor>
#include <QCursor>
#include <QPointer>
#include <QString>
#include <QWidget>

// Anything that holds controls: a form or a picture box. Children are placed from the inside
// top-left corner of clientWidget().
class VbContainer {
public:
    virtual ~VbContainer() = default;
    virtual QWidget* clientWidget() const = 0;
};

// The part every control shares: a name, a Qt widget that draws it, and its position and size in
// twips. Positions and sizes are kept exactly as set and read back unchanged; only the widget's
// pixel geometry is rounded.
class VbControl {
public:
    VbControl(const VbControl&) = delete;
    VbControl& operator=(const VbControl&) = delete;
    virtual ~VbControl();

    const QString& name() const { return m_name; }
    QWidget* widget() const { return m_widget; }

    float left() const { return m_left; }
    float top() const { return m_top; }
    float width() const { return m_width; }
    float height() const { return m_height; }
    void setLeft(float v);
    void setTop(float v);
    void setWidth(float v);
    void setHeight(float v);
    // Moves in one operation, keeping the size.
    void move(float left, float top);
    void move(float left, float top, float width, float height);

    // The control's own Visible and Enabled settings (not whether its container shows it).
    bool visible() const { return m_visible; }
    void setVisible(bool on);
    bool enabled() const { return m_enabled; }
    void setEnabled(bool on);

    QString toolTip() const;
    void setToolTip(const QString& text);
    void setMousePointer(const QCursor& cursor);

    // The screen's scale changed: every control, from the first made, takes its pixels again from
    // its twips, its fonts and its pictures.
    static void rescaleAll();

protected:
    VbControl(QString name, QWidget* widget, VbContainer* container);
    // Called after the size changed, for controls that lay out their content.
    virtual void sizeChanged() {}
    // Called when the control is made visible, before its widget is shown.
    virtual void madeVisible() {}
    // Stores a size computed by the control itself (AutoSize) without calling sizeChanged().
    void setSizeQuietly(float width, float height);
    void applyGeometry();
    // What a new scale changes in the control: its geometry; controls with fonts or pictures
    // take those again first.
    virtual void rescale();

private:
    QString m_name;
    QPointer<QWidget> m_widget;
    float m_left = 0;
    float m_top = 0;
    float m_width = 0;
    float m_height = 0;
    bool m_visible = true;
    bool m_enabled = true;
};

// Colours named by role in the design tables.
namespace VbColors {
QColor buttonFace();
QColor windowBackground();
QColor windowText();
} // namespace VbColors
