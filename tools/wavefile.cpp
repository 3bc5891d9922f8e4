#include "wavefile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>

namespace {
bool isBareName(const QString& name) {
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

QString readableFileIn(const QDir& dir, const QString& name) {
    const QFileInfo info(dir.filePath(name));
    return info.isFile() && info.isReadable() ? info.absoluteFilePath() : QString();
}

bool fitsThePlayer(const struct stat& info) {
    return S_ISREG(info.st_mode) && info.st_size <= WaveFile::MaxFileSize;
}

// Closes the descriptor on every way out.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// The whole file, when it is a regular file no bigger than the player takes. The type and size
// are looked at before the file is opened (a FIFO would wait for a writer, a device never ends),
// and again on the open descriptor, in case the name was swapped in between.
std::optional<QByteArray> readSmallRegularFile(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::stat(name.constData(), &info) != 0 || !fitsThePlayer(info))
        return std::nullopt;
    const Descriptor fd(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0 || !fitsThePlayer(info))
        return std::nullopt;
    QByteArray bytes(qsizetype(info.st_size), Qt::Uninitialized);
    qsizetype got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd.get(), bytes.data() + got, size_t(bytes.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break; // shrunk since: what is there is judged as it is
        got += n;
    }
    bytes.truncate(got);
    return bytes;
}

// A little-endian field of `width` bytes at `at`, which the caller knows are there. Read byte by
// byte, which also spares GCC's array-bounds check a false alarm about the empty QByteArray.
quint32 littleEndian(const QByteArray& bytes, qint64 at, int width) {
    quint32 value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | uchar(bytes.constData()[at + i]);
    return value;
}

quint16 le16(const QByteArray& bytes, qint64 at) {
    return quint16(littleEndian(bytes, at, 2));
}

quint32 le32(const QByteArray& bytes, qint64 at) {
    return littleEndian(bytes, at, 4);
}

// Whether the four bytes at `at` (which the caller knows are there) are the chunk identifier.
bool isChunk(const QByteArray& bytes, qint64 at, const char (&id)[5]) {
    return std::memcmp(bytes.constData() + at, id, 4) == 0;
}

struct Format {
    int channels;
    int bitsPerSample;
    int sampleRate;
    int blockAlign;
};

std::optional<Format> readFormat(const QByteArray& bytes, qint64 at, quint32 size) {
    constexpr quint16 pcmTag = 1;
    if (size < 16 || le16(bytes, at) != pcmTag)
        return std::nullopt;
    const quint16 channels = le16(bytes, at + 2);
    const quint32 rate = le32(bytes, at + 4);
    const quint32 byteRate = le32(bytes, at + 8);
    const quint16 blockAlign = le16(bytes, at + 12);
    const quint16 bits = le16(bytes, at + 14);
    if (channels < 1 || channels > 2 || (bits != 8 && bits != 16))
        return std::nullopt;
    if (rate < quint32(WaveFile::MinSampleRate) || rate > quint32(WaveFile::MaxSampleRate))
        return std::nullopt;
    if (blockAlign != channels * bits / 8 || byteRate != rate * blockAlign)
        return std::nullopt;
    return Format{channels, bits, int(rate), blockAlign};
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

std::optional<WaveFile::Pcm> WaveFile::read(const QString& path) {
    const std::optional<QByteArray> bytes = readSmallRegularFile(path);
    return bytes ? parse(*bytes) : std::nullopt;
}

std::optional<WaveFile::Pcm> WaveFile::parse(const QByteArray& bytes) {
    constexpr qint64 riffHeader = 12;
    constexpr qint64 chunkHeader = 8;
    if (bytes.size() < riffHeader || !isChunk(bytes, 0, "RIFF") || !isChunk(bytes, 8, "WAVE"))
        return std::nullopt;
    const qint64 end = bytes.size();
    if (qint64(le32(bytes, 4)) + 8 != end)
        return std::nullopt;

    std::optional<Format> format;
    qint64 dataAt = -1;
    quint32 dataSize = 0;
    // The walk goes by chunks, a bounded number of them, each one read in one step.
    qint64 at = riffHeader;
    for (int chunks = 0; at < end; ++chunks) {
        if (chunks == MaxChunks || end - at < chunkHeader)
            return std::nullopt;
        const quint32 size = le32(bytes, at + 4);
        const qint64 body = at + chunkHeader;
        if (qint64(size) > end - body)
            return std::nullopt;
        if (isChunk(bytes, at, "fmt ")) {
            if (format || dataAt >= 0)
                return std::nullopt;
            format = readFormat(bytes, body, size);
            if (!format)
                return std::nullopt;
        } else if (isChunk(bytes, at, "data")) {
            if (!format || dataAt >= 0)
                return std::nullopt;
            dataAt = body;
            dataSize = size;
        }
        // Chunks are padded to an even length; writers often leave out the last chunk's pad.
        at = std::min(body + size + (size & 1), end);
    }
    if (!format || dataAt < 0 || dataSize == 0 || dataSize % quint32(format->blockAlign) != 0)
        return std::nullopt;
    return Pcm{format->channels, format->bitsPerSample, format->sampleRate,
               bytes.mid(dataAt, dataSize)};
}
