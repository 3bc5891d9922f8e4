// The exercise pages state the data their answers come from: each expected value of the exercise
// table is recomputed here from the figures the page prints, with the rounding rule it states.
#include "exercisetable.h"
#include "imagelist.h"
#include "pagetext.h"

#include <cmath>
#include <functional>
#include <optional>
#include <QSet>
#include <QtTest>

namespace {
double roundTo(double x, int decimals) {
    const double k = std::pow(10.0, decimals);
    return std::floor(x * k + 0.5) / k;
}
// Truncation, with a little room for binary fractions such as 19 x 1,05.
double truncTo(double x, int decimals) {
    const double k = std::pow(10.0, decimals);
    return std::floor(x * k + 1e-9) / k;
}

// Page 18: three resistances in parallel then one in series, results truncated step by step.
double rp() {
    return truncTo(1.0 / (1.0 / 2 + 1.0 / 4 + 1.0 / 5), 2);
}
double up() {
    return truncTo(19 * rp(), 2);
}

// Page 19: copper at 27 °C, 18 m of 1,5 mm², 12,5 A from 225 V.
double plateVoltage() {
    const double rho = 0.0159 * (1 + 0.004 * 27);
    const double perConductor = rho * 18 / 1.5;
    return roundTo(225 - 2 * perConductor * 12.5, 1);
}

struct Worked {
    int page;
    int row;
    QStringList data; // figures the page must print
    std::function<double()> answer;
};

const QList<Worked>& worked() {
    static const QList<Worked> list = {
        {6, 1, {"U = 238 V", "I = 4,45 A", "au centième"}, [] { return roundTo(238 / 4.45, 2); }},
        {6, 2, {"R = 44,05 Ω", "U = 230 V"}, [] { return roundTo(230 / 44.05, 2); }},
        {10, 1, {"L = 50 m", "S = 0,75 mm²"}, [] { return roundTo(0.0159 * 50 / 0.75, 2); }},
        {10,
         2,
         {"θ = 30 °C", "R 0 arrondie"},
         [] { return roundTo(roundTo(0.0159 * 50 / 0.75, 2) * (1 + 0.004 * 30), 2); }},
        {11, 1, {"12 V"}, [] { return roundTo(12 / 1.06, 2); }},
        {11, 2, {"12 V"}, [] { return roundTo(12 / 1.19, 2); }},
        {15, 1, {"U 1 = 40 V", "I = 2 A"}, [] { return 40.0 / 2; }},
        {15, 2, {"U 2 = 50 V"}, [] { return 50.0 / 2; }},
        {15, 3, {"U = 120 V"}, [] { return (120.0 - 40 - 50) / 2; }},
        {15, 4, {"R eq = R 1 + R 2 + R 3"}, [] { return 120.0 / 2; }},
        {15, 5, {"I = 2 A"}, [] { return 2.0; }},
        {15, 6, {"I = 2 A"}, [] { return 2.0; }},
        {15, 7, {"I = 2 A"}, [] { return 2.0; }},
        {15, 8, {"U = 120 V"}, [] { return 120.0 - 40 - 50; }},
        {18, 1, {"R 1 = 2 Ω", "I = 19 A", "tronqués"}, [] { return truncTo(up() / 2, 2); }},
        {18, 2, {"R 2 = 4 Ω"}, [] { return truncTo(up() / 4, 2); }},
        {18, 3, {"R 3 = 5 Ω"}, [] { return truncTo(up() / 5, 2); }},
        {18, 4, {"U p = R p × I"}, [] { return up(); }},
        {18, 5, {"U = 191,9 V", "U 4 au dixième"}, [] { return truncTo(191.9 - up(), 1); }},
        {18, 6, {"1 / R p = 1 / R 1 + 1 / R 2 + 1 / R 3"}, [] { return rp(); }},
        {18, 7, {"sans le tronquer"}, [] { return truncTo((191.9 - up()) / 19, 2); }},
        {19,
         1,
         {"18 m", "1,5 mm²", "27 °C", "225 V", "12,5 A", "0,0159", "0,004", "au dixième"},
         [] { return plateVoltage(); }},
    };
    return list;
}

QString flat(const QString& svgPath) {
    return PageText::lines(svgPath).join(QLatin1Char(' '));
}

QString pageText(int page) {
    return flat(ImageList::resourcePath(page));
}

QStringList pictures() {
    return {":/pictures/datacard.svg", ":/pictures/result106.svg", ":/pictures/result119.svg",
            ":/pictures/voltagedrop.svg"};
}

// The quantities an exercise page asks for, in the order of its rows: the lines that open with
// a prompt such as "I 1 =" (a subscript reads as a separate word) followed by the meaning of
// the row, not by a value or a formula ("I = 2 A", "U = U p + U 4").
std::optional<QString> promptOf(const QString& line) {
    static const QRegularExpression prompt(
        QStringLiteral("^([IRU](?: \\w+)?) (?:\\(en \\S+\\) )?=(?:$| \\p{Ll})"));
    const QRegularExpressionMatch m = prompt.match(line);
    return m.hasMatch() ? std::optional<QString>(m.captured(1)) : std::nullopt;
}

QStringList rowQuantities(int page) {
    QStringList names;
    for (const QString& line : PageText::lines(ImageList::resourcePath(page))) {
        if (const auto name = promptOf(line))
            names << *name;
    }
    return names;
}

int decimals(const QString& number) {
    const int comma = number.indexOf(QLatin1Char(','));
    return comma < 0 ? 0 : int(number.size()) - comma - 1;
}
} // namespace

