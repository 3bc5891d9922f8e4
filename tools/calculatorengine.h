#pragma once

#include "calculatoroperand.h"

#include <functional>
#include <QChar>
#include <QString>
#include <QtGlobal>

// The pocket calculator's keys and memory, without any window. It computes one pending operation
// at a time, in the order of entry, with the decimal comma. A key either runs its whole step or is
// refused and changes nothing: when a value it must compute with is not a number, when the result
// would be beyond double range, or when the operation counter is full.
class CalculatorEngine {
public:
    // The kind of the last input: none yet, a digit or the comma, an operator or the percent key, a
    // pending minus sign, a cleared entry.
    enum class Saisie { NONE, NUMS, OPS, NEG, CE };

    struct State {
        CalculatorOperand Operande1;
        CalculatorOperand Operande2;
        bool VirguleSaisie = false;
        qint16 NbOperations = 0;
        Saisie DerniereSaisie = Saisie::NONE;
        // The operator waiting for its second operand; a space when there is none yet.
        QChar OperateurEnCours = QLatin1Char(' ');
        QString readout = QStringLiteral("0,");

        bool operator==(const State& other) const;
        bool operator!=(const State& other) const { return !(*this == other); }
    };

    const State& state() const { return m_state; }
    const QString& readout() const { return m_state.readout; }

    // The state's part of the load step: everything but the operands starts afresh.
    void load();

    // The keys. Those that compute return false when they were refused.
    bool digit(int d);
    void comma();
    void cancelEntry();
    void cancel();
    bool percent();
    // k is the operator key's caption: '+', '-', 'X', '/' or '='.
    bool op(QChar k);

    // Called in the middle of the operator step when the divisor is zero, so the window can show
    // its message box before the readout changes; the division is skipped.
    std::function<void()> onDivisionByZero;
    // The window's part of the load step, which C runs after clearing the operands.
    std::function<void()> onWindowLoadStep;

private:
    bool compute(State& s) const;

    State m_state;
};
