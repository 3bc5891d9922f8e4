#pragma once

#include "wavefile.h"

#include <memory>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// What the program and the module must agree on: this class's layout and the Qt they are built
// with. The number goes up with any change to SoundOutput or to what crosses between them.
#define NORVELA_SOUND_INTERFACE                                                                    \
    "norvela-sound/2 Qt/" QT_STRINGIFY(QT_VERSION_MAJOR) "." QT_STRINGIFY(QT_VERSION_MINOR)

// Where the lesson's sounds are played. The player lives in a module of its own
// (libnorvela-sound.so), loaded by the first sound: the multimedia libraries it needs are read by
// a run that plays a sound, when it plays it, and never at start-up.
//
// The player plays on an audio thread of its own. The thread that asks for a sound only leaves the
// request there and never waits on the audio system, which may be slow, absent or stuck: a sound
// that cannot start is dropped.
class SoundOutput {
public:
    // What became of the sounds asked for, as the audio thread has seen it so far.
    struct Counts {
        int requests = 0; // sounds asked for
        int dropped = 0;  // could not start: no device, refused, or the audio thread was behind
        int started = 0;  // the device took them and began to play
        int finished = 0; // played to their end
    };

    SoundOutput() = default;
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;
    // Stops the sounds and the audio thread, waiting for it a bounded time only (see StopWaitMs).
    virtual ~SoundOutput() = default;

    // Plays the sound and returns at once; a request does not cut off the one before.
    virtual void play(const WaveFile::Pcm& sound) = 0;
    virtual Counts counts() const = 0;

    // How long the end of the player waits for its audio thread; a thread still stuck in the audio
    // system after that is left behind. Once a player has ended, the process ends (with its own
    // exit status) without the audio libraries' exit-time teardown, which could wait for that
    // thread for ever or race with the library's own thread.
    static constexpr int StopWaitMs = 1000;

    // Loads the module and opens the device through it; nullptr when the module cannot be found or
    // loaded, and then nothing is played.
    static std::unique_ptr<SoundOutput> open();
    // The same from the given folders, in order. A module built for another interface (an older
    // installation, say) is passed over: calling into it could crash.
    static std::unique_ptr<SoundOutput> openFrom(const QStringList& folders);
    // Where open() looks: beside the program, one level up (tests and benchmarks), then where an
    // installation puts it, found from the program's own folder.
    static QStringList moduleFolders();

    // The module's entry points: `const char* norvela_sound_interface()` names the interface it
    // was built for (NORVELA_SOUND_INTERFACE); `SoundOutput* norvela_open_sound_output()` opens
    // the device.
    static constexpr const char* InterfaceEntryPoint = "norvela_sound_interface";
    static constexpr const char* EntryPoint = "norvela_open_sound_output";
};
