/*
 * Turns an AttemptFilter into matching attempt indexes. Each learner is tested once against the
 * chosen index, login and folded text, and then an attempt is kept when its learner passed and its
 * start falls in the day range.
 */
#include "attemptfilter.h"

#include <QDateTime>

#include <limits>

std::vector<int> AttemptFilter::select(const AttemptStore& store) const {
    const std::vector<LearnerIdentity>& learners = store.learners();
    const QString needle = AttemptStore::fold(learnerText.trimmed());
    std::vector<char> passes(learners.size());
    for (size_t i = 0; i < learners.size(); ++i) {
        passes[i] = (learner < 0 || int(i) == learner) &&
                    (login.isEmpty() || learners[i].login == login) &&
                    (needle.isEmpty() || learners[i].folded.contains(needle));
    }
    const qint64 first =
        from.isValid() ? from.startOfDay().toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
    // The upper bound is midnight after `to` and is exclusive, so the whole last day counts: to =
    // 3 March keeps starts before midnight of 4 March, local time.
    const qint64 last = to.isValid() ? to.addDays(1).startOfDay().toMSecsSinceEpoch()
                                     : std::numeric_limits<qint64>::max();
    const std::vector<Attempt>& attempts = store.attempts();
    std::vector<int> rows;
    rows.reserve(attempts.size());
    for (size_t i = 0; i < attempts.size(); ++i) {
        const Attempt& a = attempts[i];
        if (passes[a.learner] && a.started >= first && a.started < last)
            rows.push_back(int(i));
    }
    return rows;
}
