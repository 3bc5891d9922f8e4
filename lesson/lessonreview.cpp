/*
 * Turns a LessonRecord into the closing page's table as French text. There is one line per
 * exercise in ExerciseTable order, then one line per help purchase, or a single line when none was
 * bought, then the final mark out of 20.
 */
#include "lessonreview.h"

#include "exercisetable.h"

namespace {
// What a line shows for an exercise that has not been checked (the closing page is reached only
// once every one has been).
const QString NotChecked = QStringLiteral("—");
} // namespace

QString LessonReview::caption() {
    return QStringLiteral("Bilan de la séance");
}

QStringList LessonReview::headers() {
    return {QStringLiteral("Exercice"), QStringLiteral("Réponse attendue"),
            QStringLiteral("Votre réponse"), QStringLiteral("Points")};
}

// text() writes only a minus sign, so gains get a "+": 85 hundredths gives "+0,85", -50 gives
// "-0,5" and 0 gives "0".
QString LessonReview::pointsText(Mark change) {
    return change.aboveZero() ? QLatin1Char('+') + change.text() : change.text();
}

// An exercise without a stored check shows a dash in both the learner's answer and points columns.
std::vector<LessonReview::Line> LessonReview::exerciseLines(const LessonRecord& record) {
    std::vector<Line> lines;
    for (const Exercise& e : ExerciseTable::exercises()) {
        const auto& answer = record.answer(e.id);
        lines.push_back({e.title(), QString::fromUtf8(e.answer),
                         answer ? answer->shown : NotChecked,
                         answer ? pointsText(answer->change) : NotChecked});
    }
    return lines;
}

std::vector<LessonReview::Line> LessonReview::closingLines(const LessonRecord& record, Mark note) {
    std::vector<Line> lines;
    // Help lines leave the two answer columns empty.
    for (const LessonRecord::Help& help : record.helps())
        lines.push_back({QStringLiteral("Aide utilisée, page %1").arg(help.page), QString(),
                         QString(), pointsText(help.change)});
    if (record.helps().empty())
        lines.push_back(
            {QStringLiteral("Aide non utilisée"), QString(), QString(), pointsText(Mark())});
    // The mark shown is the one passed in, not a sum over the record.
    lines.push_back({QStringLiteral("Performance finale"), QString(), QString(),
                     note.text() + QStringLiteral("/20")});
    return lines;
}
