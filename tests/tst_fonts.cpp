// Which bundled fonts are registered: only those the system does not already have as the very
// same font, under a family and style no other file claims. The system here is a font folder of the
// test's own, given to fontconfig before it starts.
#include "vbfont.h"

#include <QDir>
#include <QFile>
#include <QResource>
#include <QTemporaryDir>
#include <QtTest>

namespace {
QTemporaryDir& fontRoot() {
    static QTemporaryDir dir;
    return dir;
}

QByteArray bundled(const QString& name) {
    const QResource r(QStringLiteral(":/fonts/") + name);
    return r.uncompressedData();
}

void write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}
} // namespace

class TestFonts : public QObject {
    Q_OBJECT

public:
    // Before the application, so before fontconfig reads its configuration.
    static void initMain() {
        const QString root = fontRoot().path();
        // The same font as the bundled one.
        write(root + QStringLiteral("/a/LiberationSans-Regular.ttf"),
              bundled(QStringLiteral("LiberationSans-Regular.ttf")));
        // Another version: one table's checksum differs.
        QByteArray other = bundled(QStringLiteral("LiberationSans-Bold.ttf"));
        other[12 + 4] = char(other[12 + 4] ^ 0x5a);
        write(root + QStringLiteral("/a/LiberationSans-Bold.ttf"), other);
        // The same font twice, in two folders: either could be chosen.
        const QByteArray serif = bundled(QStringLiteral("LiberationSerif-Regular.ttf"));
        write(root + QStringLiteral("/a/LiberationSerif-Regular.ttf"), serif);
        write(root + QStringLiteral("/b/LiberationSerif-Regular.ttf"), serif);
        write(root + QStringLiteral("/fonts.conf"),
              QStringLiteral("<?xml version=\"1.0\"?>\n<fontconfig><dir>%1/a</dir><dir>%1/b</dir>"
                             "<cachedir>%1/cache</cachedir></fontconfig>\n")
                  .arg(root)
                  .toUtf8());
        qputenv("FONTCONFIG_FILE", (root + QStringLiteral("/fonts.conf")).toLocal8Bit());
    }

private slots:
    void onlyFontsTheSystemLacksAreRegistered() {
        const QStringList all = FontCatalog::bundledFonts();
        QCOMPARE(all.size(), 8);
        const QStringList registered = FontCatalog::bundledFontsToRegister();
#ifdef LESSON_HAVE_FONTCONFIG
        QStringList expected = all;
        expected.removeAll(QStringLiteral(":/fonts/LiberationSans-Regular.ttf"));
        QCOMPARE(registered, expected);
#else
        QCOMPARE(registered, all);
#endif
    }

    void theLessonFontsAreThereEitherWay() {
        FontCatalog::installFonts();
        for (const char* name : {"MS Sans Serif", "Times New Roman"}) {
            for (const bool bold : {false, true}) {
                const QFont f = FontCatalog::qfont({QLatin1String(name), 12.0f, bold, false});
                QCOMPARE(QFontInfo(f).family(), FontCatalog::familyFor(QLatin1String(name)));
                QCOMPARE(QFontInfo(f).bold(), bold);
            }
        }
    }
};

QTEST_MAIN(TestFonts)
#include "tst_fonts.moc"
