#include "sinkplayer.h"

#include <algorithm>
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>
#include <QThread>

namespace {
QAudioFormat formatOf(const WaveFile::Pcm& sound) {
    QAudioFormat format;
    format.setSampleRate(sound.sampleRate);
    format.setChannelCount(sound.channels);
    format.setSampleFormat(sound.bitsPerSample == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
    return format;
}
} // namespace

SinkPlayer::SinkPlayer(std::shared_ptr<Tally> tally) : m_tally(std::move(tally)) {}

SinkPlayer::~SinkPlayer() {
    shutDown();
}

void SinkPlayer::play(const WaveFile::Pcm& sound) {
    --m_tally->waiting;
    // Deleting a sink runs the audio thread's pending events, which may bring a request in here
    // after the end was asked for.
    if (m_closing) {
        ++m_tally->dropped;
        return;
    }
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    const QAudioFormat format = formatOf(sound);
    if (device.isNull() || !device.isFormatSupported(format)) {
        ++m_tally->dropped;
        return;
    }
    while (m_voices.size() >= MaxVoices)
        retire(m_voices.front().sink);

    auto* source = new QBuffer;
    source->setData(sound.frames);
    source->open(QIODevice::ReadOnly);
    auto* sink = new QAudioSink(device, format);
    m_voices.push_back({sink, source});
    connect(sink, &QAudioSink::stateChanged, this, [this, sink] { stateChanged(sink); });
    sink->start(source);
    if (sink->error() != QAudio::NoError || sink->state() == QAudio::StoppedState) {
        ++m_tally->dropped;
        retire(sink);
        return;
    }
    ++m_tally->started;
}

void SinkPlayer::stateChanged(QAudioSink* sink) {
    const auto voice = std::find_if(m_voices.begin(), m_voices.end(),
                                    [sink](const Voice& v) { return v.sink == sink; });
    if (voice == m_voices.end())
        return;
    // A sink goes idle when it has nothing left to play, and stops on an error of the device.
    if (sink->state() == QAudio::IdleState && voice->source->atEnd()) {
        ++m_tally->finished;
        retire(sink);
    } else if (sink->state() == QAudio::StoppedState && sink->error() != QAudio::NoError) {
        retire(sink);
    }
}

void SinkPlayer::retire(QAudioSink* sink) {
    const auto voice = std::find_if(m_voices.begin(), m_voices.end(),
                                    [sink](const Voice& v) { return v.sink == sink; });
    if (voice == m_voices.end())
        return;
    m_retired.push_back(*voice);
    m_voices.erase(voice);
    sink->disconnect(this);
    sink->stop();
    // Deleted from the event loop, not from inside the sink's own signal.
    QMetaObject::invokeMethod(this, &SinkPlayer::reap, Qt::QueuedConnection);
}

void SinkPlayer::reap() {
    // Taken out of the list first: deleting a sink runs pending events that may come back here.
    std::vector<Voice> gone;
    gone.swap(m_retired);
    for (const Voice& voice : gone) {
        delete voice.sink;
        delete voice.source;
    }
}

void SinkPlayer::shutDown() {
    m_closing = true;
    while (!m_voices.empty())
        retire(m_voices.front().sink);
    while (!m_retired.empty())
        reap();
    if (thread() == QThread::currentThread())
        thread()->quit();
}
