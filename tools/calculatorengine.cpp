/*
 * Runs the calculator's keys on the State in m_state, whose readout is text with the decimal comma
 * ("0,", "12,"). digit and comma build that text; op counts completed operands in NbOperations
 * and, at the second, stores the typed text as Operande2 and calls compute, which leaves the
 * result in Operande1 for the readout. op and percent check the counter and the values before
 * changing anything, so a refused key returns false with the state untouched. cancel zeroes the
 * operands, runs the window's hook, then load resets the rest.
 */
#include "calculatorengine.h"

#include "numbertext.h"

#include <cmath>
#include <limits>
#include <optional>

namespace {
const QString kZero = QStringLiteral("0,");

// '%' is not accepted here: percent() leaves it as the pending operator, and combine() then
// multiplies by it.
bool isOperatorKey(QChar k) {
    return k == QLatin1Char('+') || k == QLatin1Char('-') || k == QLatin1Char('X') ||
           k == QLatin1Char('/') || k == QLatin1Char('=');
}

// A counter that cannot be raised is a refusal, not a wrap to -32768.
bool counterFull(qint16 n) {
    return n == std::numeric_limits<qint16>::max();
}

// Inf and NaN become none, so 1e308 × 10 makes op() refuse the key.
std::optional<double> finite(double v) {
    if (!std::isfinite(v))
        return std::nullopt;
    return v;
}

// Operande1 combined with Operande2; none when either is not a number or the result overflows.
std::optional<double> combine(const CalculatorOperand& a, const CalculatorOperand& b, QChar k) {
    const std::optional<double> x = a.value();
    const std::optional<double> y = b.value();
    if (!x || !y)
        return std::nullopt;
    switch (k.unicode()) {
    case '+':
        return finite(*x + *y);
    case '-':
        return finite(*x - *y);
    case 'X':
    case '%':
        return finite(*x * *y);
    case '/':
        return finite(*x / *y);
    default:
        return std::nullopt;
    }
}
} // namespace

// Operands compare along with their kind, so a typed "10," differs from the computed 10.
bool CalculatorEngine::State::operator==(const State& o) const {
    return Operande1 == o.Operande1 && Operande2 == o.Operande2 &&
           VirguleSaisie == o.VirguleSaisie && NbOperations == o.NbOperations &&
           DerniereSaisie == o.DerniereSaisie && OperateurEnCours == o.OperateurEnCours &&
           readout == o.readout;
}

// The operands are left alone, which is how they outlast an unloaded window.
void CalculatorEngine::load() {
    m_state.VirguleSaisie = false;
    m_state.NbOperations = 0;
    m_state.DerniereSaisie = Saisie::NONE;
    m_state.OperateurEnCours = QLatin1Char(' ');
    m_state.readout = kZero;
}

bool CalculatorEngine::digit(int d) {
    if (d < 0 || d > 9)
        return false;
    State& s = m_state;
    if (s.DerniereSaisie != Saisie::NUMS) {
        s.readout = QStringLiteral(",");
        s.VirguleSaisie = false;
    }
    const QChar c = QChar(QLatin1Char('0').unicode() + d);
    if (s.VirguleSaisie)
        s.readout += c;
    else
        s.readout = s.readout.section(QLatin1Char(','), 0, 0) + c + QLatin1Char(',');
    // The reset above dropped the pending minus, so it goes back on: "-7,".
    if (s.DerniereSaisie == Saisie::NEG)
        s.readout.prepend(QLatin1Char('-'));
    s.DerniereSaisie = Saisie::NUMS;
    return true;
}

void CalculatorEngine::comma() {
    State& s = m_state;
    if (s.DerniereSaisie == Saisie::NEG)
        s.readout = QStringLiteral("-0,");
    else if (s.DerniereSaisie != Saisie::NUMS)
        s.readout = kZero;
    s.VirguleSaisie = true;
    s.DerniereSaisie = Saisie::NUMS;
}

