/*
 * Holds the lesson's exercises as one table built on the first call and kept for the program's
 * life: page, row, id, expected value, answer text, the answer label's style and font, and points.
 * find looks an exercise up by page and row and returns nullptr for a row that carries none, such
 * as row 3 of page 6; pageComplete tells whether every exercise of a page is checked.
 */
#include "exercisetable.h"

#include <algorithm>

namespace {
// Short names for the label styles, so that each row of the table stays on one line.
constexpr AnswerLabelStyle Under = AnswerLabelStyle::UnderTheBox;
constexpr AnswerLabelStyle Beside = AnswerLabelStyle::BesideTheButton;
// The points of a right answer: 6 x 1 + 15 x 0,85 + 1,25 = 20.
constexpr Mark P1 = Mark::of(1);
constexpr Mark P085 = Mark::of(0.85);
constexpr Mark P125 = Mark::of(1.25);
} // namespace

const std::vector<Exercise>& ExerciseTable::exercises() {
    // In the order of ExerciseId, so that of() is an index. The ohm sign is the Unicode capital
    // omega; "symbol" maps to a font that has it.
    static const std::vector<Exercise> table = {
        {6, 1, Exercise6_1, 53.48f, "53,48 Ohm", Under, nullptr, 0, P1},
        {6, 2, Exercise6_2, 5.22f, "5,22 Ampère", Under, nullptr, 0, P1},
        {10, 1, Exercise10_1, 1.06f, "1,06 Ohm", Under, nullptr, 0, P1},
        {10, 2, Exercise10_2, 1.19f, "1,19 Ohm", Under, nullptr, 0, P1},
        {11, 1, Exercise11_1, 11.32f, "11,32 A", Under, nullptr, 0, P1},
        {11, 2, Exercise11_2, 10.08f, "10,08 A", Under, nullptr, 0, P1},
        {15, 1, Exercise15_1, 20.0f, "20 Ω", Beside, "Symbol", 14, P085},
        {15, 2, Exercise15_2, 25.0f, "25 Ω", Beside, "symbol", 14, P085},
        {15, 3, Exercise15_3, 15.0f, "15 Ω", Beside, "symbol", 14, P085},
        {15, 4, Exercise15_4, 60.0f, "60 Ω", Beside, "symbol", 14, P085},
        {15, 5, Exercise15_5, 2.0f, "2 A", Beside, "symbol", 14, P085},
        {15, 6, Exercise15_6, 2.0f, "2 A", Beside, "symbol", 14, P085},
        {15, 7, Exercise15_7, 2.0f, "2 A", Beside, "symbol", 14, P085},
        {15, 8, Exercise15_8, 30.0f, "30 V", Beside, "times new roman", 15, P085},
        {18, 1, Exercise18_1, 9.97f, "9,97 A", Beside, "times new roman", 14, P085},
        {18, 2, Exercise18_2, 4.98f, "4,98 A", Beside, "times new roman", 14, P085},
        {18, 3, Exercise18_3, 3.99f, "3,99 A", Beside, "times new roman", 14, P085},
        {18, 4, Exercise18_4, 19.95f, "19,95 V", Beside, "times new roman", 14, P085},
        {18, 5, Exercise18_5, 171.9f, "171,9 V", Beside, "times new roman", 14, P085},
        {18, 6, Exercise18_6, 1.05f, "1,05 Ω", Beside, "symbol", 14, P085},
        {18, 7, Exercise18_7, 9.05f, "9,05 Ω", Beside, "symbol", 14, P085},
        // 18 m of 1,5 mm² copper at 27 °C carrying 12,5 A from 225 V: 2 x 2,64 V lost on the way.
        {19, 1, Exercise19_1, 219.7f, "219,7 V", Beside, "times new roman", 14, P125},
    };
    return table;
}

const Exercise* ExerciseTable::find(int page, int row) {
    const std::vector<Exercise>& table = exercises();
    // A linear search over the 22 entries; the first match wins.
    const auto it = std::find_if(table.begin(), table.end(), [page, row](const Exercise& e) {
        return e.page == page && e.row == row;
    });
    return it == table.end() ? nullptr : &*it;
}

QString Exercise::key() const {
    // Page 15, row 3 gives the key "15.3" and the title "Page 15, question 3".
    return QStringLiteral("%1.%2").arg(page).arg(row);
}

QString Exercise::title() const {
    return QStringLiteral("Page %1, question %2").arg(page).arg(row);
}

bool ExerciseTable::pageComplete(int page, const LessonState& state) {
    bool any = false;
    for (const Exercise& e : exercises()) {
        if (e.page != page)
            continue;
        any = true;
        if (!state.isChecked(e.id))
            return false;
    }
    // False as soon as one exercise is unchecked; a page without exercises, such as page 7, is
    // never complete, and page 15 needs all eight rows checked.
    return any;
}
