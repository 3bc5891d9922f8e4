#pragma once

#include <QHash>
#include <QString>

// A small INI file as teachers write them: "[section]" lines, "key = value" lines, comments
// starting with '#' or ';'. Values are taken literally (a secret may hold any character).
class CredentialFile {
public:
    // Who besides the owner may touch a file.
    enum class Exposure { Private, ReadableByAll, WritableByAll, Missing };

    static Exposure exposure(const QString& path);
    // Keys as "section/key" in lower case ("lrs/adresse"); keys before any section have no prefix.
    // False when the file cannot be read.
    static bool read(const QString& path, QHash<QString, QString>& values);
    static QHash<QString, QString> parse(const QByteArray& text);
};
