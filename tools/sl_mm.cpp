#include "sl_mm.h"

#include "wavefile.h"

#include <memory>
#include <QAudioDevice>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace {
std::unique_ptr<SL_MM>& slot() {
    static std::unique_ptr<SL_MM> window;
    return window;
}

int openCount = 0;

// The window goes with the application, before the toolkit is torn down.
void unloadAtExit() {
    SL_MM::unload();
}
} // namespace

SL_MM& SL_MM::instance() {
    std::unique_ptr<SL_MM>& window = slot();
    if (!window) {
        static const bool registered = [] {
            qAddPostRoutine(unloadAtExit);
            return true;
        }();
        Q_UNUSED(registered);
        window.reset(new SL_MM);
        window->loadStep();
    }
    return *window;
}

SL_MM* SL_MM::loaded() {
    return slot().get();
}

void SL_MM::unload() {
    slot().reset();
}

int SL_MM::deviceOpenCount() {
    return openCount;
}

SL_MM::SL_MM() : m_form(QStringLiteral("SL_MM"), VbFormStyle::Hidden) {
    m_form.setCaption(QStringLiteral("Form1"));
    m_form.setIcon(QIcon());
    m_form.setSize(1560, 915);
}

SL_MM::~SL_MM() {
    closeDevice();
}

void SL_MM::loadStep() {
    // Opening the wave-audio device, without a file yet. Nothing waits for a sound to end, so no
    // completion notice is wired.
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    for (QSoundEffect*& effect : m_effects)
        effect = new QSoundEffect(output, m_form.widget());
    ++openCount;
}

void SL_MM::closeDevice() {
    for (QSoundEffect*& effect : m_effects) {
        if (effect)
            effect->stop();
        delete effect;
        effect = nullptr;
    }
}

void SL_MM::play(const QString& fileName) {
    ++m_requests;
    const QString path = WaveFile::locate(fileName);
    if (path.isEmpty() || !WaveFile::looksLikeWave(path))
        return;
    QSoundEffect* effect = m_effects[m_next];
    m_next = (m_next + 1) % m_effects.size();
    effect->setSource(QUrl::fromLocalFile(path));
    effect->play();
    ++m_started;
}
