#include "soundwindow.h"

#include "wavefile.h"

#include <memory>
#include <QCoreApplication>

namespace {
std::unique_ptr<SoundWindow>& slot() {
    static std::unique_ptr<SoundWindow> window;
    return window;
}

int openCount = 0;

// The window goes with the application, before the toolkit is torn down.
void unloadAtExit() {
    SoundWindow::unload();
}
} // namespace

SoundWindow& SoundWindow::instance() {
    std::unique_ptr<SoundWindow>& window = slot();
    if (!window) {
        static const bool registered = [] {
            qAddPostRoutine(unloadAtExit);
            return true;
        }();
        Q_UNUSED(registered);
        window.reset(new SoundWindow);
        window->loadStep();
    }
    return *window;
}

SoundWindow* SoundWindow::loaded() {
    return slot().get();
}

void SoundWindow::unload() {
    slot().reset();
}

int SoundWindow::deviceOpenCount() {
    return openCount;
}

SoundWindow::SoundWindow() : m_form(QStringLiteral("SoundWindow"), VbFormStyle::Hidden) {
    m_form.setCaption(QStringLiteral("Form1"));
    m_form.setIcon(QIcon());
    m_form.setSize(1560, 915);
}

SoundWindow::~SoundWindow() {
    closeDevice();
}

void SoundWindow::loadStep() {
    // Opening the wave-audio device, without a file yet.
    m_output = SoundOutput::open();
    ++openCount;
}

void SoundWindow::closeDevice() {
    m_output.reset();
}

void SoundWindow::play(const QString& fileName) {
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

SoundOutput::Counts SoundWindow::deviceCounts() const {
    return m_output ? m_output->counts() : SoundOutput::Counts{};
}
