#include "vbfont.h"

#include <QDirIterator>
#include <QFontDatabase>

void FontCatalog::registerBundledFonts() {
    static bool done = false;
    if (done)
        return;
    done = true;
    QDirIterator it(QStringLiteral(":/fonts"), {QStringLiteral("*.ttf")});
    while (it.hasNext())
        QFontDatabase::addApplicationFont(it.next());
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
    q.setPointSizeF(double(f.size));
    q.setBold(f.bold);
    q.setItalic(f.italic);
    q.setStyleStrategy(QFont::PreferAntialias);
    return q;
}
