// The course window as it opens: load sizing, first display of page 1 and the chrome band.
#include "coursedesign.h"
#include "coursewindow.h"
#include "lesson.h"
#include "testsupport.h"
#include "vbcommandbutton.h"
#include "vbimage.h"
#include "vblabel.h"
#include "vbpicturebox.h"
#include "vbtextbox.h"
#include "vbvscrollbar.h"

#include <QLabel>
#include <QSet>
#include <QtTest>

// Each slot builds its own Lesson and CourseWindow, so no slot sees the page, mark or controls
// that another slot left behind.
class TestCourseWindow : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first test slot; the fixed twip and pixel figures compared below assume
    // the screen as pinScreen leaves it.
    void initTestCase() { TestSupport::pinScreen(); }

    // Only the window is built, with no activation, so the page box still has its designed size;
    // at 15 twips per pixel the 15360 x 11520 form is 1024 x 768 pixels.
    void loadSizesThePageBox() {
        Lesson wLesson;
        CourseWindow w(wLesson);
        QCOMPARE(w.view().twipsPerPixelX, 15.0f);
        QCOMPARE(w.view().twipsPerPixelY, 15.0f);
        QCOMPARE(w.form().width(), 15360.0f);
        QCOMPARE(w.form().height(), 11520.0f);
        // The designed box is centred: 550 * 2 + 14260 = 15360, and (11520 - 10695) / 2 = 412.5.
        QCOMPARE(w.view().pageBox->width(), 14260.0f);
        QCOMPARE(w.view().pageBox->height(), 10695.0f);
        QCOMPARE(w.view().pageBox->left(), 550.0f);
        QCOMPARE(w.view().pageBox->top(), 412.5f);
        // Building the window does not activate it; activate() must be called to reach the first
        // display.
        QVERIFY(!w.activated());
    }

    void firstDisplayShowsPageOneCentred() {
        Lesson wLesson;
        CourseWindow w(wLesson);
        // Activation sizes the page box to image 1 and centres it on the form.
        w.activate();
        QCOMPARE(w.lesson().page(), 1);
        QCOMPARE(w.lesson().mark(), Mark());
        // Image 1 is 973 x 730 inside a 2-pixel sunken border.
        QCOMPARE(w.view().pageBox->width(), (973 + 4) * 15.0f);
        QCOMPARE(w.view().pageBox->height(), (730 + 4) * 15.0f);
        QCOMPARE(w.view().pageBox->left(), (15360 - w.view().pageBox->width()) / 2);
        QCOMPARE(w.view().pageBox->top(), (11520 - w.view().pageBox->height()) / 2);
        // Worked example: the width is (973 + 4) * 15 = 14655 twips, so left = (15360 - 14655) / 2
        // = 352.5 twips, 23.5 pixels, shown at 24; the height is 11010 twips, so top = 255 twips,
        // 17 pixels.
        QCOMPARE(w.view().pageBox->widget()->geometry(), QRect(24, 17, 977, 734));
        QCOMPARE(w.view().pageBox->clientWidget()->size(), QSize(973, 730));

        QCOMPARE(w.view().footerNotice->caption(), CourseWindow::footerNoticeText());
        QVERIFY(w.view().footerNotice->visible());
        // Centred across the page box: equal margins on each side add up with the notice's width
        // to the box's width.
        QCOMPARE(w.view().footerNotice->left() * 2 + w.view().footerNotice->width(),
                 w.view().pageBox->width());
        // The notice's bottom edge sits 80 pixels (1200 twips) above the bottom of the page box.
        QCOMPARE(w.view().footerNotice->top() + w.view().footerNotice->height(),
                 w.view().pageBox->height() - 80 * 15.0f);
        // The notice is shown whole.
        QVERIFY(w.view().footerNotice->width() >=
                w.view().footerNotice->label()->sizeHint().width() * 15.0f);
    }

    // The chrome keeps a 45-twip (3-pixel) margin from the form's top, left and right edges, and
    // its panels share the close button's height.
    void chromeBandAlongTheTop() {
        Lesson wLesson;
        CourseWindow w(wLesson);
        w.activate();
        QCOMPARE(w.view().closeButton->left(), 45.0f);
        QCOMPARE(w.view().closeButton->top(), 45.0f);
        QCOMPARE(w.view().navigationPanel->height(), w.view().closeButton->height());
        QCOMPARE(w.view().navigationPanel->left() + w.view().navigationPanel->width(),
                 15360.0f - 45.0f);
        QCOMPARE(w.view().navigationPanel->top(), 45.0f);
        // The mark panel starts exactly where the close button ends, with no gap.
        QCOMPARE(w.view().markPanel->left(),
                 w.view().closeButton->left() + w.view().closeButton->width());
        QCOMPARE(w.view().markPanel->top(), 45.0f);
        QCOMPARE(w.view().markPanel->height(), w.view().closeButton->height());
        QCOMPARE(w.view().markPanel->width(), w.view().logo->width());
        QCOMPARE(w.view().pageNumber->caption(), QStringLiteral("1"));
    }

    // Task bars, window switchers and screen readers show the lesson's own title.
    void windowIsTitledAfterTheLesson() {
        Lesson wLesson;
        CourseWindow w(wLesson);
        QCOMPARE(w.form().widget()->windowTitle(),
                 QStringLiteral("Séance 2 — La résistance électrique et la loi d’Ohm"));
    }

    // A second activate() after the learner has moved on must not reset the page, the mark, the
    // checked state or the page box's place, and must not bring the footer notice back.
    void laterActivateChangesNothing() {
        Lesson wLesson;
        CourseWindow w(wLesson);
        w.activate();
        TestSupport::openPage(w, 6);
        TestSupport::stepTo(w, 1, 5348);
        w.checkClicked(1);
        TestSupport::openPage(w, 7);
        // Taken before the second activate so that any re-centring would show as a change.
        const float left = w.view().pageBox->left();
        QVERIFY(!w.view().footerNotice->visible());
        w.activate();
        QCOMPARE(w.lesson().page(), 7);
        // Row 1 right, row 2 checked at "0,0" on the way.
        QCOMPARE(w.lesson().mark(), Mark::of(0.5));
        QVERIFY(w.lesson().state().isChecked(Exercise6_1));
        QCOMPARE(w.view().pageBox->left(), left);
        QVERIFY(!w.view().footerNotice->visible());
    }

    // No activate() call here: the check is of the state straight after construction. The visible
    // set must match exactly, so any extra control shown or any listed control hidden fails, and
    // QVERIFY2 reports it by name.
    void onlyTheChromeAndPageBoxShowAtStart() {
        Lesson wLesson;
        CourseWindow w(wLesson);
        const QSet<QString> shown = {"pageBox",    "footerNotice",    "markPanel",
                                     "logo",       "navigationPanel", "previousButton",
                                     "nextButton", "pageNumber",      "closeButton"};
        for (const auto& c : w.controls().all())
            QVERIFY2(c->visible() == shown.contains(c->name()), qPrintable(c->name()));
        // All eight answer rows start with a disabled check and an empty box.
        for (int n = 1; n <= 8; ++n) {
            QVERIFY(!w.view().row(n).check->enabled());
            QCOMPARE(w.view().row(n).check->caption(), QStringLiteral("Valider"));
            QVERIFY(w.view().row(n).box->text().isEmpty());
            QCOMPARE(w.view().row(n).box->toolTip(), QStringLiteral("Utiliser les flèches"));
        }
        QVERIFY(w.view().helpButton->enabled());
        QCOMPARE(w.view().helpButton->toolTip(), QStringLiteral("Aide"));
    }

    // Each data row gives the designed top of one answer row's text box together with its
    // stepper's min, max, small change and starting value.
    void designedRowsAndRanges_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<float>("textTop");
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("smallChange");
        QTest::addColumn<int>("value");
        QTest::newRow("row 1") << 1 << 2700.0f << 9940 << 56 << 14 << 168;
        QTest::newRow("row 2") << 2 << 3195.0f << 900 << 12 << 6 << 24;
        QTest::newRow("row 8") << 8 << 6120.0f << 900 << 12 << 6 << 24;
    }
    // QFETCH reads the columns of the current data row. Width and the stepper and check positions
    // are the same for every row.
    void designedRowsAndRanges() {
        QFETCH(int, row);
        QFETCH(float, textTop);
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(int, smallChange);
        QFETCH(int, value);
        Lesson wLesson;
        CourseWindow w(wLesson);
        QCOMPARE(w.view().row(row).box->top(), textTop);
        QCOMPARE(w.view().row(row).box->width(), 800.0f);
        QCOMPARE(w.view().row(row).stepper->left(), 975.0f);
        QCOMPARE(w.view().row(row).check->left(), 1320.0f);
        QCOMPARE(w.view().row(row).stepper->min(), min);
        QCOMPARE(w.view().row(row).stepper->max(), max);
        QCOMPARE(w.view().row(row).stepper->smallChange(), smallChange);
        QCOMPARE(w.view().row(row).stepper->value(), value);
        // The text box is a child of the page box's client widget, so it moves when the page box
        // is re-centred.
        QCOMPARE(w.view().row(row).box->widget()->parentWidget(), w.view().pageBox->clientWidget());
    }

    // The help button and the logo show the pointing hand; the other controls the usual arrow.
    void pointingHandOnTheHelpButtonAndTheLogo() {
        Lesson wLesson;
        CourseWindow w(wLesson);
        // Each of the two controls must carry the same 32 x 32 bitmap cursor with its hot spot at
        // 12, 1; the next and close buttons keep the plain arrow.
        for (VbControl* c : {static_cast<VbControl*>(w.view().helpButton),
                             static_cast<VbControl*>(w.view().logo)}) {
            const QCursor cursor = c->widget()->cursor();
            QCOMPARE(cursor.shape(), Qt::BitmapCursor);
            QCOMPARE(cursor.hotSpot(), QPoint(12, 1));
            QCOMPARE(cursor.pixmap().size(), QSize(32, 32));
        }
        for (VbControl* c : {static_cast<VbControl*>(w.view().nextButton),
                             static_cast<VbControl*>(w.view().closeButton)})
            QCOMPARE(c->widget()->cursor().shape(), Qt::ArrowCursor);
    }

    void answerLabelsFollowTheirRows() {
        Lesson wLesson;
        CourseWindow w(wLesson);
        // Traced to the design: the labels the original window gave each row's answer.
        const QStringList names = {"Label2", "Label3", "Label4", "Label6",
                                   "Label7", "Label8", "Label5", "Label10"};
        for (int n = 1; n <= 8; ++n) {
            // designName maps the runtime control name back to its design label, and control()
            // looks that label up and must return the same row object.
            QCOMPARE(CourseDesign::designName(w.view().row(n).answer->name()), names[n - 1]);
            QCOMPARE(w.control(names[n - 1]), static_cast<VbControl*>(w.view().row(n).answer));
        }
        // Per-row styling is checked on a sample: the italic answer of row 4 and the dark red,
        // transparent answer of row 1, while the page number stays opaque.
        QCOMPARE(w.view().row(4).answer->font().italic, true);
        QCOMPARE(w.view().row(1).answer->foreColor(), QColor(192, 0, 0));
        QVERIFY(w.view().row(1).answer->transparent());
        QVERIFY(!w.view().pageNumber->transparent());
    }

    // The closing page reads as one document with its review: the message and the address in the
    // review's typeface and inks, with the typographic apostrophe, whatever the rows' answers
    // looked like on the way.
    void closingPageInOneVoice() {
        TestSupport::ShownCourse l;
        // Reaches page 22 by giving the right answer on the way, so the earlier checks have
        // restyled the rows before the closing labels are looked at.
        l.openAnsweringRight(22);
        const VbLabel& message = *l.w.view().closingMessage;
        const VbLabel& address = *l.w.view().webAddress;
        QVERIFY(message.visible() && address.visible());
        QVERIFY(message.caption().contains(QStringLiteral("n’est pas le cas")));
        // Not one ASCII apostrophe may appear anywhere in the message.
        QVERIFY(!message.caption().contains(QLatin1Char('\'')));
        QCOMPARE(address.caption(), QStringLiteral("www.norvela.example"));
        for (const VbLabel* label : {&message, &address}) {
            // QFontInfo reports the font actually resolved, not the one asked for, so the family
            // check also needs that font to be installed.
            const QFontInfo shown(label->label()->font());
            QCOMPARE(shown.family(), QStringLiteral("Liberation Sans"));
            QVERIFY(!shown.italic());
        }
        QCOMPARE(message.foreColor(), QColor(0x20, 0x20, 0x20));
        QCOMPARE(address.foreColor(), QColor(0x1f, 0x3f, 0x7f));
        // The rows' answers, restyled by the checks of pages 18 and 19, are not these labels.
        QVERIFY(l.w.view().row(1).answer != &message);
        QCOMPARE(QFontInfo(l.w.view().row(4).answer->label()->font()).family(),
                 QStringLiteral("Liberation Serif"));
    }

    void pageOneLooksRight() {
        Lesson wLesson;
        CourseWindow w(wLesson);
        // Shown before activation so that grab() renders the real layout with page 1 already
        // painted.
        w.form().show();
        w.activate();
        const QImage shot = w.form().widget()->grab().toImage();
        shot.save(TestSupport::shotPath(QStringLiteral("coursewindow-page1.png")));
        // 1024 x 768 pixels is the 15360 x 11520-twip form at 15 twips per pixel.
        QCOMPARE(shot.size(), QSize(1024, 768));
        // The window's own colour where no control lies, the page where Picture1 lies.
        QCOMPARE(QColor(shot.pixel(10, 760)), QColor(128, 128, 255));
        QVERIFY(QColor(shot.pixel(512, 384)) != QColor(128, 128, 255));
    }
};

// QTEST_MAIN supplies main(), creating the application and running the private slots in the order
// they are declared; the moc include is needed because the Q_OBJECT class lives in this .cpp file.
QTEST_MAIN(TestCourseWindow)
#include "tst_coursewindow.moc"
