#pragma once

#include "attemptfilter.h"

#include <QWidget>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTimer;

// The filters above the table: a learner's name, a class account, a range of days.
class FilterBar : public QWidget {
    Q_OBJECT
public:
    explicit FilterBar(QWidget* parent = nullptr);

    AttemptFilter filter() const;
    // What the filter keeps, in words, for the report; empty when it keeps everything.
    QString describe() const;
    void setLogins(const QStringList& logins);
    void setLearnerText(const QString& text);
    void setLogin(const QString& login);
    void setDays(const QDate& from, const QDate& to);
    void clear();
    // Puts the keyboard in the learner's box, its text selected.
    void focusLearner();

signals:
    void changed();

private:
    QLineEdit* m_learnerEdit;
    QComboBox* m_loginBox;
    QDateEdit* m_fromEdit;
    QDateEdit* m_toEdit;
    QPushButton* m_clearButton;
    QTimer* m_typingPause;
};
