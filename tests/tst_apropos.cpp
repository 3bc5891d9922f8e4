// The about box: opened from the logo with its texts set, one box at a time, closed by OK, Enter,
// Esc or its title bar, and loaded anew after.
#include "apropos.h"
#include "coursewindow.h"
#include "lesson.h"
#include "testsupport.h"
#include "vbimage.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {
const QString Caption = QStringLiteral("À propos de NORVELA");
const QString Description =
    QStringLiteral("Ce cours d'électricité fera partie du logiciel MIRABOLT 2   (séance 2)");
const QString Title = QStringLiteral("Résistance et loi d'Ohm");

// Each visible top-level widget named "Apropos" adds one, since the bool converts to 0 or 1, so a
// second box shown beside the first would make the count 2.
int shownAboutBoxes() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        n += w->objectName() == QLatin1String("Apropos") && w->isVisible();
    return n;
}

// The course window, shown, with its logo to click.
struct Course : TestSupport::ShownCourse {
    // Returns whatever Apropos::loaded() reports after the click, so a click that failed to load
    // the box gives null, which callers test with QVERIFY.
    Apropos* clickLogo() {
        w.view().logo->click();
        return Apropos::loaded();
    }
};

// Lets boxes closed from their own events go.
void settle() {
    // Handles pending events once, so work queued by a box that closed itself runs before the next
    // step.
    QCoreApplication::processEvents();
}
} // namespace

