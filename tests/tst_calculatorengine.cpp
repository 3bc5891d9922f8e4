// The calculator's keys without a window, and the number texts it reads and writes.
#include "calculatorengine.h"
#include "numbertext.h"

#include <cmath>
#include <limits>
#include <QtTest>

using Saisie = CalculatorEngine::Saisie;

// Registering both types lets data rows carry operands and input kinds in columns, so QFETCH can
// read them back as typed values.
Q_DECLARE_METATYPE(CalculatorOperand)
Q_DECLARE_METATYPE(CalculatorEngine::Saisie)

// Shown by QCOMPARE when operands differ.
char* toString(const CalculatorOperand& o) {
    // QCOMPARE uses this overload when two operands differ, and prints the kind before the text so
    // that a text operand and a number operand with the same characters can be told apart; QTest
    // frees the returned buffer.
    const QString kind = o.isText() ? QStringLiteral("text") : QStringLiteral("number");
    return QTest::toString(QStringLiteral("%1 \"%2\"").arg(kind, o.text()));
}

namespace {

// Presses one key given by its caption; false when the engine refused it.
bool press(CalculatorEngine& engine, const QString& key) {
    // C, CE, comma and percent are tested before the one-character branches, because a lone "C",
    // "," or "%" would otherwise reach op. The first three engine calls return nothing, so the
    // helper reports them as accepted.
    if (key == QLatin1String("C")) {
        engine.cancel();
        return true;
    }
    if (key == QLatin1String("CE")) {
        engine.cancelEntry();
        return true;
    }
    if (key == QLatin1String(",")) {
        engine.comma();
        return true;
    }
    if (key == QLatin1String("%"))
        return engine.percent();
    // Every other single character, such as X, /, +, - or =, goes to op, which decides for itself
    // whether the operator is known.
    if (key.size() == 1 && key.at(0).isDigit())
        return engine.digit(key.at(0).digitValue());
    if (key.size() == 1)
        return engine.op(key.at(0));
    // A caption longer than one character that matches no key aborts the whole run, so a misspelt
    // data row cannot pass as a refusal.
    qFatal("no key %s", qPrintable(key));
}

// Keys are separated by spaces, and empty parts are dropped so doubled spaces add no key; "1 0 /"
// gives the three keys 1, 0 and /.
QStringList tokens(const QString& sequence) {
    return sequence.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Every key must be accepted, and a failure names the caption of the key that was refused.
void pressAll(CalculatorEngine& engine, const QString& sequence) {
    for (const QString& k : tokens(sequence))
        QVERIFY2(press(engine, k), qPrintable(k));
}

// Builds space-separated key runs for long numbers; repeated("9", 3) gives "9 9 9", and zero times
// gives an empty sequence.
QString repeated(const QString& key, int times) {
    QStringList list;
    for (int i = 0; i < times; ++i)
        list << key;
    return list.join(QLatin1Char(' '));
}

} // namespace

// Each slot ending in _data supplies rows to the slot of the same name without that suffix, which
// QtTest runs once per row.
class TestCalculatorEngine : public QObject {
    Q_OBJECT

private slots:
    // Readouts are split on spaces as well, one per key, so an expected readout can never contain
    // a space, while a lone "-" is a readout of its own.
    void sequences_data() {
        QTest::addColumn<QString>("keys");
        // The readout after each key, in order.
        QTest::addColumn<QString>("readouts");
        // The character expected in OperateurEnCours, written as text; a single space means no
        // operator is pending.
        QTest::addColumn<QString>("pending");
        QTest::addColumn<int>("operations");
        QTest::addColumn<int>("divisionsByZero");
        // Each row gives a name, the keys, one readout per key, the pending operator, the expected
        // NbOperations and how many times a division by zero is reported.
        const auto row = [](const char* name, const char* keys, const char* readouts,
                            const char* pending, int operations, int divisionsByZero) {
            QTest::newRow(name) << QString::fromLatin1(keys) << QString::fromLatin1(readouts)
                                << QString::fromLatin1(pending) << operations << divisionsByZero;
        };

        // The worked sequences from a freshly loaded calculator.
        row("7 + 8 =", "7 + 8 =", "7, 7, 8, 15", "=", 1, 0);
        // The second + already shows the running total 15 before 1 is typed, and = then shows 16;
        // a typed entry shows a trailing comma, a computed one does not.
        row("7 + 8 + 1 =", "7 + 8 + 1 =", "7, 7, 8, 15 1, 16", "=", 1, 0);
        // Dividing by zero leaves the dividend 10 on show, reports one division by zero and still
        // counts one operation.
        row("1 0 / 0 =", "1 0 / 0 =", "1, 10, 10, 0, 10,", "=", 1, 1);
        // A minus on a fresh engine starts a negative first operand, shown as -0, until a digit
        // replaces the zero.
        row("- 5", "- 5", "-0, -5,", " ", 0, 0);
        // The second minus, right after the operator, begins a negative second operand and shows a
        // lone "-"; 9 minus -4 gives 13.
        row("9 - - 4 =", "9 - - 4 =", "9, 9, - -4, 13", "=", 1, 0);
        // The percent key turns the typed 5 into 0,05, and = then shows 10, which is 200 times
        // 0,05.
        row("2 0 0 + 5 % =", "2 0 0 + 5 % =", "2, 20, 200, 200, 5, 0,05 10", "=", 1, 0);
        row("3 , 5 X 2 =", "3 , 5 X 2 =", "3, 3, 3,5 3,5 2, 7", "=", 1, 0);

        // Edge cases.
        row("= alone", "=", "0,", "=", 0, 0);
        row("0 , then =", "0 , =", "0, 0, 0,", "=", 1, 0);
        row("comma alone", ",", "0,", " ", 0, 0);
        // The second comma is taken but changes nothing, so typing goes on after the first one and
        // gives 1,52.
        row("second comma", "1 , 5 , 2", "1, 1, 1,5 1,5 1,52", " ", 0, 0);
        row("CE keeps the first operand", "5 + 3 CE 4 =", "5, 5, 3, 0, 4, 9", "=", 1, 0);
        row("CE keeps the pending operator", "6 X 7 CE 2 =", "6, 6, 7, 0, 2, 12", "=", 1, 0);
        // After three operations each result is expected to show as typed until C, and after C, 2
        // + 3 computes 5 again.
        row("three operations: shown as typed until C",
            "5 % 2 % 3 + 4 + 6 = 7 C 2 + 3 =", "5, 0,05 2, 0,02 3, 3, 4, 4, 6, 6, 7, 0, 2, 2, 3, 5",
            "=", 1, 0);
        row("minus starts a negative second operand", "9 X - 2 =", "9, 9, - -2, -18", "=", 1, 0);
        row("minus after = subtracts", "7 + 8 = - 2 =", "7, 7, 8, 15 15 2, 13", "=", 1, 0);
        row("minus twice at the start", "- - 5", "-0, -0, -5,", " ", 0, 0);
        row("negative decimal first operand", "- , 5 + 1 =", "-0, -0, -0,5 -0,5 1, 0,5", "=", 1, 0);
        // The dividend 10 stays the first operand after the refused division, so the next division
        // gives 10 / 4 = 2,5.
        row("division by zero, then the division goes on",
            "1 0 / 0 / 4 =", "1, 10, 10, 0, 10, 4, 2,5", "=", 1, 1);
        // A minus followed by a comma gives the operand -0,, which still counts as a division by
        // zero and leaves 3, on show.
        row("division by a negative zero", "3 / - , =", "3, 3, - -0, 3,", "=", 1, 1);
        row("a typed operand shows as typed", "5 = 3 =", "5, 5, 3, 3,", "=", 1, 0);
        // Keys work left to right: 2 + 3 shows 5 before the X, and 5 times 4 gives 20.
        row("no precedence", "2 + 3 X 4 =", "2, 2, 3, 5 4, 20", "=", 1, 0);
        row("percent alone", "5 0 %", "5, 50, 0,5", "%", 1, 0);
        row("leading zeros stay as typed", "0 0 7", "0, 00, 007,", " ", 0, 0);
        // 1 / 3 shows fifteen significant digits, all after the leading 0,.
        row("fifteen digits", "1 / 3 =", "1, 1, 3, 0,333333333333333", "=", 1, 0);
        row("small percents in the ordinary form", "1 % % %", "1, 0,01 0,0001 0,000001", "%", 3, 0);
        row("small percent of a decimal", "0 , 0 0 5 %", "0, 0, 0,0 0,00 0,005 0,00005", "%", 1, 0);
        row("small quotient", "1 / 8 0 0 0 0 =", "1, 1, 8, 80, 800, 8000, 80000, 0,0000125", "=", 1,
            0);
        // Below 0,000000000000001 the readout switches to exponent form, and the eighth and ninth
        // percent start from the text 1E-16 to reach 1E-18.
        row("tiny percents in exponent form, read back", "1 % % % % % % % % %",
            "1, 0,01 0,0001 0,000001 0,00000001 0,0000000001 0,000000000001 0,00000000000001 1E-16 "
            "1E-18",
            "%", 9, 0);
        row("no binary noise", "0 , 1 + 0 , 2 =", "0, 0, 0,1 0,1 0, 0, 0,2 0,3", "=", 1, 0);
        // The product 10000000 times 10000000000000 is 1E+20, and that text is read back as an
        // operand, so times 10 gives 1E+21.
        row("exponent form read back", "1 0 0 0 0 0 0 0 X 1 0 0 0 0 0 0 0 0 0 0 0 0 0 = X 1 0 =",
            "1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 10000000, 1, 10, 100, 1000, "
            "10000, 100000, 1000000, 10000000, 100000000, 1000000000, 10000000000, 100000000000, "
            "1000000000000, 10000000000000, 1E+20 1E+20 1, 10, 1E+21",
            "=", 1, 0);
    }

