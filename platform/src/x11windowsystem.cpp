#include "x11windowsystem.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <QGuiApplication>
#include <QMetaObject>

namespace {
// The Motif hints: which of functions and decorations are given, then each as bits.
enum : uint32_t {
    MwmHasFunctions = 1,
    MwmHasDecorations = 2,
    MwmFunctionMove = 4,
    MwmFunctionClose = 32,
    MwmDecorBorder = 2,
    MwmDecorTitle = 8,
    MwmDecorMenu = 16
};

// How each role is told. Window managers differ in the hints they honour, so each is said in
// several ways: a window type list whose first entry is a toolbar (which is what makes openbox drop
// its minimise and maximise buttons; the next entry is what other window managers read), Motif
// hints that allow only what the window does, and for a tool window no task-bar or pager entry.
// A tool window asks for no decoration at all and draws its own title strip: openbox gives every
// title bar it draws a close button, which a window that refuses to close must not show.
struct RoleHints {
    std::array<const char*, 2> types;
    uint32_t functions;
    uint32_t decorations;
    bool skipTaskbar;
};

RoleHints hintsFor(WindowSystem::Role role) {
    switch (role) {
    case WindowSystem::Role::FixedTool:
        return {{"_NET_WM_WINDOW_TYPE_TOOLBAR", "_NET_WM_WINDOW_TYPE_UTILITY"},
                MwmFunctionMove,
                0,
                true};
    case WindowSystem::Role::FixedDialog:
        return {{"_NET_WM_WINDOW_TYPE_TOOLBAR", "_NET_WM_WINDOW_TYPE_DIALOG"},
                MwmFunctionMove | MwmFunctionClose,
                MwmDecorBorder | MwmDecorTitle | MwmDecorMenu,
                false};
    }
    return {};
}
} // namespace

X11WindowSystem::X11WindowSystem(xcb_connection_t* connection)
    : m_connection(connection), m_frameExtents(atom("_NET_FRAME_EXTENTS")) {}

xcb_connection_t* X11WindowSystem::connection() {
    if (!qGuiApp)
        return nullptr;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

X11WindowSystem* X11WindowSystem::instance() {
    static X11WindowSystem* system = nullptr;
    if (!system) {
        xcb_connection_t* c = connection();
        if (!c)
            return nullptr;
        system = new X11WindowSystem(c);
        qGuiApp->installNativeEventFilter(system);
    }
    return system;
}

xcb_atom_t X11WindowSystem::atom(const char* name) const {
    const QByteArray key(name);
    if (const auto it = m_atoms.find(key); it != m_atoms.end())
        return it->second;
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(m_connection, 0, uint16_t(key.size()), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(m_connection, cookie, nullptr);
    const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    if (a != XCB_ATOM_NONE)
        m_atoms.emplace(key, a);
    return a;
}

// A window manager names itself on the root window.
bool X11WindowSystem::windowManagerRuns() const {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    if (!screen)
        return false;
    const xcb_get_property_cookie_t cookie = xcb_get_property(
        m_connection, 0, screen->root, atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 0, 1);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(m_connection, cookie, nullptr);
    const bool runs = reply && xcb_get_property_value_length(reply) > 0;
    std::free(reply);
    return runs;
}

void X11WindowSystem::dress(QWindow* window, Role role) {
    if (!window)
        return;
    const RoleHints hints = hintsFor(role);
    const xcb_window_t id = xcb_window_t(window->winId());
    const std::array<xcb_atom_t, 2> types{atom(hints.types[0]), atom(hints.types[1])};
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, id, atom("_NET_WM_WINDOW_TYPE"),
                        XCB_ATOM_ATOM, 32, uint32_t(types.size()), types.data());
    const std::array<uint32_t, 5> motif{MwmHasFunctions | MwmHasDecorations, hints.functions,
                                        hints.decorations, 0, 0};
    const xcb_atom_t motifAtom = atom("_MOTIF_WM_HINTS");
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, id, motifAtom, motifAtom, 32,
                        uint32_t(motif.size()), motif.data());
    if (hints.skipTaskbar) {
        // Before the window is mapped the state is the client's to set; Qt keeps what it finds.
        const std::array<xcb_atom_t, 2> skip{atom("_NET_WM_STATE_SKIP_TASKBAR"),
                                             atom("_NET_WM_STATE_SKIP_PAGER")};
        xcb_change_property(m_connection, XCB_PROP_MODE_APPEND, id, atom("_NET_WM_STATE"),
                            XCB_ATOM_ATOM, 32, uint32_t(skip.size()), skip.data());
    }
    xcb_flush(m_connection);
}

void X11WindowSystem::watch(QWindow* window, Events events) {
    if (!window)
        return;
    unwatch(window);
    m_watched[xcb_window_t(window->winId())] = {window, std::move(events)};
}

void X11WindowSystem::unwatch(const QWindow* window) {
    for (auto it = m_watched.begin(); it != m_watched.end();) {
        if (it->second.window == window)
            it = m_watched.erase(it);
        else
            ++it;
    }
}

bool X11WindowSystem::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t" || m_watched.empty())
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    switch (event->response_type & 0x7f) {
    case XCB_PROPERTY_NOTIFY: {
        const auto* e = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if (e->atom == m_frameExtents)
            report(e->window, false);
        break;
    }
    case XCB_REPARENT_NOTIFY:
        report(reinterpret_cast<const xcb_reparent_notify_event_t*>(event)->window, false);
        break;
    case XCB_DESTROY_NOTIFY:
        report(reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window, true);
        break;
    default:
        break;
    }
    return false;
}

void X11WindowSystem::report(xcb_window_t id, bool destroyed) {
    const auto it = m_watched.find(id);
    if (it == m_watched.end())
        return;
    QPointer<QWindow> window = it->second.window;
    if (destroyed) {
        // A native window Qt no longer uses went away with Qt's own doing.
        const bool outside = window && window->handle() && xcb_window_t(window->winId()) == id;
        std::function<void()> then = outside ? it->second.events.destroyed : nullptr;
        m_watched.erase(it);
        if (then)
            QMetaObject::invokeMethod(
                qGuiApp,
                [window, then] {
                    if (window)
                        then();
                },
                Qt::QueuedConnection);
        return;
    }
    // Qt reads the new frame when it handles this event: the window is told afterwards.
    QMetaObject::invokeMethod(
        qGuiApp,
        [this, window, id] {
            const auto found = m_watched.find(id);
            if (window && found != m_watched.end() && found->second.events.framed)
                found->second.events.framed();
        },
        Qt::QueuedConnection);
}
