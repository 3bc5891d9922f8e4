// The about box: opened from the logo with its texts set, one box at a time, closed by OK, Enter,
// Esc or its title bar, and loaded anew after.
#include "aboutbox.h"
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

int shownAboutBoxes() {
    int n = 0;
    // A bool adds 0 or 1, so only visible windows named "AboutBox" are counted.
    for (QWidget* w : QApplication::topLevelWidgets())
        n += w->objectName() == QLatin1String("AboutBox") && w->isVisible();
    return n;
}

// The course window, shown, with its logo to click.
struct Course : TestSupport::ShownCourse {
    // The box loaded after the click, or null when the click loaded none.
    AboutBox* clickLogo() {
        w.view().logo->click();
        return AboutBox::loaded();
    }
};

// Lets boxes closed from their own events go.
void settle() {
    QCoreApplication::processEvents();
}
} // namespace

class TestApropos : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TestSupport::pinScreen(); }

    void cleanup() {
        // Unloading after every test means each test starts with no box loaded, as
        // firstClickShowsTheBoxWithItsTexts checks first.
        AboutBox::unload();
        settle();
    }

    void firstClickShowsTheBoxWithItsTexts() {
        Course l;
        QVERIFY(!AboutBox::loaded());
        AboutBox* box = l.clickLogo();
        QVERIFY(box);
        QVERIFY(box->form().isShown());
        QCOMPARE(box->form().caption(), Caption);
        QCOMPARE(box->versionLabel.caption(), QStringLiteral("Version 1.0.0"));
        QCOMPARE(box->titleLabel.caption(), Title);
        QCOMPARE(box->descriptionLabel.caption(), Description);
        QCOMPARE(box->makerLines[0]->caption(), QStringLiteral("Atelier NORVELA"));
        QVERIFY(box->makerLines[0]->font().bold);
        QVERIFY(box->titleLabel.font().bold);
        QCOMPARE(box->titleLabel.font().size, 12.0f);
        // Not modal: the course window goes on working.
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(!box->form().widget()->isModal());
        QVERIFY(l.w.view().nextButton->canBeClicked());
        QCOMPARE(shownAboutBoxes(), 1);
    }

    void fixedDialogInItsPlace() {
        Course l;
        AboutBox* box = l.clickLogo();
        QWidget* window = box->form().widget();
        QCOMPARE(box->form().style(), VbFormStyle::FixedDialog);
        // 6030 x 2790 twips inside, from 2340, 1935 twips on the screen.
        QCOMPARE(window->geometry(), QRect(156, 129, 402, 186));
        // Equal minimum and maximum sizes: the dialog cannot be resized.
        QCOMPARE(window->minimumSize(), window->maximumSize());
        QCOMPARE(box->logo.width(), 2730.0f);
        QCOMPARE(box->logo.height(), 720.0f);
        QCOMPARE(box->logo.backColor(), QColor(192, 192, 255));
        // The description keeps its width and wraps; every line shows whole.
        QCOMPARE(box->descriptionLabel.width(), 2655.0f);
        // Taller than one line of its font (pixels times 15 in twips), so the description wraps
        // onto more lines.
        QVERIFY(box->descriptionLabel.height() >
                box->descriptionLabel.label()->fontMetrics().height() * 15.0f);
        // Every text shows whole inside the window.
        std::vector<const VbLabel*> labels = {&box->titleLabel, &box->versionLabel,
                                              &box->descriptionLabel, &box->disclaimerLabel};
        for (const auto& line : box->makerLines)
            labels.push_back(line.get());
        for (const VbLabel* label : labels) {
            // Either the label is wide enough, in twips, for its text on one line, or it wraps.
            QVERIFY2(label->width() >= label->label()->sizeHint().width() * 15.0f ||
                         label->wordWrap(),
                     qPrintable(label->name()));
            QVERIFY2(label->left() + label->width() <= 6030, qPrintable(label->name()));
            QVERIFY2(label->top() + label->height() <= 2790, qPrintable(label->name()));
        }
        // Being both default and cancel is what lets Enter, Return and Esc close the box through
        // OK in closing().
        QVERIFY(box->okButton.isDefault());
        QVERIFY(box->okButton.isCancel());
        QCOMPARE(window->focusWidget(), box->okButton.widget());
        QVERIFY(window->grab().save(TestSupport::shotPath("apropos.png")));
    }

    void secondClickBringsTheSameBox() {
        Course l;
        AboutBox* first = l.clickLogo();
        // Texts and caption are changed and the box hidden. A second click restores title and
        // description, but the caption set by the load step stays "z".
        first->titleLabel.setCaption(QStringLiteral("x"));
        first->descriptionLabel.setCaption(QStringLiteral("y"));
        first->form().setCaption(QStringLiteral("z"));
        first->form().hide();
        AboutBox* second = l.clickLogo();
        QCOMPARE(second, first);
        QVERIFY(second->form().isShown());
        QCOMPARE(second->titleLabel.caption(), Title);
        QCOMPARE(second->descriptionLabel.caption(), Description);
        // The load step does not run again.
        QCOMPARE(second->form().caption(), QStringLiteral("z"));
        QCOMPARE(shownAboutBoxes(), 1);
    }

    // One row per way of closing; each must unload the box, not just hide it.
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
        AboutBox* box = l.clickLogo();
        // Keys go to the focused widget, which fixedDialogInItsPlace shows is the OK button.
        QWidget* focus = box->form().widget()->focusWidget();
        if (how == "ok")
            QTest::mouseClick(box->okButton.widget(), Qt::LeftButton);
        else if (how == "enter")
            QTest::keyClick(focus, Qt::Key_Enter);
        else if (how == "return")
            QTest::keyClick(focus, Qt::Key_Return);
        else if (how == "escape")
            QTest::keyClick(focus, Qt::Key_Escape);
        else
            box->form().widget()->close();
        QVERIFY(!AboutBox::loaded());
        QCOMPARE(shownAboutBoxes(), 0);
        // Lets the closed box go before the logo is clicked again.
        settle();

        // Loaded anew: the load step runs again.
        AboutBox* again = l.clickLogo();
        QVERIFY(again);
        QVERIFY(again->form().isShown());
        QCOMPARE(again->form().caption(), Caption);
        QCOMPARE(again->versionLabel.caption(), QStringLiteral("Version 1.0.0"));
        QCOMPARE(again->titleLabel.caption(), Title);
    }
};

// Supplies main(), creating the application the widgets need before the tests run.
QTEST_MAIN(TestApropos)
#include "tst_aboutbox.moc"
