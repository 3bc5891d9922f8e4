/*
 * Reads a small INI file into a flat hash and reports who besides the owner may touch the file.
 */
#include "credentialfile.h"

#include <QFile>

#include <sys/stat.h>

CredentialFile::Exposure CredentialFile::exposure(const QString& path) {
    struct stat st {};
    // Any stat failure counts as Missing, not only a file that does not exist.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return Exposure::Missing;
    // Checked first, so a file that others may both read and write reports WritableByAll.
    if (st.st_mode & S_IWOTH)
        return Exposure::WritableByAll;
    if (st.st_mode & S_IROTH)
        return Exposure::ReadableByAll;
    return Exposure::Private;
}

bool CredentialFile::read(const QString& path, QHash<QString, QString>& values) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    values = parse(file.readAll());
    return true;
}

QHash<QString, QString> CredentialFile::parse(const QByteArray& text) {
    QHash<QString, QString> values;
    QString section;
    const QStringList lines = QString::fromUtf8(text).split(QLatin1Char('\n'));
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) ||
            line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            section = line.mid(1, line.size() - 2).trimmed().toLower();
            continue;
        }
        const int equals = line.indexOf(QLatin1Char('='));
        // Skips lines with no '=' (index -1) and lines whose key is empty (index 0).
        if (equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed().toLower();
        const QString name = section.isEmpty() ? key : section + QLatin1Char('/') + key;
        // The split is at the first '=', so a value may hold further '=' characters. A later
        // duplicate key replaces the earlier one. For example, "[LRS]" followed by "Adresse = x"
        // gives the key "lrs/adresse".
        values.insert(name, line.mid(equals + 1).trimmed());
    }
    return values;
}
