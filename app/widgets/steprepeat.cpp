#include "steprepeat.h"

#include <cmath>

namespace {
// Seconds of repeating after which the top rate is reached, and the steps repeated until then.
constexpr double TopAfter = (StepRepeat::TopRate - StepRepeat::StartRate) / StepRepeat::Speedup;
constexpr double StepsToTop =
    StepRepeat::StartRate * TopAfter + StepRepeat::Speedup * TopAfter * TopAfter / 2;

// Steps repeated after `t` seconds of repeating: the rate grows evenly, then stays at the top.
double repeated(double t) {
    if (t <= 0)
        return 0;
    if (t <= TopAfter)
        return StepRepeat::StartRate * t + StepRepeat::Speedup * t * t / 2;
    return StepsToTop + StepRepeat::TopRate * (t - TopAfter);
}
} // namespace

int StepRepeat::stepsDue(qint64 heldMs) {
    if (heldMs < 0)
        return 0;
    return 1 + int(std::floor(repeated(double(heldMs - DelayMs) / 1000.0)));
}

qint64 StepRepeat::timeFor(int steps) {
    if (steps <= 1)
        return 0;
    const double n = steps - 1;
    double t = 0;
    if (n <= StepsToTop) {
        // Speedup / 2 t² + StartRate t - n = 0
        t = (-StartRate + std::sqrt(StartRate * StartRate + 2 * Speedup * n)) / Speedup;
    } else {
        t = TopAfter + (n - StepsToTop) / TopRate;
    }
    // The first whole millisecond at which that many steps are due.
    qint64 ms = DelayMs + qint64(std::floor(t * 1000));
    while (stepsDue(ms) < steps)
        ++ms;
    while (ms > 0 && stepsDue(ms - 1) >= steps)
        --ms;
    return ms;
}
