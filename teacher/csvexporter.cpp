/*
 * Writes attempts as semicolon-separated text. toCsv builds a header row, then one row per store
 * index in rows, passing typed-in text through field(). appendRow joins each row and ends it with
 * CR LF. write sends the whole result to a device in one call.
 */
#include "csvexporter.h"

#include "frenchformat.h"

#include <QIODevice>

namespace {

constexpr char16_t Separator = u';';

void appendRow(QString& out, const QStringList& fields) {
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i)
            out += Separator;
        out += fields[i];
    }
    out += QStringLiteral("\r\n");
}

} // namespace

QString CsvExporter::field(const QString& text) {
    QString t = text;
    // The apostrophe is added before the quoting test, so "=A1" becomes "'=A1" and needs no
    // quotes.
    if (!t.isEmpty() && QStringLiteral("=+-@").contains(t.front()))
        t.prepend(u'\'');
    const bool quote = t.contains(Separator) || t.contains(u'"') || t.contains(u'\n') ||
                       t.contains(u'\r') || t != t.trimmed();
    if (!quote)
        return t;
    // Inner quotes are doubled: ab"c is written as "ab""c".
    t.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + t + u'"';
}

QByteArray CsvExporter::toCsv(const AttemptStore& store, const std::vector<int>& rows) {
    QString out;
    // The capacity is an estimate of 220 characters per row plus the header, to avoid repeated
    // growth.
    out.reserve(qsizetype(rows.size()) * 220 + 1024);
    QStringList head = {QStringLiteral("Élève"),   QStringLiteral("Compte"),
                        QStringLiteral("Machine"), QStringLiteral("Date"),
                        QStringLiteral("Durée"),   QStringLiteral("Note /20"),
                        QStringLiteral("Fin"),     QStringLiteral("Tentative")};
    for (int e = 0; e < ExerciseList::Count; ++e)
        head << field(ExerciseList::title(e));
    appendRow(out, head);

    QStringList fields;
    for (const int r : rows) {
        const Attempt& a = store.attempts()[r];
        const LearnerIdentity& l = store.learnerOf(a);
        fields.clear();
        // Only text that learners or machines supplied goes through field(). Dates, marks and
        // answers come from FrenchFormat already formatted.
        fields << field(l.name) << field(l.login) << field(a.machine)
               << FrenchFormat::dateTime(a.started) << FrenchFormat::clockDuration(a.durationMs())
               << FrenchFormat::mark(a.mark) << FrenchFormat::ending(a.ending) << a.uuid;
        for (int e = 0; e < ExerciseList::Count; ++e)
            fields << FrenchFormat::answer(a.answers[e], a.isHelped(e));
        appendRow(out, fields);
    }
    return QByteArray("\xEF\xBB\xBF") + out.toUtf8();
}

bool CsvExporter::write(QIODevice& device, const AttemptStore& store,
                        const std::vector<int>& rows) {
    const QByteArray bytes = toCsv(store, rows);
    // A short write, or -1 on failure, returns false.
    return device.write(bytes) == bytes.size();
}
