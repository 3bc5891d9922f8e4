#pragma once

#include <QString>

// The lesson's two sounds.
enum class Sound { Right, Wrong };

// Plays a sound and returns at once; the first request opens the sound device.
class SoundPlayer {
public:
    static void play(Sound sound);
    // Plays a wave file named as it is found in the current folder ("Bravo.wav").
    static void playFile(const QString& fileName);
    // The wave file each sound plays.
    static QString fileOf(Sound sound);
    // The file last asked for, "" before any.
    static const QString& lastFile() { return s_lastFile; }
    static void forgetLastFile() { s_lastFile.clear(); }

private:
    static QString s_lastFile;
};
