/*
 * Watches X11 windows for frame and destruction changes and reports them to each watched widget. A
 * single filter object is created the first time any static entry point runs on X11. That filter
 * is installed on the application and then keeps a map from native window id to widget and
 * callbacks. nativeEventFilter looks at property, reparent and destroy events and passes the
 * window id to report. report queues the matching callback onto the widget's thread after the
 * event. Events are only observed and never consumed.
 */
#include "windowwatch.h"

#include "x11.h"

#include <QGuiApplication>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

// Interned once here; instance() only constructs the filter when a connection exists, so the atom
// is real.
WindowWatch::WindowWatch() : m_frameExtentsAtom(X11::atom("_NET_FRAME_EXTENTS")) {}

WindowWatch* WindowWatch::instance() {
    static WindowWatch* watch = nullptr;
    // Created lazily and never deleted, so it stays installed for the whole process; without X11
    // every call sees nullptr and does nothing.
    if (!watch && X11::connection()) {
        watch = new WindowWatch;
        qGuiApp->installNativeEventFilter(watch);
    }
    return watch;
}

void WindowWatch::watch(QWidget* window, Callbacks callbacks) {
    WindowWatch* self = instance();
    if (!self || !window)
        return;
    // Drops any entry still held under the widget's previous native id, so a recreated native
    // window leaves no stale key behind.
    unwatch(window);
    // winId() gives the native window the entry is keyed by; a later id change needs another
    // watch().
    self->m_watched[unsigned(window->winId())] = {window, std::move(callbacks)};
}

void WindowWatch::unwatch(QWidget* window) {
    WindowWatch* self = instance();
    if (!self)
        return;
    for (auto it = self->m_watched.begin(); it != self->m_watched.end();) {
        if (it->second.widget == window)
            it = self->m_watched.erase(it);
        else
            ++it;
    }
}

bool WindowWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    // Every path returns false, so Qt still handles each event after this filter has looked at it.
    if (eventType != "xcb_generic_event_t" || m_watched.empty())
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // Masking with 0x7f clears the bit xcb sets on events sent by another client, so synthetic
    // events match too.
    switch (event->response_type & 0x7f) {
    case XCB_PROPERTY_NOTIFY: {
        const auto* e = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if (e->atom == m_frameExtentsAtom)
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

void WindowWatch::report(unsigned window, bool destroyed) {
    const auto it = m_watched.find(window);
    if (it == m_watched.end())
        return;
    // Kept as a QPointer so the queued call can tell that the widget was deleted before it ran.
    QPointer<QWidget> widget = it->second.widget;
    if (destroyed) {
        // A native window the widget no longer uses went away with Qt's own doing.
        const bool outside = widget && unsigned(widget->internalWinId()) == window;
        std::function<void()> then = outside ? it->second.callbacks.destroyed : nullptr;
        // The entry goes before the callback is queued, so a destroyed window is reported once;
        // then holds its own copy of the callback.
        m_watched.erase(it);
        if (then)
            QMetaObject::invokeMethod(widget.data(), then, Qt::QueuedConnection);
        return;
    }
    // Qt reads the new frame when it handles this event: the window is told afterwards.
    QMetaObject::invokeMethod(
        widget.data(),
        [widget, window] {
            // Looks the id up again when the call runs, because the entry may have been removed or
            // replaced in between.
            WindowWatch* self = instance();
            if (!widget || !self)
                return;
            const auto found = self->m_watched.find(window);
            if (found != self->m_watched.end() && found->second.callbacks.framed)
                found->second.callbacks.framed();
        },
        Qt::QueuedConnection);
}
