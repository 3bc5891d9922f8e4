#pragma once

#include <functional>
#include <map>
#include <QAbstractNativeEventFilter>
#include <QByteArray>

class QWidget;

// Tells a window when the window manager has framed it or changed its frame. Until then Qt knows no
// frame and places the inside of a window where the frame was asked for; a window that waits for
// its frame is placed again once it is there. Only X11 has such frames to watch; elsewhere nothing
// is ever reported and the windows stand where Qt put them.
class FrameWatch : public QAbstractNativeEventFilter {
public:
    // Calls `framed` (on the user-interface thread, after the event) whenever the frame of the
    // widget's native window changes; replaces what was watched for that widget.
    static void watch(QWidget* window, std::function<void()> framed);
    static void unwatch(QWidget* window);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    FrameWatch();
    static FrameWatch* instance();

    unsigned m_frameExtentsAtom = 0;
    std::map<unsigned, std::pair<QWidget*, std::function<void()>>> m_watched;
};
