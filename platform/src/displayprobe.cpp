/*
 * Asks the X display, before Qt connects to it, whether it answers and which monitor is primary.
 * ask() first checks the environment, then connects with xcb and finds the default screen, whose
 * root size serves as a fallback. It sends the RandR version and monitors requests back to back
 * and reads both replies. When both arrive, the size is replaced with the primary monitor's and
 * the monitor's name atom is read.
 */
#include "displayprobe.h"

#include <cstdlib>
#include <memory>
#include <QtGlobal>
#include <xcb/randr.h>
#include <xcb/xcb.h>

namespace {
// Whether Qt will connect to an X display: DISPLAY is set and no other platform is asked for.
bool x11Platform() {
    // No X display is named, so the outcome stays NotX11.
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return false;
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    // A prefix match, so plugin arguments after the name still count as xcb.
    return platform.isEmpty() || platform.startsWith("xcb");
}

// xcb replies are malloc'd and the caller must free them; Reply does so when it goes out of scope.
template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;
template <typename T> Reply<T> owned(T* reply) {
    return Reply<T>(reply, &std::free);
}

xcb_screen_t* screenNumber(xcb_connection_t* c, int number) {
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    // Returns nullptr when the display has fewer screens than number + 1.
    for (int i = 0; it.rem && i < number; ++i)
        xcb_screen_next(&it);
    return it.rem ? it.data : nullptr;
}

// The primary monitor, else the first one, as the toolkit chooses its primary screen.
const xcb_randr_monitor_info_t* primaryOf(const xcb_randr_get_monitors_reply_t* monitors) {
    // The first monitor flagged primary wins; with no monitors at all the result is nullptr.
    const xcb_randr_monitor_info_t* first = nullptr;
    for (auto it = xcb_randr_get_monitors_monitors_iterator(monitors); it.rem;
         xcb_randr_monitor_info_next(&it)) {
        if (it.data->primary)
            return it.data;
        if (!first)
            first = it.data;
    }
    return first;
}

QByteArray atomName(xcb_connection_t* c, xcb_atom_t atom) {
    const auto reply = owned(xcb_get_atom_name_reply(c, xcb_get_atom_name(c, atom), nullptr));
    if (!reply)
        return {};
    return QByteArray(xcb_get_atom_name_name(reply.get()),
                      xcb_get_atom_name_name_length(reply.get()));
}
} // namespace

DisplayProbe DisplayProbe::ask() {
    DisplayProbe probe;
    if (!x11Platform())
        return probe;
    int number = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &number);
    // Kept even when the connection failed, so the deleter disconnects it either way.
    probe.m_connection = {c, &xcb_disconnect};
    const xcb_screen_t* screen = xcb_connection_has_error(c) ? nullptr : screenNumber(c, number);
    if (!screen) {
        probe.m_outcome = Outcome::Unreachable;
        return probe;
    }
    probe.m_outcome = Outcome::Answered;
    // The whole root window's size, which stays the answer if RandR does not reply.
    probe.m_primary.pixels = QSize(screen->width_in_pixels, screen->height_in_pixels);
    // Monitors are RandR 1.5: the version is declared with the question, in one round trip.
    const auto version = xcb_randr_query_version(c, 1, 5);
    const auto asked = xcb_randr_get_monitors(c, screen->root, 1);
    const auto versionReply = owned(xcb_randr_query_version_reply(c, version, nullptr));
    const auto monitors = owned(xcb_randr_get_monitors_reply(c, asked, nullptr));
    const xcb_randr_monitor_info_t* primary = monitors ? primaryOf(monitors.get()) : nullptr;
    // Without RandR 1.5 or any monitor, the name stays empty and the size stays the screen's.
    if (!versionReply || !primary)
        return probe;
    probe.m_primary.pixels = QSize(primary->width, primary->height);
    probe.m_primary.name = atomName(c, primary->name);
    return probe;
}
