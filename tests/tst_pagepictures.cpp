// Page pictures rendered ahead of need, on a worker thread: the same pixels as a page rendered when
// it is painted, and only the page shown and the pages the buttons lead to keep their pixels.
#include "background.h"
#include "imagelist.h"
#include "testsupport.h"
#include "vbpicture.h"

#include <QPainter>
#include <QResource>
#include <QSemaphore>
#include <QSvgRenderer>
#include <QThread>
#include <QtTest>
#include <thread>

namespace {
// The page as QtSvg draws it, with nothing of the program in between.
QImage reference(int page) {
    QImage img(ImageList::pixelSize(page), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QSvgRenderer renderer(ImageList::resourcePath(page));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    renderer.render(&p, QRectF(img.rect()));
    p.end();
    return img.convertToFormat(QImage::Format_ARGB32);
}

QImage pixelsOf(const VbPicture& picture) {
    return picture.pixmap(1.0).toImage().convertToFormat(QImage::Format_ARGB32);
}

void paintOnce(const VbPicture& picture) {
    QImage target(picture.pixelSize(), QImage::Format_ARGB32_Premultiplied);
    QPainter p(&target);
    picture.paint(p, 0, 0);
}

void finishWorkAhead() {
    Background::waitForAll();
}
} // namespace

class TestPagePictures : public QObject {
    Q_OBJECT

private slots:
    // A page drawn ahead at the screen's ratio is the one painted, though the window's copy of
    // that ratio lost its last digits to single precision (at 2560 x 1440 every page was drawn
    // again on the click, 50 ms each).
    void drawnAheadServesTheWindowsCopyOfTheRatio_data() {
        QTest::addColumn<double>("ratio");
        QTest::newRow("1.87477 (2560 x 1440)") << 122865.0 / 65536.0;
        QTest::newRow("2.81215 (3840 x 2160)") << 184297.0 / 65536.0;
    }
    void drawnAheadServesTheWindowsCopyOfTheRatio() {
        QFETCH(double, ratio);
        const VbPicture page =
            VbPicture::fromSvg(ImageList::resourcePath(4), ImageList::pixelSize(4));
        page.prepare(ratio, Background::Urgency::Soon);
        const double windows = double(float(ratio - 1.0 / 65536.0));
        QVERIFY(!page.pixmap(windows).isNull());
        // What was drawn is kept for either reading: nothing is drawn anew.
        page.prepare(ratio, Background::Urgency::Ahead);
        QVERIFY(!page.isPreparing());
    }

    void initTestCase() { TestSupport::pinScreen(); }

    // Work ahead runs at idle priority. When a page is wanted before that work has run (the
    // machine busy with something else), the page is rendered on the spot, not waited for.
    void pageWantedBeforeItsWorkAheadRanIsRenderedAtOnce() {
        // Every thread for work ahead is held, so the page's rendering ahead cannot start; should
        // the page be waited for all the same, a safety release frees them after a while, which
        // the test then sees.
        QSemaphore go;
        const int threads = QThread::idealThreadCount();
        std::vector<QFuture<int>> held;
        for (int i = 0; i < threads; ++i)
            held.push_back(Background::run(Background::Urgency::Ahead, [&go] {
                go.acquire();
                return 0;
            }));
        QSemaphore shown;
        std::thread safety([&go, &shown, threads] {
            if (!shown.tryAcquire(1, 20000))
                go.release(threads);
        });
        const VbPicture page =
            VbPicture::fromSvg(ImageList::resourcePath(3), ImageList::pixelSize(3));
        page.prepare(1.0, Background::Urgency::Ahead);
        QVERIFY(page.isPreparing());
        const QImage pixels = pixelsOf(page);
        const bool waited = held.front().isFinished();
        shown.release();
        safety.join();
        go.release(threads);
        finishWorkAhead();
        QVERIFY(!waited);
        QVERIFY(!page.isPreparing());
        QCOMPARE(pixels, reference(3));
    }

