#pragma once

#include "sinkplayer.h"
#include "soundoutput.h"

#include <memory>

class QThread;

// The sound device as the module opens it: a player on an audio thread of its own. Requests are
// posted to that thread and never waited for; while it is behind (the audio system is slow or
// stuck) new requests are dropped rather than piled up.
class ThreadedOutput : public SoundOutput {
public:
    // Requests that may wait for the audio thread at one time: more than a learner can click while
    // the first sound of a run connects to the audio system, few enough to bound what a stuck
    // thread holds (each at most WaveFile::MaxFileSize).
    static constexpr int MaxWaiting = 8;

    ThreadedOutput();
    ~ThreadedOutput() override;
    void play(const WaveFile::Pcm& sound) override;
    Counts counts() const override;

private:
    std::shared_ptr<SinkPlayer::Tally> m_tally;
    QThread* m_thread;
    SinkPlayer* m_player;
};
