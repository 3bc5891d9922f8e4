/*
 * Lays out the filter inputs and reports any change through the single changed signal, and
 * filter() reads them back. The learner box refilters after a 150 ms pause or on Return, the other
 * inputs at once. The setters and clear() block the inputs' signals while changing several of
 * them, then emit changed once, so listeners refilter a single time. setLogin instead leaves it to
 * the combo's own signal.
 */
#include "filterbar.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>

namespace {

// The first day a date box offers stands for "no limit" and shows a dash.
const QDate NoLimit(2000, 1, 1);

QDateEdit* dayEdit(QWidget* parent, const QString& accessibleName) {
    auto* edit = new QDateEdit(parent);
    edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edit->setCalendarPopup(true);
    // At the minimum date the box shows the special text, so NoLimit appears as a dash.
    edit->setMinimumDate(NoLimit);
    edit->setSpecialValueText(QStringLiteral("—"));
    edit->setDate(NoLimit);
    edit->setAccessibleName(accessibleName);
    return edit;
}

QDate dayOf(const QDateEdit* edit) {
    // The NoLimit day maps to an invalid QDate, meaning no bound. 1 January 2000 itself therefore
    // cannot be chosen as a limit.
    return edit->date() == NoLimit ? QDate() : edit->date();
}

} // namespace

FilterBar::FilterBar(QWidget* parent)
    : QWidget(parent), m_learnerEdit(new QLineEdit(this)), m_loginBox(new QComboBox(this)),
      m_fromEdit(dayEdit(this, QStringLiteral("Premier jour"))),
      m_toEdit(dayEdit(this, QStringLiteral("Dernier jour"))),
      m_clearButton(new QPushButton(QStringLiteral("Tout &afficher"), this)),
      m_typingPause(new QTimer(this)) {
    m_learnerEdit->setPlaceholderText(QStringLiteral("nom ou identifiant"));
    m_learnerEdit->setClearButtonEnabled(true);
    m_learnerEdit->setAccessibleName(QStringLiteral("Élève"));
    m_loginBox->setAccessibleName(QStringLiteral("Compte de la classe"));
    m_loginBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // This fills the "all accounts" entry before any connection exists.
    setLogins({});

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto addLabelled = [&](const QString& text, QWidget* field, int stretch) {
        auto* label = new QLabel(text, this);
        // The buddy lets each label's & mnemonic move the focus into its field.
        label->setBuddy(field);
        layout->addWidget(label);
        layout->addWidget(field, stretch);
    };
    addLabelled(QStringLiteral("Élè&ve :"), m_learnerEdit, 3);
    addLabelled(QStringLiteral("Co&mpte :"), m_loginBox, 0);
    addLabelled(QStringLiteral("&Du :"), m_fromEdit, 0);
    addLabelled(QStringLiteral("Au :"), m_toEdit, 0);
    layout->addWidget(m_clearButton);

    // Typing refilters after a short pause, not on every key.
    m_typingPause->setSingleShot(true);
    m_typingPause->setInterval(150);
    connect(m_typingPause, &QTimer::timeout, this, &FilterBar::changed);
    // Each keystroke restarts the timer. Five letters typed 100 ms apart emit changed once, 150 ms
    // after the last.
    connect(m_learnerEdit, &QLineEdit::textChanged, m_typingPause, qOverload<>(&QTimer::start));
    connect(m_learnerEdit, &QLineEdit::returnPressed, this, [this] {
        // Stopping the pending timer keeps Return from causing a second changed.
        m_typingPause->stop();
        emit changed();
    });
    connect(m_loginBox, &QComboBox::currentIndexChanged, this, &FilterBar::changed);
    connect(m_fromEdit, &QDateEdit::dateChanged, this, &FilterBar::changed);
    connect(m_toEdit, &QDateEdit::dateChanged, this, &FilterBar::changed);
    connect(m_clearButton, &QPushButton::clicked, this, &FilterBar::clear);
}

AttemptFilter FilterBar::filter() const {
    AttemptFilter f;
    f.learnerText = m_learnerEdit->text();
    // The "all accounts" entry carries an empty string, which means no account filter.
    f.login = m_loginBox->currentData().toString();
    f.from = dayOf(m_fromEdit);
    f.to = dayOf(m_toEdit);
    return f;
}

QString FilterBar::describe() const {
    const AttemptFilter f = filter();
    QStringList parts;
    // Text made only of spaces is left out of the description.
    if (!f.learnerText.trimmed().isEmpty())
        parts << QStringLiteral("élève « %1 »").arg(f.learnerText.trimmed());
    if (!f.login.isEmpty())
        parts << QStringLiteral("compte %1").arg(f.login);
    if (f.from.isValid())
        parts << QStringLiteral("depuis le %1").arg(f.from.toString(QStringLiteral("dd/MM/yyyy")));
    if (f.to.isValid())
        parts << QStringLiteral("jusqu'au %1").arg(f.to.toString(QStringLiteral("dd/MM/yyyy")));
    return parts.join(QStringLiteral(", "));
}

void FilterBar::setLogins(const QStringList& logins) {
    // The selected account is kept across the refill if it is still listed; otherwise index 0 is
    // used. Blocked signals keep the refill from emitting changed.
    const QString current = m_loginBox->currentData().toString();
    const QSignalBlocker block(m_loginBox);
    m_loginBox->clear();
    m_loginBox->addItem(QStringLiteral("tous les comptes"), QString());
    for (const QString& login : logins)
        m_loginBox->addItem(login, login);
    const int keep = m_loginBox->findData(current);
    m_loginBox->setCurrentIndex(keep < 0 ? 0 : keep);
}

void FilterBar::setLearnerText(const QString& text) {
    m_learnerEdit->setText(text);
    // setText started the pause timer through textChanged. Stopping it makes the emit below the
    // only changed.
    m_typingPause->stop();
    emit changed();
}

void FilterBar::setLogin(const QString& login) {
    const int index = m_loginBox->findData(login);
    // An unknown login selects "all accounts". changed comes from the combo's signal, and only
    // when the index actually moves.
    m_loginBox->setCurrentIndex(index < 0 ? 0 : index);
}

void FilterBar::setDays(const QDate& from, const QDate& to) {
    {
        const QSignalBlocker a(m_fromEdit), b(m_toEdit);
        // Invalid dates become NoLimit, so the box shows its dash.
        m_fromEdit->setDate(from.isValid() ? from : NoLimit);
        m_toEdit->setDate(to.isValid() ? to : NoLimit);
    }
    emit changed();
}

void FilterBar::clear() {
    {
        // The blockers are released at the end of this scope, before the single emit.
        const QSignalBlocker a(m_learnerEdit), b(m_loginBox), c(m_fromEdit), d(m_toEdit);
        m_learnerEdit->clear();
        m_loginBox->setCurrentIndex(0);
        m_fromEdit->setDate(NoLimit);
        m_toEdit->setDate(NoLimit);
    }
    m_typingPause->stop();
    emit changed();
}

void FilterBar::focusLearner() {
    // The shortcut focus reason matches how this is reached, and selecting all lets new typing
    // replace the old text.
    m_learnerEdit->setFocus(Qt::ShortcutFocusReason);
    m_learnerEdit->selectAll();
}
