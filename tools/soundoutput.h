#pragma once

#include <memory>
#include <QString>

class QObject;

// Where the lesson's sounds are played. The player lives in a module of its own
// (libnorvela-sound.so), loaded by the first sound: the multimedia libraries it needs are read by
// a run that plays a sound, when it plays it, and never at start-up.
class SoundOutput {
public:
    SoundOutput() = default;
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;
    virtual ~SoundOutput() = default;

    // Plays the wave file and returns at once; a request does not cut off the one before.
    virtual void play(const QString& path) = 0;

    // Loads the module and opens the device through it, for the window that owns the device;
    // nullptr when the module cannot be found or loaded, and then nothing is played.
    static std::unique_ptr<SoundOutput> open(QObject* owner);
    // The module's entry point: `SoundOutput* norvela_open_sound_output(QObject* owner)`.
    static constexpr const char* EntryPoint = "norvela_open_sound_output";
};
