#pragma once

#include <functional>
#include <QPoint>
#include <QWidget>

// The chrome of a window that dresses itself: a raised border and a small title strip, in the
// look of the lesson's 3-D controls. A fixed tool window is drawn this way because window managers
// disagree on which buttons they give it (openbox gives every title bar a close button, whatever
// the window asks); the strip carries no button, only the title, and moves the window when
// dragged. Sizes are logical pixels: the desktop's scale makes them device pixels.
class FormCaption : public QWidget {
public:
    static constexpr int Border = 3;
    static constexpr int Height = 16;

    // A strip across the top of `window`, inside its border; the window's title is its text.
    explicit FormCaption(QWidget* window);

    // Where the inside of a window starts, from its outer corner.
    static QPoint insideOffset() { return {Border, Border + Height}; }
    // How much the chrome adds to the inside's size.
    static QSize chromeSize() { return {2 * Border, 2 * Border + Height}; }
    // Draws the border, within `window`'s own rectangle.
    static void paintBorder(QWidget* window);
    // Follows the window's size and title.
    void layoutInWindow();
    // The user took hold of the window to move it.
    std::function<void()> onTaken;

protected:
    void paintEvent(QPaintEvent* e) override;
    void changeEvent(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    // Where in the window the pointer was pressed, while the program moves the window itself (no
    // window manager to do it).
    QPoint m_grab;
    bool m_moving = false;
};
