#pragma once

class QWidget;

// What a window tells the window manager about itself beyond what Qt says. Under X11 only;
// elsewhere nothing is done.
class WindowHints {
public:
    // A fixed tool window floating over the program's main window: a title bar and a border, no
    // minimise or maximise button, no resizing, no task-bar or pager entry. Window managers differ
    // in the hints they honour: the window is a utility window, named first as a toolbar (which is
    // what makes openbox drop its minimise and maximise buttons), with Motif hints that allow only
    // moving. Call after the native window exists and before it is shown.
    static void fixedToolWindow(QWidget* window);
};