class TestPageContent : public QObject {
    Q_OBJECT

private slots:
    void everyExerciseIsWorkedFromItsPage() {
        QCOMPARE(worked().size(), int(ExerciseTable::exercises().size()));
        for (const Worked& w : worked()) {
            const QString where = QStringLiteral("page %1 row %2").arg(w.page).arg(w.row);
            const QString text = flat(ImageList::resourcePath(w.page));
            for (const QString& figure : w.data)
                QVERIFY2(text.contains(figure), qPrintable(where + ": no \"" + figure + "\""));
            const Exercise* e = ExerciseTable::find(w.page, w.row);
            QVERIFY2(e, qPrintable(where));
            QVERIFY2(float(w.answer()) == e->expected,
                     qPrintable(where + QStringLiteral(": %1 worked, %2 expected")
                                            .arg(w.answer())
                                            .arg(double(e->expected))));
        }
    }

    void hintsAndDiagramAgreeWithTheExercises_data() {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QStringList>("figures");
        QTest::newRow("data card")
            << ":/pictures/datacard.svg" << QStringList{"0,0159", "0,004", "Cuivre"};
        QTest::newRow("R at 30 °C") << ":/pictures/result119.svg" << QStringList{"R = 1,19 Ω"};
        QTest::newRow("R at 0 °C") << ":/pictures/result106.svg" << QStringList{"R = 1,06 Ω"};
        QTest::newRow("voltage drop")
            << ":/pictures/voltagedrop.svg" << QStringList{"225 V", "0,211 Ω", "2,64 V", "219,7 V"};
    }
    void hintsAndDiagramAgreeWithTheExercises() {
        QFETCH(QString, picture);
        QFETCH(QStringList, figures);
        const QString text = flat(picture);
        for (const QString& figure : figures)
            QVERIFY2(text.contains(figure), qPrintable(picture + ": no \"" + figure + "\""));
    }

    // One typography: the apostrophe of French text is ’, on every page and picture.
    void apostrophesAreTypographic() {
        QStringList sources = pictures();
        for (int n = 1; n <= ImageList::Count; ++n)
            sources << ImageList::resourcePath(n);
        for (const QString& source : sources) {
            const QString text = flat(source);
            QVERIFY2(!text.contains(QLatin1Char('\'')), qPrintable(source));
        }
    }

    // The table the learner copies on page 7 is the one page 10 refers to, by the same name, and
    // holds copper's figures that exercises 2 and 6 use; each column keeps one number of decimals.
    void tableOfResistivities() {
        const QString name = QStringLiteral("tableau des résistivités");
        QVERIFY(pageText(7).contains(name, Qt::CaseInsensitive));
        QVERIFY(pageText(10).contains(name, Qt::CaseInsensitive));
        static const QRegularExpression row(
            QStringLiteral("^(\\p{Lu}[\\p{L}-]*) (\\d+,\\d+) (\\d+,\\d+)$"));
        QSet<int> rhoDecimals, alphaDecimals;
        int rows = 0;
        bool copper = false;
        for (const QString& line : PageText::lines(ImageList::resourcePath(7))) {
            const QRegularExpressionMatch m = row.match(line);
            if (!m.hasMatch())
                continue;
            ++rows;
            rhoDecimals << decimals(m.captured(2));
            alphaDecimals << decimals(m.captured(3));
            if (m.captured(1) == QLatin1String("Cuivre")) {
                copper = true;
                QCOMPARE(QString(m.captured(2)).replace(',', '.').toDouble(), 0.0159);
                QCOMPARE(QString(m.captured(3)).replace(',', '.').toDouble(), 0.004);
            }
        }
        QCOMPARE(rows, 8);
        QVERIFY(copper);
        QCOMPARE(rhoDecimals.size(), 1);
        QCOMPARE(alphaDecimals.size(), 1);
    }

