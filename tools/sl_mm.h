#pragma once

#include "soundoutput.h"
#include "vbform.h"

#include <memory>
#include <QString>

// The hidden window that owns the sound device (its control MMC1). It is created by the first play
// request, which opens the device, and stays loaded and hidden for the rest of the run.
class SL_MM {
public:
    // The loaded window, loading it first (which opens the device).
    static SL_MM& instance();
    // The loaded window, or nullptr.
    static SL_MM* loaded();
    // Closes the device and destroys the window; the next request loads it again.
    static void unload();
    // How many times the device has been opened in this run.
    static int deviceOpenCount();

    SL_MM(const SL_MM&) = delete;
    SL_MM& operator=(const SL_MM&) = delete;
    ~SL_MM();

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
    SL_MM();
    void loadStep();
    void closeDevice();

    VbForm m_form;
    // The device; none when the sound module could not be loaded.
    std::unique_ptr<SoundOutput> m_output;
    int m_requests = 0;
    int m_accepted = 0;
};
