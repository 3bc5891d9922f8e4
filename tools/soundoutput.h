#pragma once

#include <memory>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// What the program and the module must agree on: this class's layout and the Qt they are built
// with. The number goes up with any change to SoundOutput or to what crosses between them.
#define NORVELA_SOUND_INTERFACE                                                                    \
    "norvela-sound/1 Qt/" QT_STRINGIFY(QT_VERSION_MAJOR) "." QT_STRINGIFY(QT_VERSION_MINOR)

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
    // The same from the given folders, in order. A module built for another interface (an older
    // installation, say) is passed over: calling into it could crash.
    static std::unique_ptr<SoundOutput> openFrom(const QStringList& folders, QObject* owner);
    // Where open() looks: beside the program, one level up (tests and benchmarks), then where an
    // installation puts it, found from the program's own folder.
    static QStringList moduleFolders();

    // The module's entry points: `const char* norvela_sound_interface()` names the interface it
    // was built for (NORVELA_SOUND_INTERFACE); `SoundOutput* norvela_open_sound_output(QObject*)`
    // opens the device.
    static constexpr const char* InterfaceEntryPoint = "norvela_sound_interface";
    static constexpr const char* EntryPoint = "norvela_open_sound_output";
};
