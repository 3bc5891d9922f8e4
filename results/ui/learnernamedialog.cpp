/*
 * Builds a modal dialog that asks for a first and last name and closes only when
 * Learner::cleanTypedName leaves something. The start button and Enter both reach the overridden
 * accept. It either stores the cleaned name in m_name or shows a red refusal, empties the field
 * and raises an accessibility alert. Editing the field hides the refusal again. ask wraps
 * construction and exec, and returns an empty string when the dialog is dismissed.
 */
#include "learnernamedialog.h"

#include "learner.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString Prompt = QStringLiteral("Prénom et nom");
const QString Purpose = QStringLiteral("Écrivez votre prénom et votre nom : ils accompagnent les "
                                       "résultats de cette séance.");
const QString Refusal = QStringLiteral("Le nom ne peut pas être vide : écrivez votre prénom et "
                                       "votre nom.");

} // namespace

LearnerNameDialog::LearnerNameDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Séance 2 : qui êtes-vous ?"));
    setModal(true);

    auto* intro = new QLabel(Purpose, this);
    intro->setWordWrap(true);
    // The leading "&" marks a mnemonic letter, and setBuddy below sends that shortcut to the
    // field.
    auto* label = new QLabel(QStringLiteral("&") + Prompt + QStringLiteral(" :"), this);
    m_field = new QLineEdit(this);
    // QLineEdit applies the cap to pasted text as well as typed text, so the field never holds
    // more than the learner may keep.
    m_field->setMaxLength(Learner::MaxNameLength);
    m_field->setPlaceholderText(QStringLiteral("par exemple : Léa Martin"));
    m_field->setAccessibleName(Prompt);
    m_field->setAccessibleDescription(Purpose);
    label->setBuddy(m_field);
    m_refusal = new QLabel(Refusal, this);
    m_refusal->setWordWrap(true);
    m_refusal->setAccessibleName(Refusal);
    QPalette warning = m_refusal->palette();
    warning.setColor(QPalette::WindowText, QColor(0xa0, 0x00, 0x00));
    m_refusal->setPalette(warning);
    m_refusal->hide();
    m_start = new QPushButton(QStringLiteral("&Commencer la séance"), this);
    m_start->setDefault(true);
    m_start->setAccessibleName(QStringLiteral("Commencer la séance"));
    connect(m_start, &QPushButton::clicked, this, &LearnerNameDialog::accept);
    // Typing again takes the refusal away.
    connect(m_field, &QLineEdit::textEdited, m_refusal, &QWidget::hide);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addSpacing(fontMetrics().height() / 2);
    layout->addWidget(label);
    layout->addWidget(m_field);
    layout->addWidget(m_refusal);
    layout->addSpacing(fontMetrics().height() / 2);
    layout->addWidget(m_start, 0, Qt::AlignRight);
    // Sized by its contents, the refusal included when it shows; wide enough for a long name.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Under the fixed-size constraint, this minimum width of 52 average characters is what sets
    // the dialog's width.
    intro->setMinimumWidth(fontMetrics().averageCharWidth() * 52);
    setTabOrder(m_field, m_start);
    m_field->setFocus();
}

QString LearnerNameDialog::ask(QWidget* parent) {
    LearnerNameDialog dialog(parent);
    // The dialog lives on the stack, so name() is read before it is destroyed, and only when exec
    // returned Accepted.
    return dialog.exec() == QDialog::Accepted ? dialog.name() : QString();
}

void LearnerNameDialog::accept() {
    const QString name = Learner::cleanTypedName(m_field->text());
    // Nothing typed and only spaces both clean to empty, so the dialog stays open instead of
    // closing.
    if (name.isEmpty()) {
        showRefusal();
        return;
    }
    m_name = name;
    QDialog::accept();
}

void LearnerNameDialog::showRefusal() {
    m_refusal->show();
    // Clearing the field means the learner's next keystroke starts a fresh name, and that
    // keystroke's textEdited also hides the refusal.
    m_field->clear();
    m_field->setFocus();
    // Read out at once by a screen reader, as the sighted learner sees it appear.
    QAccessibleEvent alert(m_refusal, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}