    void pagesRenderedAheadShowTheSamePixels_data() {
        QTest::addColumn<int>("page");
        for (int n = 1; n <= ImageList::Count; ++n)
            QTest::addRow("page %d", n) << n;
    }
    void pagesRenderedAheadShowTheSamePixels() {
        QFETCH(int, page);
        const VbPicture ahead =
            VbPicture::fromSvg(ImageList::resourcePath(page), ImageList::pixelSize(page));
        ahead.prepare(1.0);
        QVERIFY(ahead.isPreparing());
        const VbPicture here =
            VbPicture::fromSvg(ImageList::resourcePath(page), ImageList::pixelSize(page));
        const QImage expected = reference(page);
        QCOMPARE(pixelsOf(ahead), expected);
        QVERIFY(!ahead.isPreparing());
        QCOMPARE(pixelsOf(here), expected);
    }

    // Page 1's pixels come with the program, drawn when it was built; they must be what drawing its
    // SVG now gives (a page changed since, or other fonts, would show here). Other ratios draw.
    void pageOneDrawnAtBuildTimeIsTheSamePage() {
        const QString svg = ImageList::resourcePath(1);
        const QSize size = ImageList::pixelSize(1);
        const QResource pixels(VbPicture::prerenderedPath(svg));
        QVERIFY(pixels.isValid());
        QCOMPARE(pixels.size(), qint64(size.width()) * size.height() * 4);
        QCOMPARE(pixels.compressionAlgorithm(), QResource::NoCompression);
        const QImage built(pixels.data(), size.width(), size.height(), size.width() * 4,
                           QImage::Format_RGB32);
        QCOMPARE(built, VbPicture::rasterise(svg, size, 1.0));

        const VbPicture page = VbPicture::fromSvg(svg, size);
        const QImage shown = page.pixmap(1.0).toImage();
        QCOMPARE(shown.convertToFormat(QImage::Format_RGB32), built);
        const QPixmap sharp = page.pixmap(2.0);
        QCOMPARE(sharp.size(), size * 2);
        QCOMPARE(sharp.toImage(),
                 VbPicture::rasterise(svg, size, 2.0).convertToFormat(sharp.toImage().format()));
    }

    void aPictureReleasedWhileRenderingRendersAgain() {
        const VbPicture p = VbPicture::fromSvg(ImageList::resourcePath(8), ImageList::pixelSize(8));
        p.prepare(1.0);
        p.releaseCache();
        QVERIFY(!p.isPreparing());
        finishWorkAhead();
        QVERIFY(!p.isRendered());
        QCOMPARE(pixelsOf(p), reference(8));
    }

    void aPaintRunsWhatWaitsForItOnce() {
        const VbPicture p = VbPicture::fromSvg(ImageList::resourcePath(3), ImageList::pixelSize(3));
        int runs = 0;
        p.whenPainted([&runs] { ++runs; });
        QCOMPARE(runs, 0);
        paintOnce(p);
        paintOnce(p);
        QCOMPARE(runs, 1);
    }

    // The page shown is painted before its neighbours are rendered; once it is on screen they are.
    void neighboursAreRenderedOnceThePageIsPainted() {
        ImageList list;
        list.keepAround(3, 2, 4);
        QVERIFY(!list.picture(2).isPreparing());
        QVERIFY(!list.picture(4).isPreparing());
        paintOnce(list.picture(3));
        QVERIFY(list.picture(2).isPreparing());
        QVERIFY(list.picture(4).isPreparing());
        QVERIFY(!list.picture(5).isPreparing());
    }

    void onlyThePageShownAndItsNeighboursKeepTheirPixels() {
        ImageList list;
        for (int page = 1; page <= ImageList::Count; ++page) {
            paintOnce(list.picture(page));
            list.keepAround(page, page - 1, page + 1);
            finishWorkAhead();
            list.picture(page - 1).pixmap();
            list.picture(page + 1).pixmap();
            QVERIFY(list.renderedCount() <= ImageList::RenderedKept);
            QVERIFY(list.picture(page).isRendered());
        }
        // The learner jumps back (a completed exercise page is passed over): what is no longer
        // next to the page shown gives its pixels back, a page ahead given up included.
        paintOnce(list.picture(18));
        list.keepAround(18, 17, 20);
        QVERIFY(!list.picture(21).isRendered());
        QVERIFY(!list.picture(21).isPreparing());
        QVERIFY(list.picture(18).isRendered());
        QVERIFY(list.renderedCount() <= ImageList::RenderedKept);
    }
};

QTEST_MAIN(TestPagePictures)
#include "tst_pagepictures.moc"
