/*
 * Presents a filtered, sorted view of an AttemptStore as table rows, with m_rows holding the store
 * indexes of the attempts that pass. setStore recomputes learner ranks, the selection and the
 * sort; setFilter redoes only the selection and the sort; both do so inside a model reset. data
 * and headerData turn each attempt into French text, screen-reader text, tooltips, alignment and
 * colours, with exercise columns from FirstExerciseColumn on. sort reorders m_rows and moves
 * persistent indexes to follow their attempts. Ranks and rows come from the store, so a changed
 * store needs setStore again.
 */
#include "attempttablemodel.h"

#include "frenchformat.h"

#include <QBrush>
#include <QCollator>
#include <QColor>

#include <algorithm>
#include <numeric>

namespace {

// An exercise's answer as a number, for sorting: wrong first, right last.
int answerRank(const Attempt& a, int exercise) {
    // The table is indexed by Answer: None 1, Wrong 0, Right 3. It is doubled, plus 1 when not
    // helped, giving wrong-helped 0, wrong 1, none-helped 2, none 3, right-helped 6 and right 7.
    static const int rank[] = {1, 0, 3};
    return rank[int(a.answers[exercise])] * 2 + (a.isHelped(exercise) ? 0 : 1);
}

// Each learner's place when their `field` is sorted the French way.
std::vector<int> ranks(const std::vector<LearnerIdentity>& learners,
                       QString LearnerIdentity::*field) {
    QCollator collator(QLocale(QLocale::French, QLocale::France));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    std::vector<int> order(learners.size());
    std::iota(order.begin(), order.end(), 0);
    // Numeric mode puts "Groupe 2" before "Groupe 10", and the stable sort keeps the store's order
    // among equal texts.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return collator.compare(learners[a].*field, learners[b].*field) < 0;
    });
    // Equal texts share a rank, so that their attempts fall back to time order.
    std::vector<int> rank(learners.size());
    for (size_t i = 0; i < order.size(); ++i) {
        const bool same = i > 0 && collator.compare(learners[order[i - 1]].*field,
                                                    learners[order[i]].*field) == 0;
        // For the names Ana, ana and Bob, the ranks come out as 0, 0 and 2.
        rank[order[i]] = same ? rank[order[i - 1]] : int(i);
    }
    return rank;
}

} // namespace

AttemptTableModel::AttemptTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void AttemptTableModel::setStore(const AttemptStore* store, const AttemptFilter& filter) {
    beginResetModel();
    m_store = store;
    m_filter = filter;
    // Ranks come first because sortRows reads them for the learner and login columns.
    rankLearners();
    m_rows = store ? m_filter.select(*store) : std::vector<int>{};
    sortRows();
    endResetModel();
}

void AttemptTableModel::setFilter(const AttemptFilter& filter) {
    beginResetModel();
    m_filter = filter;
    m_rows = m_store ? m_filter.select(*m_store) : std::vector<int>{};
    sortRows();
    endResetModel();
}

const Attempt& AttemptTableModel::attemptAt(int row) const {
    // row must lie within m_rows, since nothing here checks it.
    return m_store->attempts()[m_rows[row]];
}

int AttemptTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

int AttemptTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QString AttemptTableModel::answerSymbol(Answer answer, bool helped) {
    QString s = answer == Answer::Right   ? QStringLiteral("✓")
                : answer == Answer::Wrong ? QStringLiteral("✗")
                                          : QString();
    if (helped)
        s += s.isEmpty() ? QStringLiteral("A") : QStringLiteral(" A");
    return s;
}

QVariant AttemptTableModel::displayText(const Attempt& a, int column) const {
    switch (column) {
    // A line break typed into a name would make a row two lines high.
    case LearnerColumn:
        return m_store->learnerOf(a).name.simplified();
    case LoginColumn:
        return m_store->learnerOf(a).login.simplified();
    case DateColumn:
        return FrenchFormat::dateTime(a.started);
    case DurationColumn:
        return FrenchFormat::duration(a.durationMs());
    case MarkColumn:
        return FrenchFormat::mark(a.mark);
    case EndingColumn:
        return FrenchFormat::ending(a.ending);
    default:
        break;
    }
    // Columns past those handled in the switch are exercises, so subtracting FirstExerciseColumn
    // gives the exercise index.
    const int e = column - FirstExerciseColumn;
    return answerSymbol(a.answers[e], a.isHelped(e));
}

