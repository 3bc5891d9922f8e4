/*
 * Summarises a selection of attempts in one pass: counts, a mark histogram, answer rates per
 * exercise and each learner's marks. After that pass it computes the mean and median, then orders
 * learners by name with a French collator. summary and hardestExercise read the finished struct.
 */
#include "attemptstatistics.h"

#include "frenchformat.h"

#include <QCollator>

#include <algorithm>
#include <cmath>

int AttemptStatistics::binOf(int markHundredths) {
    // Marks are in hundredths: 1499 falls in bin 14, 2000 gives 20 and is clamped to 19, and a
    // negative mark goes to bin 0.
    return std::clamp(markHundredths / 100, 0, Bins - 1);
}

AttemptStatistics AttemptStatistics::of(const AttemptStore& store, const std::vector<int>& rows) {
    AttemptStatistics s;
    const std::vector<Attempt>& all = store.attempts();
    std::vector<int> marks;
    marks.reserve(rows.size());
    // slot maps a store learner index to its place in s.learners, and stays -1 until that
    // learner's first attempt appears.
    std::vector<int> slot(store.learners().size(), -1);
    long long sum = 0;
    for (const int r : rows) {
        const Attempt& a = all[r];
        ++s.attempts;
        s.finished += a.ending == Ending::Finished;
        s.passed += a.mark >= 1500;
        sum += a.mark;
        marks.push_back(a.mark);
        ++s.histogram[binOf(a.mark)];
        for (int e = 0; e < ExerciseList::Count; ++e) {
            ExerciseRate& rate = s.exercises[e];
            rate.answered += a.answers[e] != Answer::None;
            rate.right += a.answers[e] == Answer::Right;
            rate.helped += a.isHelped(e);
        }
        if (slot[a.learner] < 0) {
            slot[a.learner] = int(s.learners.size());
            s.learners.push_back({a.learner, {}});
        }
        s.learners[slot[a.learner]].marks.emplace_back(a.started, a.mark);
    }
    if (!marks.empty()) {
        // Rounds half away from zero in integers: a sum of 3001 over 2 marks gives (3001 + 1) / 2
        // = 1501.
        s.meanMark =
            int((sum + (sum >= 0 ? 1 : -1) * qint64(marks.size()) / 2) / qint64(marks.size()));
        // nth_element puts the mid-th smallest mark at marks[mid] and only smaller or equal ones
        // before it. With an even count, the lower middle is the largest of those. For 1000, 1200,
        // 1400, 1600: mid = 2 gives 1400, below is 1200, and the median is 1300.
        const size_t mid = marks.size() / 2;
        std::nth_element(marks.begin(), marks.begin() + qsizetype(mid), marks.end());
        s.medianMark = marks[mid];
        if (marks.size() % 2 == 0) {
            const int below = *std::max_element(marks.begin(), marks.begin() + qsizetype(mid));
            s.medianMark = int(std::lround((below + marks[mid]) / 2.0));
        }
    }
    for (LearnerMarks& l : s.learners)
        std::sort(l.marks.begin(), l.marks.end());
    QCollator collator(QLocale(QLocale::French, QLocale::France));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    const std::vector<LearnerIdentity>& learners = store.learners();
    std::sort(s.learners.begin(), s.learners.end(),
              [&](const LearnerMarks& a, const LearnerMarks& b) {
                  return collator.compare(learners[a.learner].name, learners[b.learner].name) < 0;
              });
    return s;
}

int AttemptStatistics::hardestExercise() const {
    int hardest = -1;
    for (int e = 0; e < ExerciseList::Count; ++e) {
        if (exercises[e].answered == 0)
            continue;
        // The strict comparison keeps the earliest exercise on a tie, and exercises nobody
        // answered are skipped rather than counted as rate 0.
        if (hardest < 0 || exercises[e].rate() < exercises[hardest].rate())
            hardest = e;
    }
    return hardest;
}

QString AttemptStatistics::summary() const {
    if (attempts == 0)
        return QStringLiteral("Aucune tentative.");
    const auto count = [](qsizetype n, const char* one, const char* many) {
        return QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(n == 1 ? one : many));
    };
    // passed is an int, so it fills %6 through its own arg call after the five strings.
    return QStringLiteral("%1 de %2, %3 ; moyenne %4/20, médiane %5/20 ; %6 à 15/20 ou plus.")
        .arg(count(attempts, "tentative", "tentatives"),
             count(qsizetype(learners.size()), "élève", "élèves"),
             count(finished, "terminée", "terminées"), FrenchFormat::mark(meanMark),
             FrenchFormat::mark(medianMark))
        .arg(passed);
}
