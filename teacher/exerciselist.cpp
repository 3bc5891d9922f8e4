#include "exerciselist.h"

const std::array<ExerciseInfo, ExerciseList::Count>& ExerciseList::all() {
    static const std::array<ExerciseInfo, Count> table = {{
        {"6.1", 6, 1},   {"6.2", 6, 2},   {"10.1", 10, 1}, {"10.2", 10, 2}, {"11.1", 11, 1},
        {"11.2", 11, 2}, {"15.1", 15, 1}, {"15.2", 15, 2}, {"15.3", 15, 3}, {"15.4", 15, 4},
        {"15.5", 15, 5}, {"15.6", 15, 6}, {"15.7", 15, 7}, {"15.8", 15, 8}, {"18.1", 18, 1},
        {"18.2", 18, 2}, {"18.3", 18, 3}, {"18.4", 18, 4}, {"18.5", 18, 5}, {"18.6", 18, 6},
        {"18.7", 18, 7}, {"19.1", 19, 1},
    }};
    return table;
}

QString ExerciseList::id(int index) {
    return QString::fromLatin1(all()[index].id);
}

QString ExerciseList::title(int index) {
    const ExerciseInfo& e = all()[index];
    return QStringLiteral("Page %1, réponse %2").arg(e.page).arg(e.row);
}

namespace {

// "15.3" read as page and row, then placed by the page's first exercise: a journal of a school's
// years holds millions of ids, and comparing each with the 22 texts was a tenth of its reading.
template <typename Text> int placeOf(Text id) {
    const auto dot = id.indexOf(QLatin1Char('.'));
    if (dot < 1 || dot + 2 != id.size())
        return -1;
    int page = 0;
    for (qsizetype i = 0; i < dot; ++i) {
        const int digit = id[i].unicode() - '0';
        if (digit < 0 || digit > 9 || page > 100)
            return -1;
        page = page * 10 + digit;
    }
    const int row = id[dot + 1].unicode() - '0';
    int first = -1, rows = 0;
    for (int i = 0; i < ExerciseList::Count; ++i) {
        if (ExerciseList::all()[size_t(i)].page != page)
            continue;
        if (first < 0)
            first = i;
        ++rows;
    }
    return first >= 0 && row >= 1 && row <= rows ? first + row - 1 : -1;
}

} // namespace

int ExerciseList::indexOf(QStringView id) {
    return placeOf(id);
}

int ExerciseList::indexOf(QLatin1StringView id) {
    return placeOf(id);
}

quint32 ExerciseList::helpedBy(int page) {
    // Help exists on pages 10 and 11 only; a help row of another page helps no exercise.
    if (page != 10 && page != 11)
        return 0;
    quint32 bits = 0;
    for (int i = 0; i < Count; ++i) {
        if (all()[i].page == page)
            bits |= 1u << i;
    }
    return bits;
}
