/*
 * Maps each sound to its wave file, records the file name, then hands it to the sound window.
 */
#include "soundplayer.h"

#include "soundwindow.h"

QString SoundPlayer::s_lastFile;

QString SoundPlayer::fileOf(Sound sound) {
    return sound == Sound::Right ? QStringLiteral("Bravo.wav") : QStringLiteral("SonMCM.wav");
}

void SoundPlayer::play(Sound sound) {
    playFile(fileOf(sound));
}

void SoundPlayer::playFile(const QString& fileName) {
    s_lastFile = fileName;
    SoundWindow::instance().play(fileName);
}
