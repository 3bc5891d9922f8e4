#pragma once

#include "vbcontrol.h"
#include "vbfont.h"
#include "windowplacement.h"

#include <functional>
#include <QIcon>

class FormCaption;
class FormWidget;
class VbCommandButton;

enum class VbFormStyle {
    Borderless,      // no border, no title bar: the full-screen course window
    FixedToolWindow, // small title bar of its own without buttons, fixed size, no task-bar entry
    FixedDialog,     // title bar with a close button, fixed size, no task-bar entry
    Hidden           // never shown: only owns other objects
};

// A top-level window. Left and Top are twips from the top-left corner of the lesson's screen, kept
// as set, and say where the window's frame stands; a move by the user or the window manager is read
// back. Width and Height are the inside of the window (a fixed tool window adds its own border and
// title strip around it). A borderless window of the screen's size covers that screen full-screen.
class VbForm : public VbContainer {
public:
    VbForm(QString name, VbFormStyle style);
    VbForm(const VbForm&) = delete;
    VbForm& operator=(const VbForm&) = delete;
    ~VbForm() override;

    const QString& name() const { return m_name; }
    QWidget* widget() const;
    QWidget* clientWidget() const override;
    VbFormStyle style() const { return m_style; }

    float left() const { return m_left; }
    float top() const { return m_top; }
    float width() const { return m_width; }
    float height() const { return m_height; }
    void setLeft(float v);
    void setTop(float v);
    void move(float left, float top);
    // Places the inside of the window, not its frame, at these twips (Left and Top are set to
    // them).
    void placeInside(float left, float top);
    void setSize(float width, float height);

    QString caption() const;
    void setCaption(const QString& text);
    void setBackColor(const QColor& color);
    void setIcon(const QIcon& icon);
    void setFont(const VbFont& font);
    VbFont font() const { return m_font; }

    void show();
    void hide();
    bool isShown() const;
    void activate();

    // Whether the window stands where the user moved it, rather than where Left and Top were
    // last set.
    bool movedByUser() const { return m_movedByUser; }
    // The screen is changing: windows the window manager moves meanwhile are not moved by the
    // user. Until screenSettled().
    static void screenChanging();
    static void screenSettled();
    // The scale changed: the window takes its font, its fixed size and its place again from its
    // twips. A full-screen window leaves that state, to be placed on the lesson's screen; show()
    // makes it full-screen there.
    void rescale();

    // Whether the title bar, the system menu or the window manager may close the window.
    void setUserCanClose(bool on) { m_userCanClose = on; }
    bool userCanClose() const { return m_userCanClose; }
    void setAlwaysOnTop(bool on);
    bool alwaysOnTop() const;
    // The program's main window. A window manager puts an active window that covers the screen
    // above the windows that stay on top of all others, but never above its own transient
    // windows: those are made transient for the main window when they are shown.
    static void setMainWindow(VbForm* form);
    static VbForm* main();

    // Enter clicks the default button, Esc the cancel button (when they can be clicked).
    void setDefaultButton(VbCommandButton* button) { m_default = button; }
    void setCancelButton(VbCommandButton* button) { m_cancel = button; }

    // Events. onActivate: the window got the focus. onClosedByUser: the user closed the window
    // through its title bar (only when userCanClose). onKey: a key the window saw and nothing else
    // took; returns whether it used it.
    std::function<void()> onActivate;
    std::function<void()> onClosedByUser;
    // Another program destroyed the window's native window. Unset, the window comes back as it
    // was.
    std::function<void()> onDestroyedOutside;
    // What the window does when the window system reports that end.
    void nativeWindowDestroyedOutside();
    std::function<bool(int key, Qt::KeyboardModifiers mods, bool autoRepeat)> onKey;

private:
    friend class FormWidget;
    void applyPosition();
    QPoint wantedPosition() const;
    QPoint standsAt() const;
    // Where the inside starts within the window: past the chrome of a window that draws its own.
    QPoint insideOffset() const;
    void widgetMoved();
    void dress();
    void widgetShown();
    bool coversItsScreen() const;
    bool handleKey(int key, Qt::KeyboardModifiers mods, bool autoRepeat);

    QString m_name;
    VbFormStyle m_style;
    QPointer<FormWidget> m_widget;
    // The chrome and inside of a window that draws its own title strip; null otherwise.
    FormCaption* m_caption = nullptr;
    QPointer<QWidget> m_inside;
    float m_left = 0;
    float m_top = 0;
    float m_width = 0;
    float m_height = 0;
    // Keeps the window where Left and Top say while the window manager frames it.
    WindowPlacement m_placement;
    bool m_placeInside = false;
    bool m_movedByUser = false;
    bool m_userCanClose = true;
    VbFont m_font = VbFont::windowFont();
    VbCommandButton* m_default = nullptr;
    VbCommandButton* m_cancel = nullptr;
};
