/*
 * Works out who the learner is from the account running the program, and cleans a name typed in
 * for a shared account before it replaces the account's name.
 */
#include "learner.h"

#include <pwd.h>
#include <unistd.h>

Learner Learner::fromAccount() {
    Learner learner;
    const uid_t uid = ::geteuid();
    if (const passwd* entry = ::getpwuid(uid)) {
        learner.login = QString::fromLocal8Bit(entry->pw_name);
        learner.name = nameFromGecos(QString::fromLocal8Bit(entry->pw_gecos), learner.login);
    } else {
        // An account missing from the database (a container, a broken directory service).
        learner.login = QString::number(uid);
        learner.name = learner.login;
    }
    return learner;
}

QString Learner::nameFromGecos(const QString& gecos, const QString& login) {
    // "A  B,room 3,," gives "A B"; an empty result falls back to the login.
    const QString name = gecos.section(QLatin1Char(','), 0, 0).simplified();
    return name.isEmpty() ? login : name;
}

QString Learner::cleanTypedName(const QString& typed) {
    QString name = typed.simplified();
    if (name.size() > MaxNameLength) {
        int end = MaxNameLength;
        // MaxNameLength counts UTF-16 units; when the last kept unit opens a surrogate pair the
        // cut moves back one, so that character is dropped whole.
        if (name.at(end - 1).isHighSurrogate())
            --end;
        // Trimmed again because the cut may end on a space.
        name = name.left(end).trimmed();
    }
    return name;
}

Learner Learner::withTypedName(const QString& typed) const {
    Learner learner = *this;
    const QString name = cleanTypedName(typed);
    // A name empty after cleaning keeps the account's name and nameTyped false.
    if (!name.isEmpty()) {
        learner.name = name;
        learner.nameTyped = true;
    }
    return learner;
}
