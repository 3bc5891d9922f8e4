#pragma once

#include <QString>

// Numbers as the lesson writes and reads them: decimal comma, no grouping, no trailing zeros.
class NumberText {
public:
    // Significant digits of a single-precision value (a stepped answer) and of a double (the mark,
    // the calculator).
    static constexpr int SingleDigits = 7;
    static constexpr int DoubleDigits = 15;

    // Below this power of ten a number is written in exponent form.
    static constexpr int SmallestOrdinaryExponent = -15;

    // The general form of a number, rounded to the digits: "26", "53,48", "0,05", "-0,15",
    // "0,0000125". The ordinary form is used from 1E-15 up to the largest whole number the digits
    // hold (below 1E+15 for a double); beyond, an exponent form such as "1,5E+20" or "1E-16".
    // Not-a-number and infinities have no text: "" is returned.
    static QString format(double value, int significantDigits = DoubleDigits);

    // Reads a number written with a decimal comma; a trailing comma ("12,"), a leading minus and
    // format()'s exponent form are allowed, a point is not a separator. ok is false for anything
    // else ("-", "", "1,2,3") and for a value beyond double range; 0 is returned then.
    static double parse(const QString& text, bool* ok = nullptr);
};
