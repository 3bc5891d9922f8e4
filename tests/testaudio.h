#pragma once

// The audio the sound tests run with. CTest runs them twice: with no audio device
// (LESSON_TEST_AUDIO=none: PULSE_SERVER names a socket that does not exist and the client's
// configuration forbids starting a server), and with a real PulseAudio server on a null sink
// (LESSON_TEST_AUDIO=pulse), whose address scripts/lesson.sh gives in LESSON_PULSE_SERVER.

#include "soundwindow.h"

#include <QString>
#include <QtTest>

namespace TestAudio {

inline bool realDevice() {
    return qEnvironmentVariable("LESSON_TEST_AUDIO") == QLatin1String("pulse");
}

// Points the audio client at this run's server, before the first sound. When the run wants a real
// device and none was given, why the tests cannot run.
inline QString select() {
    if (!realDevice())
        return {};
    const QByteArray server = qgetenv("LESSON_PULSE_SERVER");
    if (server.isEmpty())
        return QStringLiteral("no PulseAudio server to play on: LESSON_PULSE_SERVER is not set "
                              "(scripts/lesson.sh test starts one on a null sink)");
    qputenv("PULSE_SERVER", server);
    return {};
}

// Whether the audio thread has taken up every sound handed to it.
inline bool allTakenUp() {
    const SoundOutput::Counts now = SoundWindow::instance().deviceCounts();
    return now.started + now.dropped == now.requests;
}

// Whether the device has been handed `accepted` sounds since `before` and has taken them all up.
inline bool settled(const SoundOutput::Counts& before, int accepted) {
    return SoundWindow::instance().deviceCounts().requests == before.requests + accepted &&
           allTakenUp();
}

} // namespace TestAudio

// Waits until the device has taken up the `accepted` sounds handed to it since `before` (a
// generous bound that only catches a hang), then checks what became of them: with a device every
// one started; without, every one was dropped. `before` must be taken when all was taken up.
#define LESSON_VERIFY_SOUNDS_PLAYED(before, accepted)                                              \
    do {                                                                                           \
        QTRY_VERIFY_WITH_TIMEOUT(TestAudio::settled((before), (accepted)), 60000);                 \
        const SoundOutput::Counts now_ = SoundWindow::instance().deviceCounts();                   \
        if (TestAudio::realDevice())                                                               \
            QCOMPARE(now_.started - (before).started, (accepted));                                 \
        else                                                                                       \
            QCOMPARE(now_.dropped - (before).dropped, (accepted));                                 \
    } while (false)
