// Icons drawn from SVG on demand: nothing is read until a size is asked for, each size and mode
// is drawn once, a disabled icon is greyed by the style.
#include "artwork.h"
#include "svgiconengine.h"
#include "testsupport.h"

#include <QApplication>
#include <QImage>
#include <QtTest>

class TestSvgIconEngine : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs this once before every other slot, so the screen set up by TestSupport holds for
    // each icon drawn below.
    void initTestCase() { TestSupport::pinScreen(); }

    void drawsEachSizeOnceAtFirstUse() {
        // The engine is handed to QIcon, which takes ownership of it; the raw pointer stays usable
        // for renderedCount while the icon lives.
        auto* engine =
            new SvgIconEngine(QStringLiteral(":/icons/arrow_right.svg"), {{16, 16}, {24, 24}});
        const QIcon icon(engine);
        QVERIFY(!icon.isNull());
        // Wrapping the engine in an icon draws nothing. The count is still one after the two
        // pixmap calls further down, so availableSizes did not draw either.
        QCOMPARE(engine->renderedCount(), 0);
        QCOMPARE(icon.availableSizes(), QList<QSize>({{16, 16}, {24, 24}}));

        const QImage normal = icon.pixmap(QSize(24, 24), 1.0).toImage();
        QCOMPARE(normal.size(), QSize(24, 24));
        // The second request at the same size and ratio must come from the cache, which is why the
        // count stays at one.
        icon.pixmap(QSize(24, 24), 1.0);
        QCOMPARE(engine->renderedCount(), 1);
        // 48 by 48 is not among the declared sizes, yet it is drawn at that size and raises the
        // count to two.
        QCOMPARE(icon.pixmap(QSize(48, 48), 1.0).size(), QSize(48, 48));
        QCOMPARE(engine->renderedCount(), 2);

        // Something is drawn, and the disabled form differs from it.
        int opaque = 0;
        // Counts the pixels with any alpha. More than 20 of the 576 at 24 by 24 shows that the SVG
        // was painted and not left transparent.
        for (int y = 0; y < normal.height(); ++y)
            for (int x = 0; x < normal.width(); ++x)
                opaque += qAlpha(normal.pixel(x, y)) > 0;
        QVERIFY(opaque > 20);
        // The disabled form must keep the normal form's size and differ in at least one pixel.
        const QImage disabled = icon.pixmap(QSize(24, 24), 1.0, QIcon::Disabled).toImage();
        QCOMPARE(disabled.size(), normal.size());
        QVERIFY(disabled != normal);
    }

    void missingFileIsANullIcon() {
        const QIcon icon(new SvgIconEngine(QStringLiteral(":/icons/none.svg"), {{16, 16}}));
        QVERIFY(icon.isNull());
        QVERIFY(icon.pixmap(16, 16).isNull());
    }

    void highDensityScreensGetSharpPixels() {
        const QIcon icon = Artwork::arrowLeft();
        const QPixmap pix = icon.pixmap(QSize(24, 24), 2.0);
        QCOMPARE(pix.size(), QSize(48, 48));
        QCOMPARE(pix.devicePixelRatio(), 2.0);
    }

    void sharedIconsAreTheSameObject() {
        QCOMPARE(Artwork::arrowRight().cacheKey(), Artwork::arrowRight().cacheKey());
        QCOMPARE(Artwork::handCursor().pixmap().size(), QSize(32, 32));
        QCOMPARE(Artwork::handCursor().hotSpot(), QPoint(12, 1));
    }
};

QTEST_MAIN(TestSvgIconEngine)
#include "tst_svgiconengine.moc"
