// The toolkit layer: twips kept as set, scroll-bar change events, AutoSize, font stand-ins,
// pictures.
#include "imagelist.h"
#include "testsupport.h"
#include "vbcommandbutton.h"
#include "vbfont.h"
#include "vbform.h"
#include "vblabel.h"
#include "vbpicturebox.h"
#include "vbtextbox.h"
#include "vbvscrollbar.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QScrollBar>
#include <QSvgRenderer>
#include <QtTest>

namespace {
// A form with one scroll bar that counts its change events.
struct BarFixture {
    VbForm form{QStringLiteral("F"), VbFormStyle::Borderless};
    VbVScrollBar bar{QStringLiteral("VScroll1"), &form};
    int changes = 0;
    // Arguments are applied in the order Min, Max, SmallChange, Value. The tests pass Min above
    // Max (900, 12) to get an inverted bar, where the upper end holds the larger number.
    BarFixture(int min, int max, int small, int value) {
        bar.setMin(min);
        bar.setMax(max);
        bar.setSmallChange(small);
        bar.setValue(value);
        // The handler is attached last, so the setup calls above are never counted and every test
        // starts with changes at 0.
        bar.onChange = [this] { ++changes; };
    }
};
} // namespace

class TestToolkit : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TestSupport::pinScreen(); }

    // Pixel positions are the twips divided by 15 and rounded: 412.5 gives 27.5 then 28, 550 gives
    // 36.7 then 37, 1234.56 gives 82.3 then 82, and -20 gives -1.3 then -1. The float properties
    // must still read back exactly the values that were set.
    void twipsReadBackExactly_data() {
        QTest::addColumn<float>("left");
        QTest::addColumn<float>("top");
        QTest::addColumn<QPoint>("pixels");
        QTest::newRow("half pixel") << 412.5f << 550.0f << QPoint(28, 37);
        QTest::newRow("fraction") << 7.3f << 1234.56f << QPoint(0, 82);
        QTest::newRow("negative") << -20.0f << -20.0f << QPoint(-1, -1);
    }
    void twipsReadBackExactly() {
        QFETCH(float, left);
        QFETCH(float, top);
        QFETCH(QPoint, pixels);
        VbForm form(QStringLiteral("F"), VbFormStyle::Borderless);
        VbLabel label(QStringLiteral("L"), &form);
        // 735 × 255 twips is 49 × 17 pixels at 15 twips per pixel, which is checked on the widget
        // below.
        label.move(left, top, 735.0f, 255.0f);
        QCOMPARE(label.left(), left);
        QCOMPARE(label.top(), top);
        QCOMPARE(label.widget()->pos(), pixels);
        QCOMPARE(label.widget()->size(), QSize(49, 17));
    }

    void scrollBarChangeEvents() {
        // Min 900, Max 12, SmallChange 6, Value 24.
        BarFixture f(900, 12, 6, 24);
        f.bar.setValue(24);
        QCOMPARE(f.changes, 0); // same value: no event
        f.bar.setValue(30);
        QCOMPARE(f.changes, 1);
        // SmallChange and Min are set again to the values they already hold.
        f.bar.setSmallChange(6);
        f.bar.setMin(900);
        QCOMPARE(f.changes, 1); // settings that leave Value alone raise nothing
        f.bar.stepUp();
        QCOMPARE(f.bar.value(), 36); // Min above Max: the upper arrow raises the value
        QCOMPARE(f.changes, 2);
        // Each step down subtracts 6 and raises its own event: 36 to 30 to 24, which brings the
        // count to 4.
        f.bar.stepDown();
        f.bar.stepDown();
        QCOMPARE(f.bar.value(), 24);
        QCOMPARE(f.changes, 4);
    }

    // The native slider actions are named for the widget's direction: SingleStepSub is the upper
    // arrow and PageStepSub a click in the trough above the thumb. With Min 900 over Max 12, the
    // upper arrow adds SmallChange (100 to 106) and the trough above adds LargeChange (100 to
    // 110). A plain bar with Min 12 on top reverses the sign.
    void userArrowsAndTrough_data() {
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("expected");
        const int up = QAbstractSlider::SliderSingleStepSub;
        const int down = QAbstractSlider::SliderSingleStepAdd;
        const int pageUp = QAbstractSlider::SliderPageStepSub;
        QTest::newRow("inverted, up arrow") << 900 << 12 << up << 106;
        QTest::newRow("inverted, down arrow") << 900 << 12 << down << 94;
        QTest::newRow("inverted, trough above") << 900 << 12 << pageUp << 110;
        QTest::newRow("plain, up arrow") << 12 << 900 << up << 94;
        QTest::newRow("plain, down arrow") << 12 << 900 << down << 106;
    }
    void userArrowsAndTrough() {
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(int, action);
        QFETCH(int, expected);
        // Value 100 lies inside both ranges, so every row starts from the same point and only the
        // triggered action raises the one counted event.
        BarFixture f(min, max, 6, 100);
        f.bar.setLargeChange(10);
        // triggerAction acts on the QScrollBar as a user click would, not through the VB setters.
        f.bar.scrollBar()->triggerAction(QAbstractSlider::SliderAction(action));
        QCOMPARE(f.bar.value(), expected);
        QCOMPARE(f.changes, 1);
    }

    void stepsStopAtTheEnds() {
        // 898 + 6 would pass Min 900, so the step is clamped to 900. The second step finds the bar
        // already at its end and raises no event.
        BarFixture f(900, 12, 6, 898);
        f.bar.stepUp();
        QCOMPARE(f.bar.value(), 900);
        f.bar.stepUp();
        QCOMPARE(f.bar.value(), 900);
        QCOMPARE(f.changes, 1);
    }

    void draggedThumbChangesOnRelease() {
        BarFixture f(900, 12, 6, 24);
        QScrollBar* sb = f.bar.scrollBar();
        // While the slider is held down, the position moves but Value and the counter stay put.
        // Releasing the slider commits the position.
        sb->setSliderDown(true);
        sb->setSliderPosition(100);
        QCOMPARE(f.changes, 0);
        QCOMPARE(f.bar.value(), 24);
        sb->setSliderDown(false);
        QCOMPARE(f.changes, 1);
        // Position 100, counted from the top where Min 900 sits, gives 900 - 100 = 800.
        QCOMPARE(f.bar.value(), 800);
    }

    void rangeThatExcludesValueMovesIt() {
        BarFixture f(900, 12, 6, 24);
        // Max 45 makes the range 45..900, which no longer holds 24. Value is therefore pulled to
        // 45 and raises one event.
        f.bar.setMax(45);
        QCOMPARE(f.bar.value(), 45);
        QCOMPARE(f.changes, 1);
        // Out-of-range assignments clamp rather than fail: 2000 becomes Min, 900.
        f.bar.setValue(2000);
        QCOMPARE(f.bar.value(), 900);
    }

    void labelAutoSize() {
        VbForm form(QStringLiteral("F"), VbFormStyle::Borderless);
        VbLabel label(QStringLiteral("L"), &form);
        label.setFont({QStringLiteral("MS Sans Serif"), 9.75f, false, false});
        label.move(0, 0, 555, 240);
        // AutoSize is turned on before the captions, so each caption change resizes the label. The
        // widget's pixel width times 15 must equal the twips width exactly.
        label.setAutoSize(true);
        label.setCaption(QStringLiteral("Performance : 0/20"));
        const float shortWidth = label.width();
        label.setCaption(QStringLiteral("Performance : 12,35/20"));
        QVERIFY(label.width() > shortWidth);
        QCOMPARE(label.widget()->width() * 15.0f, label.width());

        // Word wrap keeps the width and grows downwards.
        VbLabel wrapped(QStringLiteral("W"), &form);
        // 550 pixels, expressed in twips.
        wrapped.move(0, 0, 550 * 15.0f, 300);
        wrapped.setWordWrap(true);
        wrapped.setAutoSize(true);
        wrapped.setCaption(QStringLiteral("Une ligne."));
        const float oneLine = wrapped.height();
        wrapped.setCaption(
            QString(QStringLiteral("Une phrase assez longue pour passer à la ligne. "))
                .repeated(6));
        QCOMPARE(wrapped.width(), 550 * 15.0f);
        // With word wrap, the long caption only grows the height, to at least three single-line
        // heights, while the width stays at 8250 twips.
        QVERIFY(wrapped.height() >= 3 * oneLine);

        // A word wider than the label is not cut: the label widens to it.
        wrapped.setFont({QStringLiteral("times new roman"), 14, true, false});
        // In the larger bold font at 1800 twips, a caption with a space still fits. A single
        // unbreakable word wider than that widens the label instead, and the height stays at one
        // line.
        wrapped.setWidth(120 * 15.0f);
        wrapped.setCaption(QStringLiteral("Adresse :"));
        const float oneBigLine = wrapped.height();
        QCOMPARE(wrapped.width(), 120 * 15.0f);
        wrapped.setCaption(QStringLiteral("www.norvela.example"));
        QVERIFY(wrapped.width() > 120 * 15.0f);
        QCOMPARE(wrapped.height(), oneBigLine);
    }

    void pictureBoxFitsPictureInsideItsBorder() {
        VbForm form(QStringLiteral("F"), VbFormStyle::Borderless);
        VbPictureBox box(QStringLiteral("P"), &form);
        box.setBorder(VbBorderStyle::FixedSingle, VbAppearance::ThreeD);
        // AutoSize replaces this 4695 × 6735 twip size once a picture is set.
        box.move(120, 120, 4695, 6735);
        box.setAutoSize(true);
        QImage img(300, 85, QImage::Format_RGB32);
        box.setPicture(VbPicture::fromImage(img));
        // A 300 × 85 picture plus the border gives 304 × 89 pixels, two per side. The client area
        // inside the border is exactly the picture.
        QCOMPARE(box.width(), 304 * 15.0f);
        QCOMPARE(box.height(), 89 * 15.0f);
        QCOMPARE(box.clientWidget()->size(), QSize(300, 85));
        box.clearPicture();
        QCOMPARE(box.width(), 304 * 15.0f); // an empty picture keeps the size
    }

    void buttonsCannotBeClickedWhenDisabledOrHidden() {
        VbForm form(QStringLiteral("F"), VbFormStyle::Borderless);
        VbCommandButton b(QStringLiteral("B"), &form);
        int clicks = 0;
        b.onClick = [&] { ++clicks; };
        // Of the three clicks, only the first, made while the button is enabled and visible, may
        // reach onClick.
        form.show();
        b.click();
        b.setEnabled(false);
        b.click();
        b.setEnabled(true);
        b.setVisible(false);
        b.click();
        QCOMPARE(clicks, 1);
    }

    // Lookup ignores case ('times new roman', 'symbol'). The sans faces map to Liberation Sans,
    // and serif and Symbol map to Liberation Serif. QFontInfo reports the family actually
    // resolved, not the one requested.
    void fontStandIns_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("family");
        QTest::newRow("MS Sans Serif") << "MS Sans Serif"
                                       << "Liberation Sans";
        QTest::newRow("System") << "System"
                                << "Liberation Sans";
        QTest::newRow("any case") << "times new roman"
                                  << "Liberation Serif";
        QTest::newRow("Symbol") << "symbol"
                                << "Liberation Serif";
    }
    void fontStandIns() {
        QFETCH(QString, name);
        QFETCH(QString, family);
        const QFont f = FontCatalog::qfont({name, 13.5f, true, false});
        QCOMPARE(QFontInfo(f).family(), family);
        // Point size and weight pass through unchanged.
        QCOMPARE(f.pointSizeF(), 13.5);
        QVERIFY(f.bold());
    }

    // Fonts the system already has byte for byte are not registered again: the lesson must lay out
    // the same with either copy. Registering every bundled font afterwards changes nothing.
    void bundledFontsAndSystemCopiesMeasureAlike() {
        // The catalog lists eight bundled files, and every file it chooses to register must come
        // from that list.
        const QStringList bundled = FontCatalog::bundledFonts();
        QCOMPARE(bundled.size(), 8);
        const QStringList toRegister = FontCatalog::bundledFontsToRegister();
        for (const QString& font : toRegister)
            QVERIFY2(bundled.contains(font), qPrintable(font));
        const QString sample = QStringLiteral("Séance 2 — La résistance électrique, 53,48 Ω");
        const VbFont faces[] = {VbFont::windowFont(),
                                {QStringLiteral("MS Sans Serif"), 13.5f, true, false},
                                {QStringLiteral("Times New Roman"), 12.0f, false, true}};
        // Measures the advance of an accented sample and the line height in each of the three
        // faces, one of them the window font.
        const auto measure = [&] {
            QList<qreal> sizes;
            for (const VbFont& face : faces) {
                const QFontMetricsF m(FontCatalog::qfont(face));
                sizes << m.horizontalAdvance(sample) << m.height();
            }
            return sizes;
        };
        const QList<qreal> before = measure();
        // Registering every bundled file must change neither any measurement nor the family the
        // serif face resolves to.
        for (const QString& font : bundled)
            QVERIFY(QFontDatabase::addApplicationFont(font) >= 0);
        QCOMPARE(measure(), before);
        QCOMPARE(QFontInfo(FontCatalog::qfont(faces[2])).family(),
                 QStringLiteral("Liberation Serif"));
    }

    // A hidden text box is laid out in its font only once it is made visible (a font is a font
    // engine to load, start-up shows none of the boxes); a visible one at once.
    void textBoxTakesItsFontWhenMadeVisible() {
        VbForm form(QStringLiteral("F"), VbFormStyle::Borderless);
        VbTextBox box(QStringLiteral("Text1"), &form);
        const VbFont bold{QStringLiteral("MS Sans Serif"), 9.75f, true, false};
        // A font set while the box is hidden is stored and reported by font() at once. The line
        // edit keeps its previous font until the box is shown, and once the box is visible, later
        // font changes apply immediately.
        box.setVisible(false);
        box.setFont(bold);
        QCOMPARE(box.font(), bold);
        QVERIFY(box.lineEdit()->font() != FontCatalog::qfont(bold));
        box.setVisible(true);
        QCOMPARE(box.lineEdit()->font(), FontCatalog::qfont(bold));
        const VbFont larger{QStringLiteral("MS Sans Serif"), 12.0f, false, false};
        box.setFont(larger);
        QCOMPARE(box.lineEdit()->font(), FontCatalog::qfont(larger));
    }

    // A box shows its value: the focus reaching it, from the keyboard or from a button that
    // disabled itself, selects nothing.
    void textBoxShowsNoSelectionWhenFocused_data() {
        QTest::addColumn<int>("reason");
        QTest::newRow("Tab") << int(Qt::TabFocusReason);
        QTest::newRow("Shift+Tab") << int(Qt::BacktabFocusReason);
        QTest::newRow("shortcut") << int(Qt::ShortcutFocusReason);
    }

    void textBoxShowsNoSelectionWhenFocused() {
        QFETCH(int, reason);
        VbForm form(QStringLiteral("F"), VbFormStyle::Borderless);
        VbTextBox box(QStringLiteral("Text1"), &form);
        box.setText(QStringLiteral("53,48"));
        form.show();
        // The window is waited for before focusing. Focus is then polled with QTRY_VERIFY because
        // it is delivered through the event loop.
        QVERIFY(QTest::qWaitForWindowExposed(form.widget()));
        box.lineEdit()->setFocus(Qt::FocusReason(reason));
        QTRY_VERIFY(box.lineEdit()->hasFocus());
        // Each reason (tab, backtab or shortcut) must leave the text unselected.
        QVERIFY(!box.lineEdit()->hasSelectedText());
    }

    void applicationFontIsTheWindowFont() {
        // The application-wide font must equal the window font as the catalog resolves it.
        QCOMPARE(QGuiApplication::font(), FontCatalog::qfont(VbFont::windowFont()));
    }

    void everyPageImageHasItsSize() {
        // Page numbers run from 1 to Count. Each SVG resource must load and declare the same
        // default size that pixelSize reports.
        for (int n = 1; n <= ImageList::Count; ++n) {
            QSvgRenderer svg(ImageList::resourcePath(n));
            QVERIFY2(svg.isValid(), qPrintable(ImageList::resourcePath(n)));
            QCOMPARE(svg.defaultSize(), ImageList::pixelSize(n));
        }
        QCOMPARE(ImageList::pixelSize(1), QSize(973, 730));
        QCOMPARE(ImageList::pixelSize(6), QSize(1040, 780));
        QCOMPARE(ImageList::pixelSize(7), QSize(1000, 750));
        // Page 22 has no size, so an invalid QSize comes back.
        QVERIFY(!ImageList::pixelSize(22).isValid());
    }

    void imageListKeepsOnlyRecentPagesRendered() {
        ImageList list;
        // Requesting every page's pixmap in order renders them all, but only RenderedKept of them
        // stay rendered: the latest, page 21, remains and page 1 has been dropped. Index 0 is not
        // a page and yields a null picture.
        for (int n = 1; n <= ImageList::Count; ++n)
            list.picture(n).pixmap();
        QCOMPARE(list.renderedCount(), ImageList::RenderedKept);
        QVERIFY(list.picture(21).isRendered());
        QVERIFY(!list.picture(1).isRendered());
        QVERIFY(list.picture(0).isNull());
    }
};

// QTEST_MAIN supplies main(), which creates the application object before running the test slots.
QTEST_MAIN(TestToolkit)
#include "tst_toolkit.moc"
