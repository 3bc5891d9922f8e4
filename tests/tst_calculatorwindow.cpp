// The calculator window: its look, keys, keyboard, message box, lifecycle and placement.
#include "calculatorwindow.h"
#include "testsupport.h"

#include <functional>
#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

// Registers Qt::KeyboardModifiers as a metatype so keyboard_data can use it as a column type and
// keyboard can QFETCH it back.
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

namespace {

// Splits a space-separated key sequence into captions; SkipEmptyParts drops doubled, leading or
// trailing spaces, so "7  + 8 " still gives three captions and an empty string gives none.
QStringList tokens(const QString& sequence) {
    return sequence.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Clicks the keys with these captions, as the learner would.
void click(CalculatorWindow* calc, const QString& sequence) {
    for (const QString& caption : tokens(sequence)) {
        // A caption with no key fails the test with that caption as its message; QVERIFY2 returns
        // only from this helper, so the caller runs on after the failure is recorded.
        VbCommandButton* key = calc->key(caption);
        QVERIFY2(key, qPrintable(caption));
        key->click();
    }
}

// A loaded, shown calculator cleared with C, whatever earlier tests left in its operands.
void sendMouse(const QWidget* to, QEvent::Type type, QPoint global, Qt::MouseButtons buttons) {
    // Converts the global point to the widget's own coordinates; the event carries both, so a
    // handler reading either position sees the same place.
    const QPointF local = to->mapFromGlobal(QPointF(global));
    // The button that caused the event is always LeftButton, while buttons tells which are still
    // held: LeftButton for press and moves, NoButton on release.
    QMouseEvent e(type, local, local, QPointF(global), Qt::LeftButton, buttons, Qt::NoModifier);
    // sendEvent delivers at once, without the event queue; its receiver is non-const, hence the
    // const_cast.
    QApplication::sendEvent(const_cast<QWidget*>(to), &e);
}

// The learner drags the window by its title strip; where the drag began.
QPoint dragTitleStrip(CalculatorWindow* calc, QPoint by) {
    // Finds the strip by its object name "caption" among the descendants of the form's top-level
    // widget.
    const QWidget* strip = calc->form().widget()->findChild<QWidget*>(QStringLiteral("caption"));
    // Grips 60 pixels in and 8 down, inside the 191 by 16 strip that dragByItsTitleStrip checks.
    const QPoint grip = strip->mapToGlobal(QPoint(60, 8));
    sendMouse(strip, QEvent::MouseButtonPress, grip, Qt::LeftButton);
    // Moves in two steps, a third of the way and then all of it; with by = (-300, 200) the first
    // step is (-100, 67), since QPoint division rounds each coordinate.
    sendMouse(strip, QEvent::MouseMove, grip + by / 3, Qt::LeftButton);
    sendMouse(strip, QEvent::MouseMove, grip + by, Qt::LeftButton);
    sendMouse(strip, QEvent::MouseButtonRelease, grip + by, Qt::NoButton);
    // Returns the press point so a caller can send later moves relative to where the drag began.
    return grip;
}

CalculatorWindow* freshCalculator() {
    // show() loads the window if needed and returns the one loaded instance; a second call returns
    // the same pointer.
    CalculatorWindow* calc = CalculatorWindow::show();
    // C resets the readout to "0,", and cancelPutsItBack shows it also resets the engine state and
    // puts the window back at 750,320 pixels, so each test using this starts from the same place.
    calc->key(QStringLiteral("C"))->click();
    return calc;
}

// What a message box showed, copied while it was still open, because the box is gone by the time
// the test checks it.
struct SeenBox {
    QString text;
    QString title;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    Qt::WindowModality modality;
};

// Watches for a modal message box; when one opens it is remembered and closed with OK. The watch
// runs inside the box's own event loop.
class ModalBoxCloser {
public:
    ModalBoxCloser() {
        // Polls every 5 ms; a QTimer still fires inside the nested event loop a modal box runs, so
        // check sees the box while the code that opened it is still blocked in that call.
        QObject::connect(&m_timer, &QTimer::timeout, [this] { check(); });
        m_timer.start(5);
    }
    // Every box seen, in the order they opened.
    QList<SeenBox> seen;
    // Optional hook run while the box is open, before OK is clicked; tests use it to read the
    // readout or to unload the window at that moment.
    std::function<void()> whileOpen;

private:
    void check() {
        // activeModalWidget is null when no modal window is open, and a modal window that is not a
        // QMessageBox gives null from the cast; either way this tick does nothing.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen << SeenBox{box->text(), box->windowTitle(), box->icon(), box->standardButtons(),
                        box->windowModality()};
        if (whileOpen)
            whileOpen();
        // Clicking OK ends the box's loop, so the call that showed it returns and the code that
        // was blocked goes on.
        box->button(QMessageBox::Ok)->click();
    }
    // Owned by the closer, so polling stops when the closer goes out of scope at the end of the
    // test function.
    QTimer m_timer;
};

} // namespace

