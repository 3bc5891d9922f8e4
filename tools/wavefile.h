#pragma once

#include <optional>
#include <QByteArray>
#include <QString>

// Finding the lesson's wave files and reading them into memory, vetted, before anything of them
// reaches the sound device. What the player accepts:
//   - a RIFF/WAVE file of at most MaxFileSize bytes, refused by its size before it is opened;
//   - a regular file (a link to one is followed): no directory, FIFO or device; opening never
//     waits, and no more than the file's size is read;
//   - one "fmt " chunk of plain PCM (format tag 1): 1 or 2 channels, 8 bits (unsigned) or 16 bits
//     (signed, little-endian), 8000 to 192000 frames a second, and a block align and byte rate that
//     agree with these;
//   - one non-empty "data" chunk after it, of whole frames, every byte present;
//   - chunks that tile the RIFF body exactly to the size its header gives (the last chunk's pad
//     byte may be missing), at most MaxChunks of them.
// Anything else is refused as a whole: the lesson's own files are 16-bit mono PCM at 22050 Hz.
class WaveFile {
public:
    static constexpr qint64 MaxFileSize = 4 * 1024 * 1024;
    static constexpr int MaxChunks = 64;
    static constexpr int MinSampleRate = 8000;
    static constexpr int MaxSampleRate = 192000;

    // A vetted sound: PCM frames in memory and how to play them.
    struct Pcm {
        int channels = 0;
        int bitsPerSample = 0; // 8: unsigned; 16: signed little-endian
        int sampleRate = 0;
        QByteArray frames;
    };

    // The readable file a bare name ("Bravo.wav") stands for: in the current directory, else beside
    // the program (a program started from a menu does not run in its own directory). Empty when
    // there is none, and for anything that is not a bare name: only our own names come here.
    static QString locate(const QString& bareName);

    // The sound of the file at `path`, or nothing when the file is not one the player accepts.
    static std::optional<Pcm> read(const QString& path);

    // The sound held in a whole file's bytes, or nothing.
    static std::optional<Pcm> parse(const QByteArray& bytes);
};
