#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// « Prénom et nom », asked once before page 1 when a class shares one account. The answer is
// trimmed, an empty one refused with a sentence the screen reader also reads, and its length
// capped as it is typed or pasted.
class LearnerNameDialog : public QDialog {
    Q_OBJECT
public:
    explicit LearnerNameDialog(QWidget* parent = nullptr);

    // The name as it will be kept (trimmed, inner spaces made one); empty until accepted.
    QString name() const { return m_name; }

    // Shows the dialog and waits; the name, or empty when the learner dismissed it.
    static QString ask(QWidget* parent = nullptr);

    void accept() override;

private:
    void showRefusal();

    QLineEdit* m_field;
    QLabel* m_refusal;
    QPushButton* m_start;
    QString m_name;
};
