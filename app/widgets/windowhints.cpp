#include "windowhints.h"

#include "x11.h"

#include <array>
#include <cstdint>
#include <QWidget>

namespace {
// The Motif hints: which of functions and decorations are given, then each as bits.
enum : uint32_t {
    MwmHasFunctions = 1,
    MwmHasDecorations = 2,
    MwmFunctionMove = 4,
    MwmDecorBorder = 2,
    MwmDecorTitle = 8,
    MwmDecorMenu = 16
};
} // namespace

void WindowHints::fixedToolWindow(QWidget* window) {
    xcb_connection_t* c = X11::connection();
    if (!c || !window)
        return;
    const xcb_window_t id = xcb_window_t(window->winId());
    const std::array<xcb_atom_t, 2> types{X11::atom("_NET_WM_WINDOW_TYPE_TOOLBAR"),
                                          X11::atom("_NET_WM_WINDOW_TYPE_UTILITY")};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, X11::atom("_NET_WM_WINDOW_TYPE"),
                        XCB_ATOM_ATOM, 32, uint32_t(types.size()), types.data());
    const std::array<uint32_t, 5> motif{MwmHasFunctions | MwmHasDecorations, MwmFunctionMove,
                                        MwmDecorBorder | MwmDecorTitle | MwmDecorMenu, 0, 0};
    const xcb_atom_t motifAtom = X11::atom("_MOTIF_WM_HINTS");
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, motifAtom, motifAtom, 32,
                        uint32_t(motif.size()), motif.data());
    // Before the window is mapped the state is the client's to set; Qt keeps what it finds there.
    const std::array<xcb_atom_t, 2> skip{X11::atom("_NET_WM_STATE_SKIP_TASKBAR"),
                                         X11::atom("_NET_WM_STATE_SKIP_PAGER")};
    xcb_change_property(c, XCB_PROP_MODE_APPEND, id, X11::atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 32,
                        uint32_t(skip.size()), skip.data());
    xcb_flush(c);
}
