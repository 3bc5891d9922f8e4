// The course window as it opens: load sizing, first display of page 1 and the chrome band.
#include "cour2p.h"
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

class TestCour2p : public QObject {
    Q_OBJECT

private slots:
    // The expected twips rely on the pinned screen's 15 twips per pixel.
    void initTestCase() { TestSupport::pinScreen(); }

    void loadSizesThePageBox() {
        Cour2p w;
        QCOMPARE(w.state().TwipsPixelX, 15.0f);
        QCOMPARE(w.state().TwipsPixelY, 15.0f);
        // 15360 by 11520 twips is 1024 by 768 pixels.
        QCOMPARE(w.form().width(), 15360.0f);
        QCOMPARE(w.form().height(), 11520.0f);
        QCOMPARE(w.Picture1->width(), 14260.0f);
        QCOMPARE(w.Picture1->height(), 10695.0f);
        // The page box is centred: (15360 - 14260) / 2 = 550 and (11520 - 10695) / 2 = 412.5.
        QCOMPARE(w.Picture1->left(), 550.0f);
        QCOMPARE(w.Picture1->top(), 412.5f);
        // Nothing is marked active before the first Form_Activate.
        QVERIFY(!w.dejaActive());
    }

    void firstDisplayShowsPageOneCentred() {
        Cour2p w;
        w.Form_Activate();
        QCOMPARE(w.state().NumPage, qint16(1));
        // The first activation starts on page 1 with an empty Mark.
        QCOMPARE(w.state().Note, Mark());
        // Image 1 is 973 x 730 inside a 2-pixel sunken border.
        QCOMPARE(w.Picture1->width(), (973 + 4) * 15.0f);
        QCOMPARE(w.Picture1->height(), (730 + 4) * 15.0f);
        // (15360 - 14655) / 2 = 352.5 twips is 23.5 pixels, shown at 24; (11520 - 11010) / 2 = 255
        // twips is 17 pixels.
        QCOMPARE(w.Picture1->left(), (15360 - w.Picture1->width()) / 2);
        QCOMPARE(w.Picture1->top(), (11520 - w.Picture1->height()) / 2);
        QCOMPARE(w.Picture1->widget()->geometry(), QRect(24, 17, 977, 734));
        QCOMPARE(w.Picture1->clientWidget()->size(), QSize(973, 730));

        QCOMPARE(w.Label4->caption(), Cour2p::footerNotice());
        QVERIFY(w.Label4->visible());
        // Twice the left plus the width equals the box width, so the notice is centred; its bottom
        // sits 80 pixels above the box's bottom.
        QCOMPARE(w.Label4->left() * 2 + w.Label4->width(), w.Picture1->width());
        QCOMPARE(w.Label4->top() + w.Label4->height(), w.Picture1->height() - 80 * 15.0f);
        // The notice is shown whole.
        QVERIFY(w.Label4->width() >= w.Label4->label()->sizeHint().width() * 15.0f);
    }

    void chromeBandAlongTheTop() {
        Cour2p w;
        w.Form_Activate();
        // 45 twips is 3 pixels from the form's top left corner.
        QCOMPARE(w.B_Fermer->left(), 45.0f);
        QCOMPARE(w.B_Fermer->top(), 45.0f);
        QCOMPARE(w.Picture6->height(), w.B_Fermer->height());
        QCOMPARE(w.Picture6->left() + w.Picture6->width(), 15360.0f - 45.0f);
        QCOMPARE(w.Picture6->top(), 45.0f);
        // Picture5 starts where the close button ends and is as wide as the logo.
        QCOMPARE(w.Picture5->left(), w.B_Fermer->left() + w.B_Fermer->width());
        QCOMPARE(w.Picture5->top(), 45.0f);
        QCOMPARE(w.Picture5->height(), w.B_Fermer->height());
        QCOMPARE(w.Picture5->width(), w.Image1->width());
        // Label1 shows the page number.
        QCOMPARE(w.Label1->caption(), QStringLiteral("1"));
    }

    void laterActivateChangesNothing() {
        Cour2p w;
        w.Form_Activate();
        // Changes page, mark, a flag, and the notice's visibility; a second activation is expected
        // to leave all of them and the layout as they are.
        w.state().NumPage = 7;
        w.state().Note = Mark::of(3.5);
        w.state().setFlag(Exercise6_1);
        const float left = w.Picture1->left();
        w.Label4->setVisible(false);
        w.Form_Activate();
        QCOMPARE(w.state().NumPage, qint16(7));
        QCOMPARE(w.state().Note, Mark::of(3.5));
        QVERIFY(w.state().flag(Exercise6_1));
        QCOMPARE(w.Picture1->left(), left);
        QVERIFY(!w.Label4->visible());
    }

