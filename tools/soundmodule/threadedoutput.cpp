#include "threadedoutput.h"

#include "processend.h"

#include <cstdio>
#include <cstdlib>
#include <QDeadlineTimer>
#include <QThread>
#include <unistd.h>

namespace {
// Run by exit() before every exit-time destructor registered earlier, among them those of the
// audio libraries: Qt Multimedia's PulseAudio engine disconnects from the server without holding
// the lock of the thread that still reads from it (an abort at exit, now and then), and would wait
// for ever on an audio thread stuck in the audio system. Nothing of the lesson's is left to save.
void endBeforeTheAudioLibrariesTearDown(int status, void*) {
    ProcessEnd::now(status);
}

// Registered each time a player ends, so that it comes after whatever the audio libraries have
// registered by then, and so runs first.
void endBeforeTheAudioLibrariesTearDownAtExit() {
    ::on_exit(endBeforeTheAudioLibrariesTearDown, nullptr);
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
    } else {
        // Stuck in the audio system: the thread and its player are left as they are (destroying
        // a running QThread aborts).
        qWarning("norvela-seance2: the audio thread did not stop; it is left behind");
    }
    endBeforeTheAudioLibrariesTearDownAtExit();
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