    // Division by zero reports are counted through the callback; comparing list sizes first
    // catches a row whose readouts do not match its keys.
    void sequences() {
        QFETCH(QString, keys);
        QFETCH(QString, readouts);
        QFETCH(QString, pending);
        QFETCH(int, operations);
        QFETCH(int, divisionsByZero);

        CalculatorEngine engine;
        int divisions = 0;
        engine.onDivisionByZero = [&divisions] { ++divisions; };
        engine.load();
        const QStringList in = tokens(keys);
        const QStringList out = readouts.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QCOMPARE(out.size(), in.size());
        for (int i = 0; i < in.size(); ++i) {
            QVERIFY2(press(engine, in.at(i)), qPrintable(in.at(i)));
            // The message names the key by its one-based position, the readout shown and the
            // readout expected.
            QVERIFY2(engine.readout() == out.at(i),
                     qPrintable(QStringLiteral("after key %1 (%2): %3, expected %4")
                                    .arg(i + 1)
                                    .arg(in.at(i), engine.readout(), out.at(i))));
        }
        // OperateurEnCours is a single character, wrapped in a string to compare with the pending
        // column.
        QCOMPARE(QString(engine.state().OperateurEnCours), pending);
        QCOMPARE(int(engine.state().NbOperations), operations);
        QCOMPARE(divisions, divisionsByZero);
    }

