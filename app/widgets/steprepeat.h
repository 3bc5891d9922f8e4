#pragma once

#include <QtGlobal>

// How a held arrow of a scroll bar repeats: the press itself steps once; after a pause the steps
// repeat, faster the longer the arrow is held, up to a ceiling. A learner reaches a value hundreds
// of steps away in a few seconds and still places a value a few steps away with a short hold.
class StepRepeat {
public:
    static constexpr int DelayMs = 400;     // before the first repeat
    static constexpr double StartRate = 10; // steps per second when the repeat starts
    static constexpr double Speedup = 40;   // steps per second gained each second
    static constexpr double TopRate = 200;  // steps per second at most

    // Steps due in all once the arrow has been held for `heldMs`, the press's own step included.
    static int stepsDue(qint64 heldMs);
    // How long the arrow must be held for `steps` steps in all (the first is the press's).
    static qint64 timeFor(int steps);
};
