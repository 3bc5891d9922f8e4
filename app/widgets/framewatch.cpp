/*
 * One filter, made on first use and only when there is an X11 connection, sees every xcb event. A
 * change of a watched native window's frame-extents property, or its reparenting, queues that
 * window's callback on the widget's thread. Entries are keyed by native window id. The queued call
 * looks the window up again, so an entry removed or a widget destroyed in between calls nothing.
 */
#include "framewatch.h"

#include "x11.h"

#include <QGuiApplication>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

FrameWatch::FrameWatch() : m_frameExtentsAtom(X11::atom("_NET_FRAME_EXTENTS")) {}

FrameWatch* FrameWatch::instance() {
    static FrameWatch* watch = nullptr;
    // Without an X11 connection no filter exists, and watch and unwatch return at once.
    if (!watch && X11::connection()) {
        watch = new FrameWatch;
        qGuiApp->installNativeEventFilter(watch);
    }
    return watch;
}

void FrameWatch::watch(QWidget* window, std::function<void()> framed) {
    FrameWatch* self = instance();
    if (!self || !window)
        return;
    // Entries are removed by widget, not by id, so an entry left under an id the widget no longer
    // has goes too.
    unwatch(window);
    self->m_watched[unsigned(window->winId())] = {window, std::move(framed)};
}

void FrameWatch::unwatch(QWidget* window) {
    FrameWatch* self = instance();
    if (!self)
        return;
    for (auto it = self->m_watched.begin(); it != self->m_watched.end();) {
        if (it->second.first == window)
            it = self->m_watched.erase(it);
        else
            ++it;
    }
}

bool FrameWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t" || m_watched.empty())
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    unsigned window = 0;
    // The mask drops the high bit that marks an event sent by another client, so such events count
    // as well.
    switch (event->response_type & 0x7f) {
    case XCB_PROPERTY_NOTIFY: {
        const auto* e = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if (e->atom == m_frameExtentsAtom)
            window = e->window;
        break;
    }
    case XCB_REPARENT_NOTIFY:
        window = reinterpret_cast<const xcb_reparent_notify_event_t*>(event)->window;
        break;
    default:
        break;
    }
    const auto it = m_watched.find(window);
    if (it == m_watched.end())
        return false;
    // Qt reads the new frame when it handles this event: the window is told afterwards.
    QPointer<QWidget> widget = it->second.first;
    QMetaObject::invokeMethod(
        widget.data(),
        [widget, window] {
            FrameWatch* self = instance();
            if (!widget || !self)
                return;
            const auto found = self->m_watched.find(window);
            if (found != self->m_watched.end() && found->second.second)
                found->second.second();
        },
        Qt::QueuedConnection);
    // Always false, so Qt still handles the event and reads the new frame itself.
    return false;
}
