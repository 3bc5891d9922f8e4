#include "wavefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace {
bool isBareName(const QString& name) {
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

quint32 littleEndian32(const QByteArray& bytes, int at) {
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

// Walks the chunks after the RIFF header to the "data" chunk; whether all its bytes are there.
bool dataChunkIsWhole(QFile& file) {
    qint64 at = 12;
    while (at + 8 <= file.size()) {
        if (!file.seek(at))
            return false;
        const QByteArray chunk = file.read(8);
        if (chunk.size() != 8)
            return false;
        const qint64 size = littleEndian32(chunk, 4);
        if (chunk.startsWith("data"))
            return at + 8 + size <= file.size();
        // Chunks are padded to an even length.
        at += 8 + size + (size & 1);
    }
    return false;
}

QString readableFileIn(const QDir& dir, const QString& name) {
    const QFileInfo info(dir.filePath(name));
    return info.isFile() && info.isReadable() ? info.absoluteFilePath() : QString();
}
} // namespace

QString WaveFile::locate(const QString& bareName) {
    if (!isBareName(bareName))
        return {};
    const QString here = readableFileIn(QDir::current(), bareName);
    if (!here.isEmpty())
        return here;
    // Before the application object exists there is no program directory to ask for.
    if (!QCoreApplication::instance())
        return {};
    const QDir program(QCoreApplication::applicationDirPath());
    const QString beside = readableFileIn(program, bareName);
    if (!beside.isEmpty())
        return beside;
    // An installed program keeps its data apart: <prefix>/bin and <prefix>/share/norvela-seance2.
    return readableFileIn(QDir(program.filePath(QStringLiteral("../share/norvela-seance2"))),
                          bareName);
}

bool WaveFile::looksLikeWave(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The RIFF header, the "fmt " chunk header and the PCM format block: 36 bytes at least.
    constexpr qint64 minimumHeader = 36;
    const QByteArray head = file.read(minimumHeader);
    if (head.size() != minimumHeader || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE")
        return false;
    // The sound device waits for every byte the data chunk announces: a file cut short would keep
    // it loading for ever, and the next sound would hang the program waiting for it.
    return dataChunkIsWhole(file);
}
