#pragma once

#include "attemptstore.h"

#include <array>
#include <vector>

// What the charts show, for a set of attempts.
struct ExerciseRate {
    int answered = 0;
    int right = 0;
    int helped = 0;
    double rate() const { return answered ? double(right) / answered : 0; }
};

struct LearnerMarks {
    int learner = -1;
    std::vector<std::pair<qint64, int>> marks; // (start, mark in hundredths), oldest first
};

struct AttemptStatistics {
    static constexpr int Bins =
        20; // marks 0–1, 1–2, … 19–20 (20 in the last, below 0 in the first)

    int attempts = 0;
    int finished = 0;
    int passed = 0;     // mark of at least 15, the closing page's rule
    int meanMark = 0;   // hundredths
    int medianMark = 0; // hundredths
    std::array<int, Bins> histogram{};
    std::array<ExerciseRate, ExerciseList::Count> exercises{};
    std::vector<LearnerMarks> learners; // in the order of the learners' names

    // `rows` are indexes of attempts in the store.
    static AttemptStatistics of(const AttemptStore& store, const std::vector<int>& rows);
    // The exercise answered right least often (among those answered), or -1.
    int hardestExercise() const;
    static int binOf(int markHundredths);
    // "120 tentatives de 30 élèves, …", in French.
    QString summary() const;
};
