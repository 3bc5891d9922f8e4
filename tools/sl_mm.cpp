#include "sl_mm.h"

#include "wavefile.h"

#include <memory>
#include <QCoreApplication>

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
    // Opening the wave-audio device, without a file yet.
    m_output = SoundOutput::open();
    ++openCount;
}

void SL_MM::closeDevice() {
    m_output.reset();
}

void SL_MM::play(const QString& fileName) {
    ++m_requests;
    if (!m_output)
        return;
    // At most a few MiB of a regular file are read here; the device gets vetted PCM in memory.
    const QString path = WaveFile::locate(fileName);
    const std::optional<WaveFile::Pcm> sound = path.isEmpty() ? std::nullopt : WaveFile::read(path);
    if (!sound)
        return;
    m_output->play(*sound);
    ++m_accepted;
}

SoundOutput::Counts SL_MM::deviceCounts() const {
    return m_output ? m_output->counts() : SoundOutput::Counts{};
}
