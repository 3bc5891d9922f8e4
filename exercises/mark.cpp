/*
 * Costs are taken only from a positive mark; reports format the mark with NumberText.
 */
#include "mark.h"

#include "numbertext.h"

double Mark::afterCost(double note, double cost) {
    return note > 0 ? note - cost : note;
}

QString Mark::performance(double note) {
    return QStringLiteral("Performance : ") + NumberText::format(note, NumberText::DoubleDigits) +
           QStringLiteral("/20");
}
