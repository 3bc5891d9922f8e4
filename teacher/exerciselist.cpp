#include "exerciselist.h"

#include "exercisetable.h"
#include "pagetable.h"

#include <QByteArray>

static_assert(ExerciseList::Count == ExerciseCount, "the view shows every exercise of the lesson");

// Read from the lesson's own table, so that the view names what the journal was written from.
const std::array<ExerciseInfo, ExerciseList::Count>& ExerciseList::all() {
    static const std::array<QByteArray, Count> ids = [] {
        std::array<QByteArray, Count> keys;
        for (int i = 0; i < Count; ++i)
            keys[size_t(i)] = ExerciseTable::of(ExerciseId(i)).key().toLatin1();
        return keys;
    }();
    static const std::array<ExerciseInfo, Count> table = [] {
        std::array<ExerciseInfo, Count> t{};
        for (int i = 0; i < Count; ++i) {
            const Exercise& e = ExerciseTable::of(ExerciseId(i));
            t[size_t(i)] = ExerciseInfo{ids[size_t(i)].constData(), e.page, e.row};
        }
        return t;
    }();
    return table;
}

QString ExerciseList::id(int index) {
    return QString::fromLatin1(all()[index].id);
}

QString ExerciseList::title(int index) {
    return ExerciseTable::of(ExerciseId(index)).title();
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
    // A help row of a page without help helps no exercise.
    const LessonPage* data = PageTable::page(page);
    if (!data || data->hints.empty())
        return 0;
    quint32 bits = 0;
    for (int i = 0; i < Count; ++i) {
        if (all()[i].page == page)
            bits |= 1u << i;
    }
    return bits;
}
