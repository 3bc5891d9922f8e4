#pragma once

// Wave files made to measure for the sound tests: a RIFF/WAVE file is a list of chunks, and each
// test spoils exactly the field it is about.

#include <QByteArray>
#include <QtEndian>

namespace WaveBuilder {

inline QByteArray le16(quint16 v) {
    QByteArray b(2, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

inline QByteArray le32(quint32 v) {
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

// A chunk: identifier, size, body and, for an odd size, the pad byte unless `pad` is false.
inline QByteArray chunk(const char* id, const QByteArray& body, bool pad = true) {
    QByteArray c = QByteArray(id, 4) + le32(quint32(body.size())) + body;
    if (pad && (body.size() & 1))
        c += '\0';
    return c;
}

// The "fmt " block; block align and byte rate follow from the other fields unless given.
struct Format {
    quint16 tag = 1;
    quint16 channels = 1;
    quint32 rate = 22050;
    quint16 bits = 16;
    int blockAlign = -1;
    qint64 byteRate = -1;
    QByteArray extra; // bytes after the 16 of the plain block
};

inline QByteArray fmt(const Format& f) {
    const quint16 align =
        f.blockAlign >= 0 ? quint16(f.blockAlign) : quint16(f.channels * ((f.bits + 7) / 8));
    const quint32 byteRate = f.byteRate >= 0 ? quint32(f.byteRate) : f.rate * align;
    return chunk("fmt ", le16(f.tag) + le16(f.channels) + le32(f.rate) + le32(byteRate) +
                             le16(align) + le16(f.bits) + f.extra);
}

// A whole file around the chunks, its RIFF size agreeing with them.
inline QByteArray riff(const QByteArray& chunks) {
    return "RIFF" + le32(quint32(4 + chunks.size())) + "WAVE" + chunks;
}

// A file of one format block and one data chunk of `dataBytes` bytes.
inline QByteArray wave(const Format& f, int dataBytes) {
    QByteArray samples(dataBytes, '\0');
    for (int i = 0; i < dataBytes; ++i)
        samples[i] = char(i * 37);
    return riff(fmt(f) + chunk("data", samples));
}

// The 44-byte header of a well-formed 16-bit mono file whose data chunk fills a file of `size`
// bytes: written alone, with the rest left a hole, it makes a big file that takes no disk.
inline QByteArray headerFilling(qint64 size) {
    return "RIFF" + le32(quint32(size - 8)) + "WAVE" + fmt({}) + "data" + le32(quint32(size - 44));
}

} // namespace WaveBuilder
