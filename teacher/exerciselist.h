#pragma once

#include <QLatin1StringView>
#include <QString>
#include <QStringView>

#include <array>

// The lesson's 22 exercises as the journal names them, in lesson order. The ids are stable across
// versions of the lesson; the view shows them as column heads.
struct ExerciseInfo {
    const char* id; // "6.1"
    int page;
    int row;
};

class ExerciseList {
public:
    static constexpr int Count = 22;

    static const std::array<ExerciseInfo, Count>& all();
    static QString id(int index);
    // "Page 6, question 1", as the lesson's review names it.
    static QString title(int index);
    // The exercise's place, or -1 for an id this version does not know.
    static int indexOf(QStringView id);
    static int indexOf(QLatin1StringView id);
    // The exercises laid on a page where help can be bought, as a bit per exercise.
    static quint32 helpedBy(int page);
};