QVariant AttemptTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(m_rows.size()))
        return {};
    const Attempt& a = attemptAt(index.row());
    const int column = index.column();
    const bool exercise = column >= FirstExerciseColumn;
    const int e = column - FirstExerciseColumn;
    switch (role) {
    case Qt::DisplayRole:
        return displayText(a, column);
    case Qt::AccessibleTextRole:
        if (exercise) {
            const QString word = FrenchFormat::answer(a.answers[e], a.isHelped(e));
            // A screen reader hears "pas de réponse" instead of silence when the cell is empty.
            return word.isEmpty() ? QStringLiteral("pas de réponse") : word;
        }
        return displayText(a, column);
    case Qt::ToolTipRole:
        if (exercise) {
            const QString word = FrenchFormat::answer(a.answers[e], a.isHelped(e));
            return ExerciseList::title(e) + QStringLiteral(" : ") +
                   (word.isEmpty() ? QStringLiteral("pas de réponse") : word);
        }
        if (column == LearnerColumn)
            return QStringLiteral("%1 — compte %2, machine %3")
                .arg(m_store->learnerOf(a).name, m_store->learnerOf(a).login, a.machine);
        if (column == DurationColumn && a.ending == Ending::Open)
            return QStringLiteral("Jamais fermée : durée jusqu'à la dernière action connue");
        return {};
    case Qt::TextAlignmentRole:
        if (exercise || column == DurationColumn || column == MarkColumn)
            return int(exercise ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        if (exercise && a.answers[e] == Answer::Right)
            return QBrush(QColor(0xd7, 0xf0, 0xd5));
        if (exercise && a.answers[e] == Answer::Wrong)
            return QBrush(QColor(0xf8, 0xd3, 0xd0));
        // Marks under 1500 hundredths, below 15/20, get an amber background.
        if (column == MarkColumn && a.mark < 1500)
            return QBrush(QColor(0xfd, 0xeb, 0xc8));
        return {};
    case Qt::ForegroundRole:
        if (exercise)
            return QBrush(a.answers[e] == Answer::Wrong ? QColor(0x8a, 0x10, 0x10)
                                                        : QColor(0x15, 0x5a, 0x18));
        return {};
    default:
        return {};
    }
}

QVariant AttemptTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical) {
        // Row headers count from 1, not from the row index 0.
        return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    }
    // These six heads follow the column order up to FirstExerciseColumn, and are indexed directly
    // by section.
    static const char* const heads[] = {"Élève", "Compte", "Date", "Durée", "Note /20", "Fin"};
    if (role == Qt::DisplayRole) {
        if (section < FirstExerciseColumn)
            return QString::fromUtf8(heads[section]);
        return ExerciseList::id(section - FirstExerciseColumn);
    }
    if (role == Qt::ToolTipRole || role == Qt::AccessibleTextRole) {
        if (section >= FirstExerciseColumn)
            return QStringLiteral("Exercice ") + ExerciseList::title(section - FirstExerciseColumn);
        if (section == EndingColumn)
            return QStringLiteral("Comment la tentative s'est terminée");
        return QString::fromUtf8(heads[section]);
    }
    return {};
}

void AttemptTableModel::sort(int column, Qt::SortOrder order) {
    if (column < 0 || column >= ColumnCount)
        return;
    // VerticalSortHint tells views that only rows move.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<int> attemptsBefore;
    for (const QModelIndex& i : before)
        attemptsBefore.push_back(m_rows[i.row()]);
    m_sortColumn = column;
    m_sortOrder = order;
    sortRows();
    if (!before.isEmpty()) {
        // Sorting only reorders m_rows, so every attempt recorded above still has a row, and rowOf
        // finds it by store index.
        std::vector<int> rowOf(m_store->attempts().size(), -1);
        for (size_t r = 0; r < m_rows.size(); ++r)
            rowOf[m_rows[r]] = int(r);
        QModelIndexList after;
        for (size_t k = 0; k < attemptsBefore.size(); ++k)
            after << index(rowOf[attemptsBefore[k]], before[k].column());
        changePersistentIndexList(before, after);
    }
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void AttemptTableModel::rankLearners() {
    if (!m_store) {
        m_nameRank.clear();
        m_loginRank.clear();
        return;
    }
    m_nameRank = ranks(m_store->learners(), &LearnerIdentity::name);
    m_loginRank = ranks(m_store->learners(), &LearnerIdentity::login);
}

void AttemptTableModel::sortRows() {
    if (!m_store)
        return;
    const std::vector<Attempt>& all = m_store->attempts();
    const int column = m_sortColumn;
    // A key per row, computed once: the comparisons then touch plain numbers.
    std::vector<qint64> key(all.size());
    for (const int r : m_rows) {
        const Attempt& a = all[r];
        switch (column) {
        case LearnerColumn:
            key[r] = m_nameRank[a.learner];
            break;
        case LoginColumn:
            key[r] = m_loginRank[a.learner];
            break;
        case DateColumn:
            key[r] = a.started;
            break;
        case DurationColumn:
            // An unknown duration of -1 sorts before every known one in ascending order.
            key[r] = a.durationMs();
            break;
        case MarkColumn:
            key[r] = a.mark;
            break;
        case EndingColumn:
            key[r] = int(a.ending);
            break;
        default:
            key[r] = answerRank(a, column - FirstExerciseColumn);
        }
    }
    const bool descending = m_sortOrder == Qt::DescendingOrder;
    // Equal keys keep the attempts in time order, whichever way the column goes.
    std::sort(m_rows.begin(), m_rows.end(), [&](int x, int y) {
        if (key[x] != key[y])
            return descending ? key[x] > key[y] : key[x] < key[y];
        if (all[x].started != all[y].started)
            return all[x].started < all[y].started;
        // The store index is the last tie-breaker, which keeps the comparison strict and the order
        // fixed between sorts.
        return x < y;
    });
}
