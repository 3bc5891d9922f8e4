// The exercise pages state the data their answers come from: each expected value of the exercise
// table is recomputed here from the figures the page prints, with the rounding rule it states.
#include "exercisetable.h"
#include "imagelist.h"
#include "pagetext.h"

#include <cmath>
#include <functional>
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