    // After load, the readout is "0,", both operands are the number zero, no comma is set, no
    // operation is counted, no input kind is recorded and no operator is pending.
    void freshEngine() {
        CalculatorEngine engine;
        engine.load();
        const CalculatorEngine::State& s = engine.state();
        QCOMPARE(s.readout, QStringLiteral("0,"));
        QCOMPARE(s.Operande1, CalculatorOperand::fromNumber(0));
        QCOMPARE(s.Operande2, CalculatorOperand::fromNumber(0));
        QCOMPARE(s.VirguleSaisie, false);
        QCOMPARE(s.NbOperations, qint16(0));
        QCOMPARE(s.DerniereSaisie, Saisie::NONE);
        QCOMPARE(s.OperateurEnCours, QLatin1Char(' '));
    }

    // Rows give the input kind recorded last and the comma flag. The percent rows show the flag
    // set by the percent result even though no comma was typed, and cleared again when a digit
    // follows.
    void lastInputKind_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<Saisie>("derniere");
        QTest::addColumn<bool>("virgule");

        QTest::newRow("digit") << "4" << Saisie::NUMS << false;
        QTest::newRow("comma") << "4 ," << Saisie::NUMS << true;
        QTest::newRow("operator") << "4 , 2 +" << Saisie::OPS << true;
        QTest::newRow("percent") << "4 %" << Saisie::OPS << true;
        QTest::newRow("minus sign") << "-" << Saisie::NEG << false;
        QTest::newRow("minus sign of a second operand") << "4 + -" << Saisie::NEG << false;
        QTest::newRow("CE") << "4 , 2 CE" << Saisie::CE << false;
        QTest::newRow("digit after percent") << "4 % 2" << Saisie::NUMS << false;
    }