    void onlyTheChromeAndPageBoxShowAtStart() {
        Cour2p w;
        // Only these nine controls are visible before activation.
        const QSet<QString> shown = {"Picture1", "Label4",  "Picture5", "Image1",  "Picture6",
                                     "B_Pag_P",  "B_Pag_S", "Label1",   "B_Fermer"};
        for (const auto& c : w.controls().all())
            QVERIFY2(c->visible() == shown.contains(c->name()), qPrintable(c->name()));
        // Each of the eight answer rows starts with a disabled Valider button, empty text and the
        // arrows tooltip.
        for (int n = 1; n <= 8; ++n) {
            QVERIFY(!w.valider(n)->enabled());
            QCOMPARE(w.valider(n)->caption(), QStringLiteral("Valider"));
            QVERIFY(w.text(n)->text().isEmpty());
            QCOMPARE(w.text(n)->toolTip(), QStringLiteral("Utiliser les flèches"));
        }
        QVERIFY(w.B_Aide->enabled());
        QCOMPARE(w.B_Aide->toolTip(), QStringLiteral("Aide"));
    }

    void designedRowsAndRanges_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<float>("textTop");
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("smallChange");
        QTest::addColumn<int>("value");
        // Row 1 has its own range, step and start value; rows 2 and 8 share theirs.
        QTest::newRow("row 1") << 1 << 2700.0f << 9940 << 56 << 14 << 168;
        QTest::newRow("row 2") << 2 << 3195.0f << 900 << 12 << 6 << 24;
        QTest::newRow("row 8") << 8 << 6120.0f << 900 << 12 << 6 << 24;
    }
    void designedRowsAndRanges() {
        QFETCH(int, row);
        QFETCH(float, textTop);
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(int, smallChange);
        QFETCH(int, value);
        Cour2p w;
        QCOMPARE(w.text(row)->top(), textTop);
        QCOMPARE(w.text(row)->width(), 800.0f);
        QCOMPARE(w.vscroll(row)->left(), 975.0f);
        QCOMPARE(w.valider(row)->left(), 1320.0f);
        QCOMPARE(w.vscroll(row)->min(), min);
        QCOMPARE(w.vscroll(row)->max(), max);
        QCOMPARE(w.vscroll(row)->smallChange(), smallChange);
        QCOMPARE(w.vscroll(row)->value(), value);
        // The text boxes live inside Picture1's client area, so their tops are measured from the
        // page box.
        QCOMPARE(w.text(row)->widget()->parentWidget(), w.Picture1->clientWidget());
    }

    // The help button and the logo show the pointing hand; the other controls the usual arrow.
    void pointingHandOnTheHelpButtonAndTheLogo() {
        Cour2p w;
        for (VbControl* c :
             {static_cast<VbControl*>(w.B_Aide), static_cast<VbControl*>(w.Image1)}) {
            const QCursor cursor = c->widget()->cursor();
            QCOMPARE(cursor.shape(), Qt::BitmapCursor);
            // A 32 by 32 bitmap cursor whose hot spot is 12 pixels in and 1 down.
            QCOMPARE(cursor.hotSpot(), QPoint(12, 1));
            QCOMPARE(cursor.pixmap().size(), QSize(32, 32));
        }
        for (VbControl* c :
             {static_cast<VbControl*>(w.B_Pag_S), static_cast<VbControl*>(w.B_Fermer)})
            QCOMPARE(c->widget()->cursor().shape(), Qt::ArrowCursor);
    }

    void answerLabelsFollowTheirRows() {
        Cour2p w;
        // Answer labels are not in name order: row 3 uses Label4, row 7 Label5 and row 8 Label10.
        const QStringList names = {"Label2", "Label3", "Label4", "Label6",
                                   "Label7", "Label8", "Label5", "Label10"};
        for (int n = 1; n <= 8; ++n)
            QCOMPARE(w.answerLabel(n)->name(), names[n - 1]);
        QCOMPARE(w.Label6->font().italic, true);
        QCOMPARE(w.Label2->foreColor(), QColor(192, 0, 0));
        QVERIFY(w.Label2->transparent());
        QVERIFY(!w.Label1->transparent());
    }

    void pageOneLooksRight() {
        Cour2p w;
        w.form().show();
        w.Form_Activate();
        const QImage shot = w.form().widget()->grab().toImage();
        shot.save(TestSupport::shotPath(QStringLiteral("cour2p-page1.png")));
        // The grab matches the form's 1024 by 768 pixels.
        QCOMPARE(shot.size(), QSize(1024, 768));
        // The window's own colour where no control lies, the page where Picture1 lies.
        QCOMPARE(QColor(shot.pixel(10, 760)), QColor(128, 128, 255));
        QVERIFY(QColor(shot.pixel(512, 384)) != QColor(128, 128, 255));
    }
};

QTEST_MAIN(TestCour2p)
#include "tst_cour2p.moc"
