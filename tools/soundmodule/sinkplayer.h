#pragma once

#include "soundoutput.h"

#include <atomic>
#include <memory>
#include <QObject>
#include <vector>

class QAudioSink;
class QBuffer;

// Plays sounds from memory through Qt Multimedia's audio sinks. It lives on the audio thread and
// is only ever called there: whatever the audio system does, it holds up that thread alone.
class SinkPlayer : public QObject {
    Q_OBJECT
public:
    // Shared between the thread that asks and the audio thread; it outlives a player left behind.
    struct Tally {
        std::atomic<int> requests{0};
        std::atomic<int> dropped{0};
        std::atomic<int> started{0};
        std::atomic<int> finished{0};
        // Requests handed over and not yet taken up by the audio thread.
        std::atomic<int> waiting{0};
    };

    // A few sounds may overlap; a newer one stops the oldest beyond that.
    static constexpr size_t MaxVoices = 4;

    explicit SinkPlayer(std::shared_ptr<Tally> tally);
    ~SinkPlayer() override;

    // Starts the sound on the default output, or drops it.
    void play(const WaveFile::Pcm& sound);
    // Stops every sound and ends the audio thread's event loop; nothing plays after it.
    void shutDown();

private:
    // A sink and the memory it plays from. Neither has a parent: both are deleted here, on the
    // audio thread, and never by a parent on another thread.
    struct Voice {
        QAudioSink* sink;
        QBuffer* source;
    };

    void stateChanged(QAudioSink* sink);
    void retire(QAudioSink* sink);
    void reap();

    std::shared_ptr<Tally> m_tally;
    std::vector<Voice> m_voices;
    std::vector<Voice> m_retired;
    bool m_closing = false;
};
