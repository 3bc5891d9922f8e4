#include "effectoutput.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

EffectOutput::EffectOutput(QObject* owner) {
    // Opening the wave-audio device, without a file yet. Nothing waits for a sound to end, so no
    // completion notice is wired.
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    for (QSoundEffect*& effect : m_effects)
        effect = new QSoundEffect(output, owner);
}

EffectOutput::~EffectOutput() {
    for (QSoundEffect* effect : m_effects) {
        effect->stop();
        delete effect;
    }
}

void EffectOutput::play(const QString& path) {
    QSoundEffect* effect = m_effects[m_next];
    m_next = (m_next + 1) % m_effects.size();
    effect->setSource(QUrl::fromLocalFile(path));
    effect->play();
}

extern "C" Q_DECL_EXPORT const char* norvela_sound_interface() {
    return NORVELA_SOUND_INTERFACE;
}

extern "C" Q_DECL_EXPORT SoundOutput* norvela_open_sound_output(QObject* owner) {
    return new EffectOutput(owner);
}
