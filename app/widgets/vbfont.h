#pragma once

#include <QFont>
#include <QString>

// A font as the lesson names it: family, size in points, bold, italic. An empty name stands for the
// window's font ("MS Sans Serif" 8.25 pt).
struct VbFont {
    QString name;
    float size = 8.25f;
    bool bold = false;
    bool italic = false;

    static VbFont windowFont() { return {QStringLiteral("MS Sans Serif"), 8.25f, false, false}; }
    bool isSet() const { return !name.isEmpty(); }
    bool operator==(const VbFont& o) const {
        return name.compare(o.name, Qt::CaseInsensitive) == 0 && size == o.size && bold == o.bold &&
               italic == o.italic;
    }
};

// Maps the lesson's font names onto the free fonts the program ships, so the look does not depend
// on what a machine has installed.
class FontCatalog {
public:
    // Registers the bundled fonts with the application; safe to call more than once.
    static void registerBundledFonts();
    // The family that stands in for a lesson font name (matched without regard to case).
    static QString familyFor(const QString& name);
    static QFont qfont(const VbFont& font);
};
