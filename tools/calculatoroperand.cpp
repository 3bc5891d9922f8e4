/*
 * Builds and reads operands that hold either a computed number or the text they were typed as;
 * m_isText decides which of the two fields counts.
 */
#include "calculatoroperand.h"

#include "numbertext.h"

CalculatorOperand CalculatorOperand::fromNumber(double value) {
    CalculatorOperand o;
    o.m_number = value;
    return o;
}

CalculatorOperand CalculatorOperand::fromText(const QString& text) {
    CalculatorOperand o;
    o.m_isText = true;
    o.m_text = text;
    return o;
}

QString CalculatorOperand::text() const {
    return m_isText ? m_text : NumberText::format(m_number);
}

// A number comes back as it is; text is parsed anew on each call, so "-" alone gives none.
std::optional<double> CalculatorOperand::value() const {
    if (!m_isText)
        return m_number;
    bool ok = false;
    const double v = NumberText::parse(m_text, &ok);
    if (!ok)
        return std::nullopt;
    return v;
}

bool CalculatorOperand::operator==(const CalculatorOperand& other) const {
    if (m_isText != other.m_isText)
        return false;
    return m_isText ? m_text == other.m_text : m_number == other.m_number;
}
