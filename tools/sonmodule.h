#pragma once

#include <QString>

// The program's code module: the wave file to play next and the routine that plays it.
class SonModule {
public:
    // A bare file name ("Bravo.wav"), set by the caller just before JouerSon().
    static QString FichierSon;
    // Plays FichierSon and returns at once; the first call opens the sound device.
    static void JouerSon();
};
