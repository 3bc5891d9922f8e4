/*
 * Looks for the sound module in each folder in turn and opens the device through the first one
 * built for this program's interface. A library missing the interface entry point, or naming
 * another interface, is unloaded and the next folder is tried.
 */
#include "soundoutput.h"

#include <cstring>
#include <QCoreApplication>
#include <QLibrary>

#ifndef LESSON_SOUND_MODULE_DIR
#define LESSON_SOUND_MODULE_DIR "../lib/norvela-seance2"
#endif

QStringList SoundOutput::moduleFolders() {
    const QString dir = QCoreApplication::applicationDirPath();
    return {dir, dir + QStringLiteral("/.."), dir + QStringLiteral("/" LESSON_SOUND_MODULE_DIR)};
}

std::unique_ptr<SoundOutput> SoundOutput::open() {
    return openFrom(moduleFolders());
}

std::unique_ptr<SoundOutput> SoundOutput::openFrom(const QStringList& folders) {
    using BuiltFor = const char* (*)();
    using Open = SoundOutput* (*)();
    for (const QString& folder : folders) {
        QLibrary module(folder + QStringLiteral("/libnorvela-sound"));
        const auto builtFor = reinterpret_cast<BuiltFor>(module.resolve(InterfaceEntryPoint));
        if (!builtFor) {
            // resolve loaded the library but found no entry point in it; a folder without the
            // library is passed over quietly.
            if (module.isLoaded()) {
                qWarning("%s: not a sound module of this program", qPrintable(module.fileName()));
                module.unload();
            }
            continue;
        }
        if (std::strcmp(builtFor(), NORVELA_SOUND_INTERFACE) != 0) {
            qWarning("%s is built for %s, not %s: not used", qPrintable(module.fileName()),
                     builtFor(), NORVELA_SOUND_INTERFACE);
            module.unload();
            continue;
        }
        // The module stays loaded for the rest of the run: its objects may outlive this call.
        if (const auto open = reinterpret_cast<Open>(module.resolve(EntryPoint)))
            return std::unique_ptr<SoundOutput>(open());
    }
    // No folder gave a module that opened the device.
    return nullptr;
}