    void lastInputKind() {
        QFETCH(QString, keys);
        QFETCH(Saisie, derniere);
        QFETCH(bool, virgule);
        CalculatorEngine engine;
        engine.load();
        pressAll(engine, keys);
        QCOMPARE(engine.state().DerniereSaisie, derniere);
        QCOMPARE(engine.state().VirguleSaisie, virgule);
    }

    // Typed operands are expected to stay text with their trailing comma, while computed results
    // are numbers. = after a typed number copies that text into both operands, and C resets both
    // to the number zero.
    void operandsKeepTheirKind_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<CalculatorOperand>("operande1");
        QTest::addColumn<CalculatorOperand>("operande2");

        QTest::newRow("typed first operand")
            << "1 0 , +" << CalculatorOperand::fromText("10,") << CalculatorOperand::fromNumber(0);
        QTest::newRow("computed result")
            << "7 + 8 =" << CalculatorOperand::fromNumber(15) << CalculatorOperand::fromText("8,");
        QTest::newRow("= takes the typed text")
            << "5 = 3 =" << CalculatorOperand::fromText("3,") << CalculatorOperand::fromText("3,");
        QTest::newRow("skipped division keeps the dividend")
            << "1 0 / 0 =" << CalculatorOperand::fromText("10,")
            << CalculatorOperand::fromText("0,");
        QTest::newRow("C clears both")
            << "7 + 8 = C" << CalculatorOperand::fromNumber(0) << CalculatorOperand::fromNumber(0);
    }

    void operandsKeepTheirKind() {
        QFETCH(QString, keys);
        QFETCH(CalculatorOperand, operande1);
        QFETCH(CalculatorOperand, operande2);
        CalculatorEngine engine;
        engine.load();
        pressAll(engine, keys);
        QCOMPARE(engine.state().Operande1, operande1);
        QCOMPARE(engine.state().Operande2, operande2);
    }

    // The callback is installed after the keys are typed, so only the final = can call it. It
    // still sees the readout of the zero divisor, and only afterwards is the dividend 8, shown.
    void divisionByZeroIsReportedBeforeTheReadoutChanges() {
        CalculatorEngine engine;
        engine.load();
        pressAll(engine, QStringLiteral("8 / 0"));
        QStringList seen;
        engine.onDivisionByZero = [&] { seen << engine.readout(); };
        QVERIFY(engine.op(QLatin1Char('=')));
        QCOMPARE(seen, QStringList{QStringLiteral("0,")});
        QCOMPARE(engine.readout(), QStringLiteral("8,"));
        QCOMPARE(engine.state().NbOperations, qint16(1));
    }

    // Values that are not numbers, results beyond double range: the key is refused and nothing
    // changes, so no "nan" or "inf" is ever shown.
    void refusals_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("refused");

        // 200 nines is about 1E+200 and its square is about 1E+400, beyond the double range. The
        // tiny run is a comma, 199 zeros and a 1, that is 1E-200, so the quotient is also about
        // 1E+400.
        const QString nines = repeated(QStringLiteral("9"), 200);
        const QString tiny = QStringLiteral(", ") + repeated(QStringLiteral("0"), 199) + " 1";
        QTest::newRow("percent of a lone minus") << "9 - -"
                                                 << "%";
        QTest::newRow("operation with a lone minus as first operand") << "9 - - + 4"
                                                                      << "=";
        QTest::newRow("typed number beyond double range")
            << repeated(QStringLiteral("9"), 400) << "%";
        QTest::newRow("product beyond double range") << nines + " X " + nines << "=";
        QTest::newRow("quotient beyond double range") << nines + " / " + tiny << "=";
        // 308 nines is just under 1E+308, so the sum is about 2E+308, above the largest double at
        // about 1,8E+308.
        const QString huge = repeated(QStringLiteral("9"), 308);
        QTest::newRow("sum beyond double range") << huge + " + " + huge << "=";
    }

    // The state snapshot taken before the refused key must compare equal afterwards. No division
    // by zero may be reported, and C followed by 2 X 3 = must still give 6.
    void refusals() {
        QFETCH(QString, keys);
        QFETCH(QString, refused);
        CalculatorEngine engine;
        int divisions = 0;
        engine.onDivisionByZero = [&divisions] { ++divisions; };
        engine.load();
        pressAll(engine, keys);
        const CalculatorEngine::State before = engine.state();
        QVERIFY(!press(engine, refused));
        QVERIFY(engine.state() == before);
        QCOMPARE(divisions, 0);
        // C still starts afresh.
        engine.cancel();
        QCOMPARE(engine.readout(), QStringLiteral("0,"));
        pressAll(engine, QStringLiteral("2 X 3 ="));
        QCOMPARE(engine.readout(), QStringLiteral("6"));
    }

    // Only the digits 0 to 9 are taken, and op does not take '*' or '%', since percent has its own
    // method; none of these calls may change the state.
    void unknownKeysAreRefused() {
        CalculatorEngine engine;
        engine.load();
        const CalculatorEngine::State before = engine.state();
        QVERIFY(!engine.digit(10));
        QVERIFY(!engine.digit(-1));
        QVERIFY(!engine.op(QLatin1Char('*')));
        QVERIFY(!engine.op(QLatin1Char('%')));
        QVERIFY(engine.state() == before);
    }

    // Reachable only after three operations without C: every further operator adds one.
    void operationCounterStopsAtItsLimit() {
        // The loop keeps adding "4 +" until NbOperations reaches the qint16 maximum, 32767,
        // counting on each operator to add one, as the comment above the method states.
        CalculatorEngine engine;
        engine.load();
        pressAll(engine, QStringLiteral("5 % 2 % 3 +"));
        const int limit = std::numeric_limits<qint16>::max();
        for (int n = engine.state().NbOperations; n < limit; ++n) {
            QVERIFY(engine.digit(4));
            QVERIFY(engine.op(QLatin1Char('+')));
        }
        QCOMPARE(int(engine.state().NbOperations), limit);

        // With the counter full, = and percent are refused, and the typed 6, stays on show
        // unchanged.
        QVERIFY(engine.digit(6));
        const CalculatorEngine::State full = engine.state();
        QVERIFY(!engine.op(QLatin1Char('=')));
        QVERIFY(!engine.percent());
        QVERIFY(engine.state() == full);
        QCOMPARE(engine.readout(), QStringLiteral("6,"));

        // An operator after an operator counts nothing and is still taken.
        QVERIFY(engine.digit(1));
        // CE drops the typed 1, and the test expects X to be taken even at the limit, with the
        // counter left at 32767.
        engine.cancelEntry();
        QVERIFY(engine.op(QLatin1Char('X')));
        QCOMPARE(engine.state().OperateurEnCours, QLatin1Char('X'));
        QCOMPARE(int(engine.state().NbOperations), limit);

        // C resets the counter to zero, and 2 X 3 = shows 6 again.
        engine.cancel();
        QCOMPARE(engine.state().NbOperations, qint16(0));
        pressAll(engine, QStringLiteral("2 X 3 ="));
        QCOMPARE(engine.readout(), QStringLiteral("6"));
    }

    // A second load is expected to reset every field except the two operands, which match the
    // snapshot. After X, the first operand is the text "15" with no comma.
    void loadKeepsOnlyTheOperands() {
        CalculatorEngine engine;
        engine.load();
        pressAll(engine, QStringLiteral("7 + 8 = X 5 ,"));
        const CalculatorEngine::State before = engine.state();
        engine.load();
        CalculatorEngine::State expected;
        expected.Operande1 = before.Operande1;
        expected.Operande2 = before.Operande2;
        QVERIFY(engine.state() == expected);
        QCOMPARE(engine.state().Operande1, CalculatorOperand::fromText("15"));
    }

    // C clears the readout and the operands, then runs the whole load step: the window's part
    // first, the state's after.
    void cancelRunsTheLoadStep() {
        CalculatorEngine engine;
        engine.load();
        pressAll(engine, QStringLiteral("7 + 8 = 5 , 2"));
        QList<CalculatorEngine::State> seen;
        // The callback takes a copy of the state at the moment the window step runs. It sees the
        // cleared readout and operands, but NbOperations still 1, and only afterwards is the whole
        // state back to its default.
        engine.onWindowLoadStep = [&] { seen << engine.state(); };
        engine.cancel();
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen.at(0).readout, QStringLiteral("0,"));
        QCOMPARE(seen.at(0).Operande1, CalculatorOperand::fromNumber(0));
        QCOMPARE(seen.at(0).Operande2, CalculatorOperand::fromNumber(0));
        QCOMPARE(seen.at(0).NbOperations, qint16(1));
        QVERIFY(engine.state() == CalculatorEngine::State());
    }

    void formatNumbers_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("digits");
        QTest::addColumn<QString>("text");

        // Texts use a comma as decimal separator and no digit grouping. Negative zero is written
        // as 0, and exponent form has a sign and at least two exponent digits.
        const int d = NumberText::DoubleDigits;
        QTest::newRow("whole") << 15.0 << d << "15";
        QTest::newRow("half") << 2.5 << d << "2,5";
        QTest::newRow("hundredths") << 0.05 << d << "0,05";
        // 53.48f widened to double is not exactly 53.48, and the single-precision digit count
        // rounds it back to 53,48.
        QTest::newRow("stepped single")
            << double(53.48f) << int(NumberText::SingleDigits) << "53,48";
        QTest::newRow("negative") << -0.15 << d << "-0,15";
        QTest::newRow("zero") << 0.0 << d << "0";
        QTest::newRow("negative zero") << -0.0 << d << "0";
        QTest::newRow("no grouping") << 1234567.0 << d << "1234567";
        QTest::newRow("binary noise") << 0.1 + 0.2 << d << "0,3";
        QTest::newRow("third") << 1.0 / 3.0 << d << "0,333333333333333";
        QTest::newRow("large") << 1e20 << d << "1E+20";
        QTest::newRow("large with mantissa") << 1.5e20 << d << "1,5E+20";
        QTest::newRow("beyond fifteen digits")
            << 123456789012345678.0 << d << "1,23456789012346E+17";
        QTest::newRow("small") << 1e-7 << d << "0,0000001";
        QTest::newRow("small with digits") << 1.25e-5 << d << "0,0000125";
        QTest::newRow("smallest ordinary") << 1e-15 << d << "0,000000000000001";
        // 9.999999999999999e-16 rounds at fifteen digits to 1e-15, so it stays in ordinary form,
        // while 1e-16 falls below it and goes to exponent form.
        QTest::newRow("rounds up to the smallest ordinary")
            << 9.999999999999999e-16 << d << "0,000000000000001";
        QTest::newRow("below the smallest ordinary") << 1e-16 << d << "1E-16";
        QTest::newRow("small beyond the digits")
            << 1.23456789012345678e-16 << d << "1,23456789012346E-16";
        QTest::newRow("negative small") << -5e-5 << d << "-0,00005";
        QTest::newRow("largest ordinary") << 999999999999999.0 << d << "999999999999999";
        // Rounded to fifteen digits the value becomes 1000000000000000, which has sixteen digits
        // and so is written as 1E+15.
        QTest::newRow("rounds up beyond the digits") << 999999999999999.9 << d << "1E+15";
        QTest::newRow("stepped single beyond its digits")
            << double(12345678.0f) << int(NumberText::SingleDigits) << "1,234568E+07";
        // Values that are not numbers, and infinities, give an empty text.
        QTest::newRow("not a number") << std::nan("") << d << "";
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << d << "";
    }

    void formatNumbers() {
        QFETCH(double, value);
        QFETCH(int, digits);
        QFETCH(QString, text);
        QCOMPARE(NumberText::format(value, digits), text);
        // What is written reads back as the number shown.
        if (!text.isEmpty()) {
            bool ok = false;
            const double back = NumberText::parse(text, &ok);
            QVERIFY(ok);
            QCOMPARE(NumberText::format(back, digits), text);
        }
    }

    void parseNumbers_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");

        // A comma may lead or trail. Points, text that is not a number, a lone minus, a lone
        // comma, a second comma, an exponent without digits and values beyond the double range all
        // fail with the value 0.
        QTest::newRow("trailing comma") << "12," << true << 12.0;
        QTest::newRow("negative with trailing comma") << "-5," << true << -5.0;
        QTest::newRow("leading comma") << ",5" << true << 0.5;
        QTest::newRow("negative leading comma") << "-,5" << true << -0.5;
        QTest::newRow("whole") << "12" << true << 12.0;
        QTest::newRow("decimal") << "53,48" << true << 53.48;
        QTest::newRow("zero with comma") << "0," << true << 0.0;
        QTest::newRow("exponent") << "1,5E+20" << true << 1.5e20;
        QTest::newRow("negative exponent") << "1E-07" << true << 1e-7;
        QTest::newRow("small ordinary") << "0,0000125" << true << 0.0000125;
        QTest::newRow("minus alone") << "-" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("comma alone") << "," << false << 0.0;
        QTest::newRow("two commas") << "1,2,3" << false << 0.0;
        QTest::newRow("point") << "1.5" << false << 0.0;
        QTest::newRow("words") << "nan" << false << 0.0;
        QTest::newRow("exponent without digits") << "1E" << false << 0.0;
        QTest::newRow("beyond double range") << QString(400, QLatin1Char('9')) << false << 0.0;
    }

    void parseNumbers() {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, value);
        // The flag starts opposite to the expected result, so the test proves parse writes it on
        // both success and failure.
        bool parsed = !ok;
        QCOMPARE(NumberText::parse(text, &parsed), value);
        QCOMPARE(parsed, ok);
    }
};

// No application object is created, since the engine is driven only through direct calls; the moc
// include supplies the meta-object code for the class declared in this file.
QTEST_APPLESS_MAIN(TestCalculatorEngine)
#include "tst_calculatorengine.moc"
