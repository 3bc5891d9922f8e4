#include "vbfont.h"

#include "screenmetrics.h"

#include <algorithm>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QResource>

#ifdef LESSON_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#include <utility>
#include <vector>
#endif

namespace {
#ifdef LESSON_HAVE_FONTCONFIG
struct SystemFont {
    QString file;
    std::pair<QString, QString> familyAndStyle;
};

QString fcString(FcPattern* pattern, const char* object) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch || !value)
        return {};
    return QString::fromUtf8(reinterpret_cast<const char*>(value));
}

std::vector<SystemFont> systemFonts() {
    std::vector<SystemFont> fonts;
    FcPattern* any = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_FAMILY, FC_STYLE, nullptr);
    if (FcFontSet* set = FcFontList(nullptr, any, objects)) {
        for (int i = 0; i < set->nfont; ++i) {
            FcPattern* p = set->fonts[i];
            fonts.push_back(
                {fcString(p, FC_FILE), {fcString(p, FC_FAMILY), fcString(p, FC_STYLE)}});
        }
        FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(any);
    return fonts;
}

// A TrueType file starts with its table directory: every table's checksum, offset and length
// ('head' holds the checksum of the whole file). Two files of the same size whose directories are
// the same are the same font, and only a few hundred bytes are read, not the whole file, which on a
// cold disk would slow the start.
qsizetype tableDirectorySize(const QByteArray& font) {
    if (font.size() < 12)
        return -1;
    const auto tables = (uchar(font[4]) << 8) | uchar(font[5]);
    const qsizetype size = 12 + 16 * qsizetype(tables);
    return tables > 0 && size <= font.size() ? size : -1;
}

bool sameFont(const QString& file, const QByteArray& data) {
    const qsizetype directory = tableDirectorySize(data);
    QFile f(file);
    return directory > 0 && f.size() == data.size() && f.open(QIODevice::ReadOnly) &&
           f.read(directory) == data.left(directory);
}

// The system has this very font when one of its files is the same and no other file claims the
// same family and style (which could be chosen instead).
bool systemHasExactly(const std::vector<SystemFont>& fonts, const QString& resource) {
    const QResource r(resource);
    const QByteArray data = r.uncompressedData();
    const QString name = QFileInfo(resource).fileName();
    for (const SystemFont& f : fonts) {
        if (QFileInfo(f.file).fileName() != name || !sameFont(f.file, data))
            continue;
        const auto sameFace = [&f](const SystemFont& o) {
            return o.familyAndStyle == f.familyAndStyle;
        };
        return std::count_if(fonts.begin(), fonts.end(), sameFace) == 1;
    }
    return false;
}
#endif
} // namespace

QStringList FontCatalog::bundledFonts() {
    QStringList fonts;
    QDirIterator it(QStringLiteral(":/fonts"), {QStringLiteral("*.ttf")});
    while (it.hasNext())
        fonts << it.next();
    fonts.sort();
    return fonts;
}

QStringList FontCatalog::bundledFontsToRegister() {
    QStringList missing = bundledFonts();
#ifdef LESSON_HAVE_FONTCONFIG
    if (!FcInit())
        return missing;
    const std::vector<SystemFont> fonts = systemFonts();
    missing.removeIf([&fonts](const QString& r) { return systemHasExactly(fonts, r); });
#endif
    return missing;
}

void FontCatalog::installFonts() {
    installFonts(bundledFontsToRegister());
}

void FontCatalog::installFonts(const QStringList& resources) {
    static bool done = false;
    if (done)
        return;
    done = true;
    for (const QString& r : resources)
        QFontDatabase::addApplicationFont(r);
    QGuiApplication::setFont(qfont(VbFont::windowFont()));
}

QString FontCatalog::familyFor(const QString& name) {
    const QString key = name.trimmed().toLower();
    // Symbol is only used for the ohm sign, which is shown as the Unicode character instead.
    if (key == QLatin1String("times new roman") || key == QLatin1String("symbol"))
        return QStringLiteral("Liberation Serif");
    if (key.isEmpty() || key == QLatin1String("ms sans serif") || key == QLatin1String("system"))
        return QStringLiteral("Liberation Sans");
    return name;
}

QFont FontCatalog::qfont(const VbFont& font) {
    const VbFont f = font.isSet() ? font : VbFont::windowFont();
    QFont q(familyFor(f.name));
    // On a screen smaller than the lesson's design, text shrinks with everything else.
    q.setPointSizeF(double(f.size) * ScreenMetrics::current().drawingScale());
    q.setBold(f.bold);
    q.setItalic(f.italic);
    q.setStyleStrategy(QFont::PreferAntialias);
    return q;
}
