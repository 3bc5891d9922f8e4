#include "soundoutput.h"

#include <QCoreApplication>
#include <QLibrary>

#ifndef LESSON_SOUND_MODULE_DIR
#define LESSON_SOUND_MODULE_DIR "../lib/norvela-seance2"
#endif

std::unique_ptr<SoundOutput> SoundOutput::open(QObject* owner) {
    using Open = SoundOutput* (*)(QObject*);
    // Beside the program in a build folder (one level up for the tests and benchmarks), else where
    // an installation puts it, found from the program's own folder.
    const QString dir = QCoreApplication::applicationDirPath();
    for (const QString& folder :
         {dir, dir + QStringLiteral("/.."), dir + QStringLiteral("/" LESSON_SOUND_MODULE_DIR)}) {
        QLibrary module(folder + QStringLiteral("/libnorvela-sound"));
        // The module stays loaded for the rest of the run: its objects may outlive this call.
        if (const auto open = reinterpret_cast<Open>(module.resolve(EntryPoint)))
            return std::unique_ptr<SoundOutput>(open(owner));
    }
    return nullptr;
}
