#pragma once

#include <QString>

// Who is learning: the desktop account, or the name typed in when a class shares one account.
struct Learner {
    static constexpr int MaxNameLength = 60;

    QString login;
    QString name;
    bool nameTyped = false;

    // The account running the lesson: its login, and the full name from the user database.
    static Learner fromAccount();
    // The GECOS field up to its first comma, or the login when that is empty.
    static QString nameFromGecos(const QString& gecos, const QString& login);
    // A typed name trimmed, inner runs of spaces made one, cut to MaxNameLength characters
    // (never inside a surrogate pair); empty when nothing is left.
    static QString cleanTypedName(const QString& typed);
    Learner withTypedName(const QString& typed) const;
};
