#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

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
    // The fonts the program ships, as resource paths.
    static QStringList bundledFonts();
    // Those the system does not already have byte for byte. Asks fontconfig only, so it may run on
    // another thread before the application object exists.
    static QStringList bundledFontsToRegister();
    // Registers those fonts with the application and makes the window's font its default (so that
    // a control made before it is given its font is laid out in a font the lesson uses anyway).
    // Only the first call acts.
    static void installFonts();
    static void installFonts(const QStringList& resources);
    // The family that stands in for a lesson font name (matched without regard to case).
    static QString familyFor(const QString& name);
    static QFont qfont(const VbFont& font);
};