class TestApropos : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TestSupport::pinScreen(); }

    // Unloading after every test leaves no box loaded, which firstClickShowsTheBoxWithItsTexts
    // checks before its first click.
    void cleanup() {
        Apropos::unload();
        settle();
    }

    void firstClickShowsTheBoxWithItsTexts() {
        Course l;
        QVERIFY(!Apropos::loaded());
        Apropos* box = l.clickLogo();
        QVERIFY(box);
        QVERIFY(box->form().isShown());
        QCOMPARE(box->form().caption(), Caption);
        QCOMPARE(box->lblVersion.caption(), QStringLiteral("Version 1.0.0"));
        QCOMPARE(box->lblTitle.caption(), Title);
        QCOMPARE(box->lblDescription.caption(), Description);
        QCOMPARE(box->makerLines[0]->caption(), QStringLiteral("Atelier NORVELA"));
        QVERIFY(box->makerLines[0]->font().bold);
        QVERIFY(box->lblTitle.font().bold);
        QCOMPARE(box->lblTitle.font().size, 12.0f);
        // Not modal: the course window goes on working.
        QVERIFY(!QApplication::activeModalWidget());
        // Both checks are needed: no modal widget is active, and the box's own window is not set
        // modal.
        QVERIFY(!box->form().widget()->isModal());
        QVERIFY(l.w.view().nextButton->canBeClicked());
        QCOMPARE(shownAboutBoxes(), 1);
    }

    void fixedDialogInItsPlace() {
        Course l;
        Apropos* box = l.clickLogo();
        QWidget* window = box->form().widget();
        QCOMPARE(box->form().style(), VbFormStyle::FixedDialog);
        // 6030 x 2790 twips inside, from 2340, 1935 twips on the screen.
        QCOMPARE(window->geometry(), QRect(156, 129, 402, 186));
        // Equal minimum and maximum sizes mean the window cannot be resized.
        QCOMPARE(window->minimumSize(), window->maximumSize());
        QCOMPARE(box->picIcon.width(), 2730.0f);
        QCOMPARE(box->picIcon.height(), 720.0f);
        QCOMPARE(box->picIcon.backColor(), QColor(192, 192, 255));
        // The description keeps its width and wraps; every line shows whole.
        QCOMPARE(box->lblDescription.width(), 2655.0f);
        // Taller than one line of its font, in twips, so the text wrapped onto more than one line.
        QVERIFY(box->lblDescription.height() >
                box->lblDescription.label()->fontMetrics().height() * 15.0f);
        // Every text shows whole inside the window.
        std::vector<const VbLabel*> labels = {&box->lblTitle, &box->lblVersion,
                                              &box->lblDescription, &box->lblDisclaimer};
        for (const auto& line : box->makerLines)
            labels.push_back(line.get());
        for (const VbLabel* label : labels) {
            // The width must cover the label's size hint in twips unless the label wraps; the
            // label's name in the message shows which one failed.
            QVERIFY2(label->width() >= label->label()->sizeHint().width() * 15.0f ||
                         label->wordWrap(),
                     qPrintable(label->name()));
            // The bounds are the window's inside size in twips, the same figures as in the
            // geometry above.
            QVERIFY2(label->left() + label->width() <= 6030, qPrintable(label->name()));
            QVERIFY2(label->top() + label->height() <= 2790, qPrintable(label->name()));
        }
        // Being both default and cancel, OK answers Enter, Return and Esc, which the closing rows
        // rely on.
        QVERIFY(box->cmdOK.isDefault());
        QVERIFY(box->cmdOK.isCancel());
        QCOMPARE(window->focusWidget(), box->cmdOK.widget());
        QVERIFY(window->grab().save(TestSupport::shotPath("apropos.png")));
    }

    void secondClickBringsTheSameBox() {
        Course l;
        Apropos* first = l.clickLogo();
        // Texts and caption are changed and the form hidden, so the second click shows which
        // values are set by every click and which only when the box loads.
        first->lblTitle.setCaption(QStringLiteral("x"));
        first->lblDescription.setCaption(QStringLiteral("y"));
        first->form().setCaption(QStringLiteral("z"));
        first->form().hide();
        Apropos* second = l.clickLogo();
        // The same pointer means the box stayed loaded and was not built again.
        QCOMPARE(second, first);
        QVERIFY(second->form().isShown());
        QCOMPARE(second->lblTitle.caption(), Title);
        QCOMPARE(second->lblDescription.caption(), Description);
        // The load step does not run again.
        QCOMPARE(second->form().caption(), QStringLiteral("z"));
        QCOMPARE(shownAboutBoxes(), 1);
    }

    // Each row names one way to close; closing() picks its action by this string.
    void closing_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("OK") << "ok";
        QTest::newRow("Enter") << "enter";
        QTest::newRow("Return") << "return";
        QTest::newRow("Esc") << "escape";
        QTest::newRow("title bar") << "close";
    }

    void closing() {
        QFETCH(QString, how);
        Course l;
        Apropos* box = l.clickLogo();
        // Taken before any key press, because the keys are sent to the widget that holds focus,
        // the OK button as fixedDialogInItsPlace checks.
        QWidget* focus = box->form().widget()->focusWidget();
        if (how == "ok")
            QTest::mouseClick(box->cmdOK.widget(), Qt::LeftButton);
        else if (how == "enter")
            QTest::keyClick(focus, Qt::Key_Enter);
        else if (how == "return")
            QTest::keyClick(focus, Qt::Key_Return);
        else if (how == "escape")
            QTest::keyClick(focus, Qt::Key_Escape);
        else
            box->form().widget()->close();
        // Closing must unload the box, not only hide it; otherwise the next click would find the
        // old box.
        QVERIFY(!Apropos::loaded());
        QCOMPARE(shownAboutBoxes(), 0);
        // Lets the closed box's events run before the logo is clicked again.
        settle();

        // Loaded anew: the load step runs again.
        Apropos* again = l.clickLogo();
        QVERIFY(again);
        QVERIFY(again->form().isShown());
        // The caption is Caption again rather than an old value, so the load step ran again for
        // the new box.
        QCOMPARE(again->form().caption(), Caption);
        QCOMPARE(again->lblVersion.caption(), QStringLiteral("Version 1.0.0"));
        QCOMPARE(again->lblTitle.caption(), Title);
    }
};

QTEST_MAIN(TestApropos)
#include "tst_apropos.moc"
