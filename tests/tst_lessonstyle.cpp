// The style copies button and text-box panels it has drawn once: the copies must look exactly as
// Fusion draws them, and a panel is drawn again only for another size, state or colour.
#include "lessonstyle.h"
#include "testsupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleFactory>
#include <QtTest>

namespace {
// Polishing before rendering makes the new style's polish take effect. The transparent
// premultiplied image of the widget's exact size lets two renders be compared pixel for pixel.
QImage paintWith(QWidget& w, QStyle* style) {
    w.setStyle(style);
    w.ensurePolished();
    QImage img(w.size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    w.render(&img);
    return img;
}
} // namespace

class TestLessonStyle : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        TestSupport::pinScreen();
        // The application-wide style must already be a LessonStyle.
        QVERIFY(dynamic_cast<LessonStyle*>(QApplication::style()));
    }

    void panelsLookAsFusionDrawsThem_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("down");
        QTest::addColumn<QColor>("back");
        QTest::newRow("button") << "button" << true << false << QColor();
        QTest::newRow("button pressed") << "button" << true << true << QColor();
        QTest::newRow("button disabled") << "button" << false << false << QColor();
        QTest::newRow("coloured button") << "button" << true << false << QColor(186, 145, 122);
        QTest::newRow("text box") << "text" << true << false << QColor();
        QTest::newRow("read-only text box") << "text" << false << false << QColor();
    }
    // Each row paints the same widget three times: once with Fusion as the reference, then twice
    // with a LessonStyle, the second time from its copy.
    void panelsLookAsFusionDrawsThem() {
        QFETCH(QString, kind);
        QFETCH(bool, enabled);
        QFETCH(bool, down);
        QFETCH(QColor, back);
        std::unique_ptr<QWidget> w;
        if (kind == QLatin1String("button")) {
            auto* b = new QPushButton(QStringLiteral("Valider"));
            b->setDown(down);
            w.reset(b);
        } else {
            auto* t = new QLineEdit(QStringLiteral("53,48 Ohm"));
            t->setReadOnly(!enabled);
            w.reset(t);
        }
        // Only buttons get disabled. A text box stays enabled and is read-only instead, so the
        // "read-only text box" row (enabled false) gives setReadOnly(true) and setEnabled(true).
        w->setEnabled(enabled || kind != QLatin1String("button"));
        if (back.isValid()) {
            QPalette pal = w->palette();
            pal.setColor(QPalette::Button, back);
            w->setPalette(pal);
        }
        // Every row uses one 76 x 25 size.
        w->resize(76, 25);
        std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        LessonStyle lesson;
        const QImage expected = paintWith(*w, fusion.get());
        // The counter is static and counts across all LessonStyle instances, so it is read after
        // the Fusion paint and just before the lesson paints.
        const int drawnBefore = LessonStyle::panelsDrawn();
        const QImage first = paintWith(*w, &lesson);
        const QImage copied = paintWith(*w, &lesson);
        QCOMPARE(first, expected);
        QCOMPARE(copied, expected);
        // At most one new panel for both paints: the first may draw, and the copy must reuse it.
        // Zero is accepted when the panel was already kept.
        QVERIFY(LessonStyle::panelsDrawn() <= drawnBefore + 1);
        // The widget outlives both local styles, so it is pointed back to the application's style
        // before they are destroyed.
        w->setStyle(nullptr);
    }

    void anotherSizeOrStateIsDrawnAgain() {
        LessonStyle lesson;
        QPushButton b(QStringLiteral("C"));
        b.resize(40, 30);
        paintWith(b, &lesson);
        const int drawn = LessonStyle::panelsDrawn();
        paintWith(b, &lesson);
        QCOMPARE(LessonStyle::panelsDrawn(), drawn);
        // One pixel wider is another size, so one new panel is drawn. Pressing it below is another
        // state and draws one more.
        b.resize(41, 30);
        paintWith(b, &lesson);
        QCOMPARE(LessonStyle::panelsDrawn(), drawn + 1);
        b.setDown(true);
        paintWith(b, &lesson);
        QCOMPARE(LessonStyle::panelsDrawn(), drawn + 2);
        b.setStyle(nullptr);
    }
};

QTEST_MAIN(TestLessonStyle)
#include "tst_lessonstyle.moc"
