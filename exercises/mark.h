#pragma once

#include <QString>

// The mark out of 20: what a mistake or a hint costs, and how the mark is reported.
class Mark {
public:
    static constexpr double WrongAnswerCost = 0.5;
    static constexpr double HintCost = 0.1;

    // The mark after a cost: taken off only while the mark is above 0, so it may end below 0.
    static double afterCost(double note, double cost);
    // "Performance : 1,85/20".
    static QString performance(double note);
};
