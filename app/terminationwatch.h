#pragma once

#include <functional>
#include <QObject>

class QSocketNotifier;

// SIGTERM (the desktop session ending, a shutdown) ends the lesson as its close button does, from
// the event loop: the signal handler itself only writes a byte the loop reads.
class TerminationWatch : public QObject {
public:
    explicit TerminationWatch(std::function<void()> onTerminate);
    TerminationWatch(const TerminationWatch&) = delete;
    TerminationWatch& operator=(const TerminationWatch&) = delete;
    ~TerminationWatch() override;

private:
    std::function<void()> m_onTerminate;
    QSocketNotifier* m_notifier = nullptr;
};