class TestCalculatrice : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // The pixel checks in later tests rely on the pinned screen's 15 twips per pixel; no
        // calculator may be loaded before the first test.
        TestSupport::pinScreen();
        QVERIFY(!CalculatorWindow::loaded());
    }

    // Runs after every test function and every data row, so each one starts with no calculator
    // loaded.
    void cleanup() { CalculatorWindow::unload(); }

    void showLoadsOnce() {
        CalculatorWindow* calc = CalculatorWindow::show();
        QVERIFY(calc);
        QCOMPARE(CalculatorWindow::loaded(), calc);
        QVERIFY(calc->form().isShown());
        QCOMPARE(CalculatorWindow::show(), calc);
        QWidget* window = calc->form().widget();
        // A top-level window, not a child of another widget, and not modal.
        QVERIFY(!window->parentWidget());
        QVERIFY(!window->isModal());
        CalculatorWindow::unload();
        QVERIFY(!CalculatorWindow::loaded());
    }

    void windowLooks() {
        CalculatorWindow* calc = CalculatorWindow::show();
        VbForm& form = calc->form();
        QCOMPARE(form.caption(), QStringLiteral(" Calculatrice"));
        QCOMPARE(form.style(), VbFormStyle::FixedToolWindow);
        // Width and Height are in twips: 2865 / 15 = 191 and 2610 / 15 = 174, the client size
        // checked below.
        QCOMPARE(form.width(), 2865.0f);
        QCOMPARE(form.height(), 2610.0f);
        QWidget* w = form.widget();
        // Width and Height are the inside; the window adds its own border and title strip, with
        // no button in it: the window manager gives it no frame.
        QCOMPARE(form.clientWidget()->size(), QSize(191, 174));
        QCOMPARE(form.clientWidget()->geometry(), QRect(3, 19, 191, 174));
        // Outer 197 = 3 + 191 + 3 and 196 = 19 + 174 + 3, from the client rectangle placed at (3,
        // 19).
        QCOMPARE(w->size(), QSize(197, 196));
        // Equal minimum and maximum sizes keep the window from being resized.
        QCOMPARE(w->minimumSize(), w->maximumSize());
        QCOMPARE(w->palette().color(QPalette::Window), QColor(186, 145, 122));
        QVERIFY(!w->windowIcon().isNull());
        const VbFont font{QStringLiteral("System"), 9.75f, true, false};
        QCOMPARE(form.font(), font);
        const Qt::WindowFlags flags = w->windowFlags();
        // WindowType_Mask keeps only the window type bits, dropping the hint flags tested below.
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
        QVERIFY(flags.testFlag(Qt::FramelessWindowHint));
        QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    }

    void keys_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRectF>("twips");
        QTest::addColumn<QString>("spoken");

        // Every key is 400 twips high; only "0" is wider, 950 twips, spanning two columns.
        const auto row = [](const char* caption, const char* name, qreal left, qreal top,
                            qreal width, const char* spoken) {
            QTest::newRow(name) << QString::fromLatin1(caption) << QString::fromLatin1(name)
                                << QRectF(left, top, width, 400) << QString::fromUtf8(spoken);
        };
        row("7", "Number7", 100, 590, 400, "sept");
        row("8", "Number8", 650, 590, 400, "huit");
        row("9", "Number9", 1200, 590, 400, "neuf");
        row("C", "Cancel", 1850, 590, 400, "effacer");
        row("CE", "CancelEntry", 2370, 590, 400, "effacer l'entrée");
        row("4", "Number4", 100, 1100, 400, "quatre");
        row("5", "Number5", 650, 1100, 400, "cinq");
        row("6", "Number6", 1200, 1100, 400, "six");
        row("+", "Operator1", 1850, 1100, 400, "plus");
        row("-", "Operator3", 2370, 1100, 400, "moins");
        row("1", "Number1", 100, 1610, 400, "un");
        row("2", "Number2", 650, 1610, 400, "deux");
        row("3", "Number3", 1200, 1610, 400, "trois");
        row("X", "Operator2", 1850, 1610, 400, "multiplié par");
        row("/", "Operator0", 2370, 1610, 400, "divisé par");
        row("0", "Number0", 100, 2120, 950, "zéro");
        row(",", "Decimal", 1200, 2120, 400, "virgule");
        row("=", "Operator4", 1850, 2120, 400, "égal");
        row("%", "Percent", 2370, 2120, 400, "pour cent");
    }

    void keys() {
        QFETCH(QString, caption);
        QFETCH(QString, name);
        QFETCH(QRectF, twips);
        QFETCH(QString, spoken);
        CalculatorWindow* calc = CalculatorWindow::show();
        VbCommandButton* key = calc->key(caption);
        QVERIFY(key);
        QCOMPARE(key->name(), name);
        QCOMPARE(key->button()->text(), caption);
        QCOMPARE(QRectF(key->left(), key->top(), key->width(), key->height()), twips);
        // On the pinned screen every edge is the twips divided by 15, rounded.
        const QRect px = key->widget()->geometry();
        // For "0": left 100 / 15 = 6.67 rounds to 7 and right 1050 / 15 = 70, so the button is 63
        // pixels wide.
        QCOMPARE(px.left(), qRound(twips.left() / 15));
        QCOMPARE(px.top(), qRound(twips.top() / 15));
        // The right edge is taken as x + width because QRect::right() is one pixel short of that.
        QCOMPARE(px.x() + px.width(), qRound(twips.right() / 15));
        QCOMPARE(px.y() + px.height(), qRound(twips.bottom() / 15));
        // Keys sit in the client area, not on the frame with its title strip.
        QCOMPARE(key->widget()->parentWidget(), calc->form().clientWidget());
        QCOMPARE(key->font(), calc->form().font());
        // FontCatalog::qfont turns the design font into the QFont the button actually shows.
        QCOMPARE(key->button()->font(), FontCatalog::qfont(calc->form().font()));
        QCOMPARE(key->widget()->accessibleName(), spoken);
    }

    void readout() {
        CalculatorWindow* calc = CalculatorWindow::show();
        const VbLabel& readout = calc->readout();
        QCOMPARE(readout.name(), QStringLiteral("Readout"));
        QCOMPARE(readout.caption(), QStringLiteral("0,"));
        QCOMPARE(QRectF(readout.left(), readout.top(), readout.width(), readout.height()),
                 QRectF(120, 100, 2620, 375));
        QCOMPARE(readout.alignment(), Qt::Alignment(Qt::AlignRight));
        QCOMPARE(readout.foreColor(), QColor(255, 255, 0));
        QCOMPARE(readout.backColor(), QColor(64, 64, 64));
        QVERIFY(!readout.transparent());
        const VbFont font{QStringLiteral("MS Sans Serif"), 12.0f, true, false};
        QCOMPARE(readout.font(), font);
        QCOMPARE(readout.widget()->accessibleName(), QStringLiteral("Affichage"));
        QCOMPARE(readout.widget()->accessibleDescription(), QStringLiteral("0,"));
        QCOMPARE(readout.widget()->focusPolicy(), Qt::NoFocus);
    }

    void focusOrder() {
        CalculatorWindow* calc = CalculatorWindow::show();
        const QStringList expected = tokens("0 1 2 3 4 5 6 7 8 9 C CE + - X / = % ,");
        QStringList order;
        QWidget* w = calc->key(QStringLiteral("0"))->widget();
        // Walks the focus chain from "0" back round to it, keeping only widgets that take Tab
        // focus, so the readout, which has NoFocus, is skipped; the size guard ends the walk one
        // entry past the expected count if the chain never returns.
        do {
            if (w->focusPolicy() & Qt::TabFocus)
                order << static_cast<QPushButton*>(w)->text();
            w = w->nextInFocusChain();
        } while (w != calc->key(QStringLiteral("0"))->widget() && order.size() <= expected.size());
        QCOMPARE(order, expected);
    }

    // The buttons run the keys: a few sequences that press every one of them.
    void clicks_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("readout");

        // Results show the decimal comma; a number still being typed carries a trailing comma, as
        // "0," does, while a computed whole result such as 15 does not.
        QTest::newRow("7 + 8 =") << "7 + 8 ="
                                 << "15";
        // The second minus, right after an operator, is expected to make the 4 negative: 9 - (-4)
        // = 13.
        QTest::newRow("9 - - 4 =") << "9 - - 4 ="
                                   << "13";
        QTest::newRow("2 0 0 + 5 % =") << "2 0 0 + 5 % ="
                                       << "10";
        QTest::newRow("3 , 5 X 2 =") << "3 , 5 X 2 ="
                                     << "7";
        // CE drops only the 3 being typed, so 5 + 4 = 9.
        QTest::newRow("5 + 3 CE 4 =") << "5 + 3 CE 4 ="
                                      << "9";
        // 6 / 16 = 0.375, shown as "0,375".
        QTest::newRow("6 / 1 6 =") << "6 / 1 6 ="
                                   << "0,375";
        QTest::newRow("C clears") << "7 + 8 = C"
                                  << "0,";
    }

    void clicks() {
        QFETCH(QString, keys);
        QFETCH(QString, readout);
        CalculatorWindow* calc = freshCalculator();
        click(calc, keys);
        // The caption, the label text and the accessible description must all agree.
        QCOMPARE(calc->readout().caption(), readout);
        QCOMPARE(calc->readout().label()->text(), readout);
        QCOMPARE(calc->readout().widget()->accessibleDescription(), readout);
    }

    void keyboard_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("clicked");

        const Qt::KeyboardModifiers none = Qt::NoModifier;
        for (int d = 0; d <= 9; ++d) {
            const QByteArray name = "digit " + QByteArray::number(d);
            // Qt::Key_0 to Qt::Key_9 are consecutive codes, so Key_0 + d is the key for digit d.
            QTest::newRow(name.constData()) << int(Qt::Key_0 + d) << none << QString::number(d);
        }
        // The keypad 5 clicks the same key as the main-row 5.
        QTest::newRow("keypad digit")
            << int(Qt::Key_5) << Qt::KeyboardModifiers(Qt::KeypadModifier) << "5";
        QTest::newRow("plus") << int(Qt::Key_Plus) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                              << "+";
        QTest::newRow("minus") << int(Qt::Key_Minus) << none << "-";
        QTest::newRow("star") << int(Qt::Key_Asterisk) << none << "X";
        QTest::newRow("x") << int(Qt::Key_X) << none << "X";
        QTest::newRow("X") << int(Qt::Key_X) << Qt::KeyboardModifiers(Qt::ShiftModifier) << "X";
        QTest::newRow("slash") << int(Qt::Key_Slash) << none << "/";
        QTest::newRow("Return") << int(Qt::Key_Return) << none << "=";
        QTest::newRow("keypad Enter")
            << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << "=";
        QTest::newRow("equal") << int(Qt::Key_Equal) << none << "=";
        // Both the comma and the full stop click the "," key.
        QTest::newRow("comma") << int(Qt::Key_Comma) << none << ",";
        QTest::newRow("point") << int(Qt::Key_Period) << none << ",";
        QTest::newRow("percent") << int(Qt::Key_Percent) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                 << "%";
        QTest::newRow("Escape") << int(Qt::Key_Escape) << none << "C";
        QTest::newRow("Delete") << int(Qt::Key_Delete) << none << "CE";
        // An empty expected caption means no button may be clicked: Ctrl and Alt combinations and
        // plain letters other than x are ignored.
        QTest::newRow("Ctrl+C") << int(Qt::Key_C) << Qt::KeyboardModifiers(Qt::ControlModifier)
                                << "";
        QTest::newRow("Ctrl+5") << int(Qt::Key_5) << Qt::KeyboardModifiers(Qt::ControlModifier)
                                << "";
        QTest::newRow("Alt+F4") << int(Qt::Key_F4) << Qt::KeyboardModifiers(Qt::AltModifier) << "";
        QTest::newRow("letter") << int(Qt::Key_A) << none << "";
    }

    // A key goes first to the button that has the focus, which leaves it to the window; the window
    // clicks the matching button.
    void keyboard() {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, clicked);
        CalculatorWindow* calc = freshCalculator();
        QStringList seen;
        QList<QMetaObject::Connection> connections;
        for (const QString& caption : tokens("0 1 2 3 4 5 6 7 8 9 C CE + - X / = % ,")) {
            // Records every key's clicks, to find which button the key press reached.
            connections << QObject::connect(calc->key(caption)->button(), &QPushButton::clicked,
                                            [&seen, caption] { seen << caption; });
        }
        // The key goes to the "7" button, so "7" must not be clicked as well when the key belongs
        // to another button.
        QTest::keyClick(calc->key(QStringLiteral("7"))->button(), Qt::Key(key), modifiers);
        // Disconnects because the lambdas hold a reference to the local list, which no click may
        // reach after this function returns.
        for (const auto& c : connections)
            QObject::disconnect(c);
        // Exactly one click for a mapped key and none otherwise.
        QCOMPARE(seen, clicked.isEmpty() ? QStringList() : QStringList{clicked});
    }

    void heldKeyDoesNotRepeat() {
        CalculatorWindow* calc = freshCalculator();
        calc->key(QStringLiteral("4"))->click();
        // An auto-repeat press of 4, as a held key sends; the window takes it but adds no digit,
        // so the readout stays "4,".
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_4, Qt::NoModifier, QStringLiteral("4"), true);
        QApplication::sendEvent(calc->form().widget(), &repeat);
        QVERIFY(repeat.isAccepted());
        QCOMPARE(calc->readout().caption(), QStringLiteral("4,"));
    }

    // Assistive technologies hear "Affichage" and the number it shows.
    void readoutIsAccessible() {
        CalculatorWindow* calc = freshCalculator();
        QAccessibleInterface* iface =
            QAccessible::queryAccessibleInterface(calc->readout().widget());
        QVERIFY(iface);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Affichage"));
        QCOMPARE(iface->text(QAccessible::Description), QStringLiteral("0,"));
        click(calc, "4 2");
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Affichage"));
        // The description follows the readout as digits are typed.
        QCOMPARE(iface->text(QAccessible::Description), QStringLiteral("42,"));
        QAccessibleInterface* key =
            QAccessible::queryAccessibleInterface(calc->key(QStringLiteral("X"))->widget());
        QVERIFY(key);
        QCOMPARE(key->text(QAccessible::Name), QStringLiteral("multiplié par"));
    }

    void divisionByZero() {
        CalculatorWindow* calc = freshCalculator();
        ModalBoxCloser closer;
        QString readoutWhileOpen;
        // Reads the readout from inside the box's loop, to see what the learner sees behind the
        // box.
        closer.whileOpen = [&] { readoutWhileOpen = calc->readout().caption(); };
        click(calc, "1 0 / 0 =");
        QCOMPARE(closer.seen.size(), 1);
        const SeenBox& box = closer.seen.at(0);
        QCOMPARE(box.text, QStringLiteral("Division par zéro."));
        QCOMPARE(box.title, QStringLiteral("Calculatrice"));
        QCOMPARE(box.icon, QMessageBox::Warning);
        QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(box.modality, Qt::ApplicationModal);
        // While the box is open the readout shows "0,", the divisor; after OK it shows the
        // dividend "10," again.
        QCOMPARE(readoutWhileOpen, QStringLiteral("0,"));
        QCOMPARE(calc->readout().caption(), QStringLiteral("10,"));
        // The calculator goes on with the dividend.
        click(calc, "/ 4 =");
        // 10 / 4 = 2.5 shown as "2,5", with no second box.
        QCOMPARE(calc->readout().caption(), QStringLiteral("2,5"));
        QCOMPARE(closer.seen.size(), 1);
    }

    void unloadWhileTheBoxIsOpen() {
        CalculatorWindow* calc = freshCalculator();
        QPointer<QWidget> window = calc->form().widget();
        ModalBoxCloser closer;
        // Unloads from inside the box's own loop, while the click that opened the box is still
        // running.
        closer.whileOpen = [] { CalculatorWindow::unload(); };
        click(calc, "1 / 0 =");
        QCOMPARE(closer.seen.size(), 1);
        QVERIFY(!CalculatorWindow::loaded());
        // The QPointer turns null when the widget is deleted, so this checks the window was
        // destroyed, not only hidden.
        QVERIFY(!window);
        calc = CalculatorWindow::show();
        // A new show starts from "0," and computes normally: 2 X 3 = 6.
        QCOMPARE(calc->readout().caption(), QStringLiteral("0,"));
        click(calc, "2 X 3 =");
        QCOMPARE(calc->readout().caption(), QStringLiteral("6"));
    }

    // Unloaded, the window is gone from the screen; loaded again, it is as a new one: the load step
    // runs from the start, whether the program built it again or kept it hidden meanwhile.
    void unloadAndShowAgain() {
        CalculatorWindow* calc = freshCalculator();
        // Leaves the first operand at 15 and the second at "8,", with "5," being typed.
        click(calc, "7 + 8 = 5 ,");
        calc->key(QStringLiteral("CE"))->widget()->setFocus();
        QPointer<QWidget> window = calc->form().widget();
        dragTitleStrip(calc, QPoint(-200, 100));
        QVERIFY(calc->form().movedByUser());
        CalculatorWindow::unload();
        QVERIFY(!CalculatorWindow::loaded());
        // Accepts either a destroyed window, where the QPointer is null, or one kept but hidden.
        QVERIFY(!window || !window->isVisible());

        calc = CalculatorWindow::show();
        QVERIFY(calc->form().widget()->isVisible());
        QVERIFY(!calc->form().movedByUser());
        QCOMPARE(calc->form().widget()->pos(), QPoint(750, 320));
        // No widget has focus after the new load, so the focus set on CE earlier is not carried
        // over.
        QVERIFY(!calc->form().widget()->focusWidget());
        QCOMPARE(calc->readout().caption(), QStringLiteral("0,"));
        const CalculatorEngine::State& s = calc->engine().state();
        // The operands from before the unload survive it, while the readout, comma flag, operation
        // count, last entry and pending operator are back at their start values.
        QCOMPARE(s.Operande1, CalculatorOperand::fromNumber(15));
        QCOMPARE(s.Operande2, CalculatorOperand::fromText(QStringLiteral("8,")));
        QCOMPARE(s.readout, QStringLiteral("0,"));
        QCOMPARE(s.VirguleSaisie, false);
        QCOMPARE(s.NbOperations, qint16(0));
        QVERIFY(s.DerniereSaisie == CalculatorEngine::Saisie::NONE);
        QCOMPARE(s.OperateurEnCours, QLatin1Char(' '));
        // 11250 and 4800 twips are 750 and 320 pixels at 15 twips per pixel.
        QCOMPARE(calc->form().left(), 11250.0f);
        QCOMPARE(calc->form().top(), 4800.0f);
    }

    void userCannotClose() {
        CalculatorWindow* calc = CalculatorWindow::show();
        QWidget* w = calc->form().widget();
        QVERIFY(!calc->form().userCanClose());
        // close() returns false when the close event is ignored, and the window stays shown.
        QVERIFY(!w->close());
        QVERIFY(w->isVisible());
        QCloseEvent event;
        // A close event sent directly is refused too, and the window stays loaded.
        QApplication::sendEvent(w, &event);
        QVERIFY(!event.isAccepted());
        QVERIFY(w->isVisible());
        QCOMPARE(CalculatorWindow::loaded(), calc);
    }

    void loadPlacesItAt750By320Pixels() {
        CalculatorWindow* calc = CalculatorWindow::show();
        // 750 x 15 = 11250 and 320 x 15 = 4800.
        QCOMPARE(calc->form().left(), 11250.0f);
        QCOMPARE(calc->form().top(), 4800.0f);
        QCOMPARE(calc->form().widget()->pos(), QPoint(750, 320));
    }

    // The window draws its own title strip, with no button: dragging it moves the window, even
    // while the program is still putting it in place, and the place is then the learner's.
    void dragByItsTitleStrip() {
        CalculatorWindow* calc = freshCalculator();
        QWidget* window = calc->form().widget();
        const QWidget* strip = window->findChild<QWidget*>(QStringLiteral("caption"));
        QVERIFY(strip);
        // The strip fills the band above the client area, which begins at y 19.
        QCOMPARE(strip->geometry(), QRect(3, 3, 191, 16));
        QVERIFY(strip->findChildren<QAbstractButton*>().isEmpty());
        const QPoint grip = dragTitleStrip(calc, QPoint(-300, 200));
        // 750 - 300 = 450 and 320 + 200 = 520; QTRY_COMPARE waits in case the move arrives through
        // queued events.
        QTRY_COMPARE(window->pos(), QPoint(450, 520));
        QVERIFY(calc->form().movedByUser());
        // Left and Top follow the new pixel position, times 15 twips.
        QCOMPARE(calc->form().left(), 450.0f * 15);
        QCOMPARE(calc->form().top(), 520.0f * 15);
        // The pointer moving on afterwards moves nothing.
        sendMouse(strip, QEvent::MouseMove, grip, Qt::NoButton);
        QCOMPARE(window->pos(), QPoint(450, 520));
    }

    void cancelPutsItBack() {
        CalculatorWindow* calc = freshCalculator();
        // 3000 and 6000 twips are 200 and 400 pixels.
        calc->form().move(3000, 6000);
        QCOMPARE(calc->form().widget()->pos(), QPoint(200, 400));
        click(calc, "4 + 2");
        calc->key(QStringLiteral("C"))->click();
        QCOMPARE(calc->form().left(), 11250.0f);
        QCOMPARE(calc->form().top(), 4800.0f);
        QCOMPARE(calc->form().widget()->pos(), QPoint(750, 320));
        QVERIFY(calc->form().alwaysOnTop());
        QVERIFY(calc->form().isShown());
        QCOMPARE(calc->readout().caption(), QStringLiteral("0,"));
        // C puts back the place, the always-on-top state and the visibility, and resets the engine
        // to a default-constructed State, operands included.
        QVERIFY(calc->engine().state() == CalculatorEngine::State());
    }

    void longNumbersFitTheReadout_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("readout");
        QTest::addColumn<bool>("smaller");

        QTest::newRow("short") << "1 2 3 , 4 5"
                               << "123,45" << false;
        // 1 / 7 shows 15 significant digits and still fits at 12 points.
        QTest::newRow("fifteen digits") << "1 / 7 ="
                                        << "0,142857142857143" << false;
        // A minus typed first makes the first factor negative; the product is shown in exponent
        // form, and the font shrinks to fit.
        QTest::newRow("negative in exponent form") << "- 1 2 3 4 5 6 7 8 9 X 1 2 3 4 5 6 7 8 9 ="
                                                   << "-1,52415787501905E+16" << true;
        QTest::newRow("long typed number") << "1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2"
                                           << "1234567890123456789012," << true;
    }

    void longNumbersFitTheReadout() {
        QFETCH(QString, keys);
        QFETCH(QString, readout);
        QFETCH(bool, smaller);
        CalculatorWindow* calc = freshCalculator();
        click(calc, keys);
        const QLabel* label = calc->readout().label();
        QCOMPARE(label->text(), readout);
        // The text's width in the label's current font fits inside the label's contents.
        QVERIFY(QFontMetrics(label->font()).horizontalAdvance(readout) <=
                label->contentsRect().width());
        QCOMPARE(label->font().pointSizeF() < 12.0, smaller);
        // The design font stays; the next short number is back in it.
        QCOMPARE(calc->readout().font().size, 12.0f);
        calc->key(QStringLiteral("C"))->click();
        QCOMPARE(label->font().pointSizeF(), 12.0);
    }

    // However long a number, the learner sees its sign and first digits; every digit stays in the
    // caption and in what a screen reader says.
    void numbersTooLongKeepTheirStart_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("start");
        QTest::newRow("60 sevens")
            << QStringLiteral("7 ").repeated(60).trimmed() << QStringLiteral("7777777");
        QTest::newRow("a minus and 60 nines")
            << (QStringLiteral("- ") + QStringLiteral("9 ").repeated(60)).trimmed()
            << QStringLiteral("-999999");
    }

    void numbersTooLongKeepTheirStart() {
        QFETCH(QString, keys);
        QFETCH(QString, start);
        CalculatorWindow* calc = freshCalculator();
        click(calc, keys);
        const QLabel* label = calc->readout().label();
        // The caption keeps every digit, more than 60 characters.
        QVERIFY(calc->readout().caption().size() > 60);
        QVERIFY2(label->text().startsWith(start), qPrintable(label->text()));
        // The shown text ends in an ellipsis, U+2026, and is left-aligned so its sign and first
        // digits show.
        QVERIFY(label->text().endsWith(QChar(0x2026)));
        QVERIFY(label->alignment() & Qt::AlignLeft);
        QVERIFY(QFontMetrics(label->font()).horizontalAdvance(label->text()) <=
                label->contentsRect().width());
        // A screen reader is given the whole caption, not the shortened text.
        QCOMPARE(calc->readout().widget()->accessibleDescription(), calc->readout().caption());
        // A short number is back at the right edge, whole.
        calc->key(QStringLiteral("C"))->click();
        click(calc, "4 2");
        QCOMPARE(label->text(), QStringLiteral("42,"));
        QVERIFY(label->alignment() & Qt::AlignRight);
    }

    // The picture is left in the shots folder to be looked at.
    void rendersLegibly() {
        CalculatorWindow* calc = freshCalculator();
        click(calc, "1 2 3 , 4 5");
        const QImage shot = calc->form().widget()->grab().toImage();
        QVERIFY(shot.save(TestSupport::shotPath(QStringLiteral("calculatrice.png"))));
        // The grab is the whole window, 197 by 196.
        QCOMPARE(shot.size(), QSize(197, 196));
        // (5, 21) lies just inside the client area at (3, 19), before any control, so it shows the
        // window colour.
        QCOMPARE(shot.pixelColor(5, 21), QColor(186, 145, 122));
        // The readout band is dark grey and its yellow text sits at its right end.
        const QWidget* readout = calc->readout().widget();
        // The readout's rectangle in window coordinates, to match the grabbed picture.
        const QRect band(readout->mapTo(calc->form().widget(), QPoint(0, 0)), readout->size());
        // Two pixels in, to stay clear of any edge of the band.
        QCOMPARE(shot.pixelColor(band.left() + 2, band.top() + 2), QColor(64, 64, 64));
        int firstYellow = -1;
        // Scans columns left to right and stops at the first holding a yellowish pixel: red and
        // green over 200, blue under 100.
        for (int x = band.left(); x <= band.right() && firstYellow < 0; ++x) {
            for (int y = band.top(); y <= band.bottom(); ++y) {
                const QColor c = shot.pixelColor(x, y);
                if (c.red() > 200 && c.green() > 200 && c.blue() < 100) {
                    firstYellow = x;
                    break;
                }
            }
        }
        // The first yellow lies past the middle of the band, so the short number sits at the right
        // end.
        QVERIFY(firstYellow > band.left() + band.width() / 2);
    }
};

QTEST_MAIN(TestCalculatrice)
#include "tst_calculatorwindow.moc"