void CalculatorEngine::cancelEntry() {
    m_state.readout = kZero;
    m_state.VirguleSaisie = false;
    m_state.DerniereSaisie = Saisie::CE;
}

void CalculatorEngine::cancel() {
    m_state.readout = kZero;
    m_state.Operande1 = CalculatorOperand::fromNumber(0);
    m_state.Operande2 = CalculatorOperand::fromNumber(0);
    if (onWindowLoadStep)
        onWindowLoadStep();
    load();
}

bool CalculatorEngine::percent() {
    State& s = m_state;
    bool ok = false;
    const double v = NumberText::parse(s.readout, &ok);
    // Refused when the readout does not parse, as "-" alone, or when the counter is full; "50,"
    // becomes 0.5.
    if (!ok || counterFull(s.NbOperations))
        return false;
    s.readout = NumberText::format(v / 100.0);
    s.DerniereSaisie = Saisie::OPS;
    s.OperateurEnCours = QLatin1Char('%');
    s.NbOperations = qint16(s.NbOperations + 1);
    s.VirguleSaisie = true;
    return true;
}

bool CalculatorEngine::op(QChar k) {
    if (!isOperatorKey(k))
        return false;
    // Worked on a copy so that a refusal half-way leaves everything as it was.
    State s = m_state;
    const QString typed = s.readout;
    // Only a freshly entered number counts as an operand, so a run of operator keys adds at most
    // one.
    if (s.DerniereSaisie == Saisie::NUMS) {
        if (counterFull(s.NbOperations))
            return false;
        s.NbOperations = qint16(s.NbOperations + 1);
    }
    switch (s.NbOperations) {
    case 0:
        if (k == QLatin1Char('-') && s.DerniereSaisie != Saisie::NEG) {
            s.readout.prepend(QLatin1Char('-'));
            s.DerniereSaisie = Saisie::NEG;
        }
        break;
    case 1:
        s.Operande1 = CalculatorOperand::fromText(s.readout);
        // A minus after an operator starts a negative second operand.
        if (s.DerniereSaisie != Saisie::NUMS && k == QLatin1Char('-') &&
            s.OperateurEnCours != QLatin1Char('=')) {
            s.readout = QStringLiteral("-");
            s.DerniereSaisie = Saisie::NEG;
        }
        break;
    case 2:
        // Example 12 + 3 =: the + stored "12," as Operande1; the = brings the counter to 2, stores
        // "3,", and compute() leaves 15 in Operande1 for the readout, with the counter back at 1.
        s.Operande2 = CalculatorOperand::fromText(typed);
        if (!compute(s))
            return false;
        s.readout = s.Operande1.text();
        s.NbOperations = 1;
        break;
    default:
        break;
    }
    // A pending minus keeps the earlier operator, which still waits for this signed operand.
    if (s.DerniereSaisie != Saisie::NEG) {
        s.DerniereSaisie = Saisie::OPS;
        s.OperateurEnCours = k;
    }
    m_state = s;
    return true;
}

// The pending operation on s's operands; false when it cannot be computed.
bool CalculatorEngine::compute(State& s) const {
    const QChar k = s.OperateurEnCours;
    if (k == QLatin1Char(' '))
        return true;
    // After =, the next operand replaces the result: = then 7 + carries on from 7.
    if (k == QLatin1Char('=')) {
        s.Operande1 = s.Operande2;
        return true;
    }
    if (k == QLatin1Char('/')) {
        const std::optional<double> divisor = s.Operande2.value();
        if (!divisor)
            return false;
        // A zero divisor shows the window's message and still lets the key through: Operande1
        // stays as it was and comes back on the readout.
        if (*divisor == 0.0) {
            if (onDivisionByZero)
                onDivisionByZero();
            return true;
        }
    }
    const std::optional<double> r = combine(s.Operande1, s.Operande2, k);
    if (!r)
        return false;
    s.Operande1 = CalculatorOperand::fromNumber(*r);
    return true;
}
