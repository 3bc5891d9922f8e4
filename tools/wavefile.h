#pragma once

#include <QString>

// Finding and vetting the lesson's wave files before they reach the sound device.
class WaveFile {
public:
    // The readable file a bare name ("Bravo.wav") stands for: in the current directory, else beside
    // the program (a program started from a menu does not run in its own directory). Empty when
    // there is none, and for anything that is not a bare name: only our own names come here.
    static QString locate(const QString& bareName);

    // Whether the file starts as a RIFF/WAVE file does and holds all the sound data it announces;
    // an empty, truncated or foreign file does not.
    static bool looksLikeWave(const QString& path);
};
