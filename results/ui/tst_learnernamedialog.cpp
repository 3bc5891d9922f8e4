// The « Prénom et nom » dialog by keyboard: a name typed and Enter pressed, an empty or blank
// one refused without closing, the length capped when typed or pasted, and the names a screen
// reader reads.
#include "learner.h"
#include "learnernamedialog.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// Typed one character at a time, accented letters included (keyClicks takes ASCII only).
void type(QWidget* widget, const QString& text) {
    // Each character goes out as a press and a release with key code 0 and the character as the
    // event text, so QLineEdit inserts it from the text alone.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
    }
}

} // namespace

// Each test builds its own dialog and finds its widgets by type, or by sentence for the refusal,
// because the dialog exposes only name().
class TestLearnerNameDialog : public QObject {
    Q_OBJECT

    static QLineEdit* field(LearnerNameDialog& d) { return d.findChild<QLineEdit*>(); }
    // The refusal label is matched by the start of its sentence, so changing that wording in the
    // dialog means changing it here too.
    static QLabel* refusal(LearnerNameDialog& d) {
        for (QLabel* label : d.findChildren<QLabel*>())
            if (label->text().startsWith(QStringLiteral("Le nom ne peut pas")))
                return label;
        return nullptr;
    }

private slots:
    // Each row gives the characters typed, whether Enter should close the dialog, and the name
    // expected afterwards, which is empty for the refused rows.
    void typedAndEntered_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("name");
        QTest::newRow("a name") << "Léa Martin" << true << "Léa Martin";
        QTest::newRow("spaces around and inside") << "   Léa    Martin  " << true << "Léa Martin";
        QTest::newRow("nothing") << "" << false << "";
        QTest::newRow("blank") << "     " << false << "";
    }
    void typedAndEntered() {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        LearnerNameDialog dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Activating the window lets the focus set in the constructor land on the field, and
        // QTRY_COMPARE waits until it has.
        QApplication::setActiveWindow(&dialog);
        QTRY_COMPARE(QApplication::focusWidget(), field(dialog));
        type(QApplication::focusWidget(), typed);
        // Return reaches the start button because it is the default button, and the button then
        // calls the overridden accept.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(dialog.isVisible(), !accepted);
        // After a refusal the dialog is still open, so result() keeps its initial Rejected value.
        QCOMPARE(dialog.result(), accepted ? int(QDialog::Accepted) : int(QDialog::Rejected));
        QTEST(dialog.name(), "name");
        // The refusal label exists in every row; only its visibility differs between accepted and
        // refused names.
        QVERIFY(refusal(dialog));
        QCOMPARE(refusal(dialog)->isVisible(), !accepted);
        if (!accepted) {
            // The learner stays in the field and tries again.
            QCOMPARE(QApplication::focusWidget(), field(dialog));
            // Typing emits textEdited, which is connected to hiding the refusal.
            type(field(dialog), QStringLiteral("Noé"));
            QVERIFY(!refusal(dialog)->isVisible());
            // The tab order set in the constructor goes from the field to the start button, where
            // Space presses it.
            QTest::keyClick(field(dialog), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), dialog.findChild<QPushButton*>());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            QVERIFY(!dialog.isVisible());
            QCOMPARE(dialog.name(), QStringLiteral("Noé"));
        }
    }

    void lengthCapped_data() {
        QTest::addColumn<bool>("pasted");
        QTest::newRow("typed") << false;
        QTest::newRow("pasted") << true;
    }
    void lengthCapped() {
        QFETCH(bool, pasted);
        LearnerNameDialog dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The comparison below holds only when Learner::MaxNameLength is at most 100.
        const QString longName = QString(100, QLatin1Char('x'));
        if (pasted) {
            QApplication::clipboard()->setText(longName);
            field(dialog)->paste();
        } else {
            type(field(dialog), longName);
        }
        QCOMPARE(field(dialog)->text().size(), Learner::MaxNameLength);
        // Calling accept directly runs the same cleaning, and a run of x's has no spaces to
        // remove.
        dialog.accept();
        QCOMPARE(dialog.name(), QString(Learner::MaxNameLength, QLatin1Char('x')));
    }

    void namesForScreenReaders() {
        LearnerNameDialog dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QAccessibleInterface* f = QAccessible::queryAccessibleInterface(field(dialog));
        QVERIFY(f);
        QCOMPARE(f->text(QAccessible::Name), QStringLiteral("Prénom et nom"));
        QVERIFY(!f->text(QAccessible::Description).isEmpty());
        QAccessibleInterface* b =
            QAccessible::queryAccessibleInterface(dialog.findChild<QPushButton*>());
        QCOMPARE(b->text(QAccessible::Name), QStringLiteral("Commencer la séance"));
        // The label's mnemonic reaches the field (Alt+P).
        QTest::keyClick(&dialog, Qt::Key_Tab);
        QTest::keyClick(&dialog, Qt::Key_P, Qt::AltModifier);
        QTRY_COMPARE(QApplication::focusWidget(), field(dialog));
        // Pictures to look at, when asked for: as it opens, and refusing an empty name.
        const QString shot = qEnvironmentVariable("LESSON_SCREENSHOTS");
        if (!shot.isEmpty()) {
            QVERIFY(dialog.grab().save(shot + QStringLiteral("/prenom-et-nom.png")));
            // The field is still empty here, so accept refuses and the second picture shows the
            // refusal.
            dialog.accept();
            QVERIFY(dialog.isVisible());
            QVERIFY(dialog.grab().save(shot + QStringLiteral("/prenom-et-nom-refus.png")));
        }
    }
};

QTEST_MAIN(TestLearnerNameDialog)
#include "tst_learnernamedialog.moc"
