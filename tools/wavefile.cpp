#include "wavefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
bool isBareName(const QString& name) {
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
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
    return head.size() == minimumHeader && head.startsWith("RIFF") && head.mid(8, 4) == "WAVE";
}
