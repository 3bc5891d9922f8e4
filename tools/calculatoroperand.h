#pragma once

#include <optional>
#include <QString>

// An operand of the calculator: a number it computed, or the text it was given. A typed operand
// keeps its text so that it shows again exactly as typed ("10," keeps its comma).
class CalculatorOperand {
public:
    CalculatorOperand() = default; // the number 0
    static CalculatorOperand fromNumber(double value);
    static CalculatorOperand fromText(const QString& text);

    bool isText() const { return m_isText; }
    // What the readout shows for it: the typed text, or the number's form.
    QString text() const;
    // The value to compute with; none when the text is not a number ("-" alone).
    std::optional<double> value() const;

    bool operator==(const CalculatorOperand& other) const;
    bool operator!=(const CalculatorOperand& other) const { return !(*this == other); }

private:
    bool m_isText = false;
    double m_number = 0.0;
    QString m_text;
};
