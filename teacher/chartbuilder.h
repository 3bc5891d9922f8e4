#pragma once

#include "attemptstatistics.h"

class QChart;

// The charts of a set of attempts, made the same way for the window and the PDF. The caller owns
// the chart.
class ChartBuilder {
public:
    // How many attempts got each mark, a bar per point, those under 15 apart from the others.
    static QChart* markDistribution(const AttemptStatistics& stats);
    // The share of right answers per exercise; the one the class missed most is drawn in red.
    static QChart* exerciseRates(const AttemptStatistics& stats);
    // Each learner's mark, attempt after attempt (at most `maxLearners` lines, by name). On
    // screen (`pointing`), a chart too full for a legend says how to name a line.
    static QChart* learnerMarks(const AttemptStatistics& stats, const AttemptStore& store,
                                int maxLearners = 40, bool pointing = false);
    // One learner's marks over time.
    static QChart* oneLearner(const LearnerMarks& marks, const QString& name);
};
