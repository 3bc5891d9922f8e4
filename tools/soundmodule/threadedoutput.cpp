#include "threadedoutput.h"

#include <cstdio>
#include <cstdlib>
#include <QDeadlineTimer>
#include <QThread>
#include <unistd.h>

namespace {
// Run by exit() before the destructors registered earlier, among them those of the audio
// libraries, which would wait for the stuck thread or free what it still uses.
void endWithoutDestructors(int status, void*) {
    std::fflush(nullptr);
    ::_exit(status);
}

void endWithoutDestructorsAtExit() {
    static const bool registered = ::on_exit(endWithoutDestructors, nullptr) == 0;
    Q_UNUSED(registered);
}
} // namespace

ThreadedOutput::ThreadedOutput()
    : m_tally(std::make_shared<SinkPlayer::Tally>()), m_thread(new QThread),
      m_player(new SinkPlayer(m_tally)) {
    m_thread->setObjectName(QStringLiteral("norvela-audio"));
    m_player->moveToThread(m_thread);
    m_thread->start();
}

ThreadedOutput::~ThreadedOutput() {
    QMetaObject::invokeMethod(m_player, &SinkPlayer::shutDown, Qt::QueuedConnection);
    if (m_thread->wait(QDeadlineTimer(StopWaitMs))) {
        delete m_player;
        delete m_thread;
        return;
    }
    // Stuck in the audio system: the thread and its player are left as they are (destroying a
    // running QThread aborts), and the process will end without waiting for them.
    qWarning("norvela-seance2: the audio thread did not stop; it is left behind");
    endWithoutDestructorsAtExit();
}

void ThreadedOutput::play(const WaveFile::Pcm& sound) {
    ++m_tally->requests;
    if (m_tally->waiting >= MaxWaiting) {
        ++m_tally->dropped;
        return;
    }
    ++m_tally->waiting;
    SinkPlayer* player = m_player;
    QMetaObject::invokeMethod(
        m_player, [player, sound] { player->play(sound); }, Qt::QueuedConnection);
}

SoundOutput::Counts ThreadedOutput::counts() const {
    return {m_tally->requests, m_tally->dropped, m_tally->started, m_tally->finished};
}

extern "C" Q_DECL_EXPORT const char* norvela_sound_interface() {
    return NORVELA_SOUND_INTERFACE;
}

extern "C" Q_DECL_EXPORT SoundOutput* norvela_open_sound_output() {
    return new ThreadedOutput;
}
