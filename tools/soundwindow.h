#pragma once

#include "soundoutput.h"
#include "vbform.h"

#include <memory>
#include <QString>

// The hidden window that owns the sound device. It is created by the first play
// request, which opens the device, and stays loaded and hidden for the rest of the run.
class SoundWindow {
public:
    // The loaded window, loading it first (which opens the device).
    static SoundWindow& instance();
    // The loaded window, or nullptr.
    static SoundWindow* loaded();
    // Closes the device and destroys the window; the next request loads it again.
    static void unload();
    // How many times the device has been opened in this run.
    static int deviceOpenCount();

    SoundWindow(const SoundWindow&) = delete;
    SoundWindow& operator=(const SoundWindow&) = delete;
    ~SoundWindow();

    // Names the sound and plays it without waiting. Anything that cannot be played (no such file,
    // not a wave file the player accepts, no device) plays nothing and says nothing.
    void play(const QString& fileName);

    const VbForm& form() const { return m_form; }
    // Play requests received, and how many of them named a sound the player accepts and were
    // handed to the device.
    int requestCount() const { return m_requests; }
    int acceptedCount() const { return m_accepted; }
    // What the device made of the sounds handed to it (none when it could not be opened).
    SoundOutput::Counts deviceCounts() const;

private:
    SoundWindow();
    void loadStep();
    void closeDevice();

    VbForm m_form;
    // The device; none when the sound module could not be loaded.
    std::unique_ptr<SoundOutput> m_output;
    int m_requests = 0;
    int m_accepted = 0;
};