    // Pages 10 and 11 name the help button by its caption and say what it costs.
    void helpButtonNamedAsItShows_data() {
        QTest::addColumn<int>("page");
        QTest::newRow("page 10") << 10;
        QTest::newRow("page 11") << 11;
    }
    void helpButtonNamedAsItShows() {
        QFETCH(int, page);
        const QString text = pageText(page);
        QVERIFY(text.contains(QStringLiteral("« ? »")));
        QVERIFY(text.contains(QStringLiteral("0,1 point")));
        QVERIFY(!text.contains(QStringLiteral("Aide")));
    }

    // Where the checked answer appears beside its button with its unit, the line prints no unit
    // of its own; the units are given once elsewhere on the page. Every prompt states what its
    // row asks, in the order of the rows.
    void answerLinesCarryNoUnit_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("quantities");
        QTest::addColumn<QStringList>("units");
        QTest::newRow("page 15") << 15 << QStringList{"R 1", "R 2", "R 3", "R eq",
                                                      "I 1", "I 2", "I 3", "U 3"}
                                 << QStringList{"ohms (Ω) pour R", "ampères (A) pour I",
                                                "volts (V) pour U"};
        QTest::newRow("page 18") << 18
                                 << QStringList{"I 1", "I 2", "I 3", "U p", "U 4", "R p", "R 4"}
                                 << QStringList{"I 3 (en A)", "U 4 (en V)", "R 4 (en Ω)"};
    }
    void answerLinesCarryNoUnit() {
        QFETCH(int, page);
        QFETCH(QStringList, quantities);
        QFETCH(QStringList, units);
        QCOMPARE(rowQuantities(page), quantities);
        for (const QString& line : PageText::lines(ImageList::resourcePath(page))) {
            if (!promptOf(line))
                continue;
            const QStringList words = line.split(QLatin1Char(' '));
            for (const char* unit : {"Ω", "A", "V"})
                QVERIFY2(!words.contains(QString::fromUtf8(unit)), qPrintable(line));
        }
        const QString text = pageText(page);
        for (const QString& unit : units)
            QVERIFY2(text.contains(unit), qPrintable(unit));
    }

    // Page 18: the answers come in another order than the calculation; the page gives it, and
    // says why the truncated currents do not make the 19 A of the ammeter.
    void pageEighteenGivesOrderAndSum() {
        const QString text = pageText(18);
        const QStringList rows = rowQuantities(18);
        static const QRegularExpression orderLine(QStringLiteral("autre ordre : (.*)"));
        QString order;
        for (const QString& line : PageText::lines(ImageList::resourcePath(18))) {
            const QRegularExpressionMatch m = orderLine.match(line);
            if (m.hasMatch())
                order = m.captured(1);
        }
        QVERIFY(!order.isEmpty());
        static const QRegularExpression quantity(QStringLiteral("\\b([IRU] \\w+)\\b"));
        QStringList listed;
        for (auto it = quantity.globalMatch(order); it.hasNext();)
            listed << it.next().captured(1);
        QCOMPARE(listed, rows);
        double sum = 0;
        for (int row = 1; row <= 3; ++row)
            sum += double(ExerciseTable::find(18, row)->expected);
        const QString stated =
            QString::number(sum, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
        QCOMPARE(stated, QStringLiteral("18,94"));
        QVERIFY(text.contains(QStringLiteral("= %1 A et non 19 A").arg(stated)));
    }

    // Page 19 asks for its answer as the other pages do, with the unit in the prompt.
    void pageNineteenPrompt() {
        QCOMPARE(rowQuantities(19), QStringList{"U"});
        QVERIFY(pageText(19).contains(QStringLiteral("U (en V) =")));
    }

    void everyPageCarriesItsHeading() {
        for (int n = 1; n <= ImageList::Count; ++n) {
            const QStringList lines = PageText::lines(ImageList::resourcePath(n));
            QVERIFY2(!lines.isEmpty(), qPrintable(QString::number(n)));
            // Lesson pages open with their section number, exercise pages with their title.
            static const QRegularExpression heading(
                QStringLiteral("^(\\d+\\. \\S|Exercice \\d|Cours d’électricité)"));
            QVERIFY2(heading.match(lines.first()).hasMatch(), qPrintable(lines.first()));
        }
    }
};

QTEST_MAIN(TestPageContent)
#include "tst_pagecontent.moc"
