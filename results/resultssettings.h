#pragma once

#include <QStringList>
#include <QUrl>

// Where a school's Learning Record Store is and how the lesson signs in to it.
struct StoreSettings {
    QUrl address; // the xAPI endpoint ("https://lrs.example/xAPI/"); empty: none
    QString key;  // HTTP Basic user and password; empty: no Authorization
    QString secret;
    QString authorityFile;   // extra CA certificates (PEM) beside the system's
    QString accountHomePage; // the home page of the learners' accounts, in the statements' actor

    bool isSet() const { return !address.isEmpty(); }
};

// The results' settings: one INI file, norvela-seance2.conf, read from the XDG configuration
// folders, system-wide first and the user's own last, each key of a later file winning.
class ResultsSettings {
public:
    static QString fileName();
    // The files read, lowest precedence first: $XDG_CONFIG_DIRS (default /etc/xdg) from its last
    // entry to its first, then $XDG_CONFIG_HOME (default ~/.config).
    static QStringList configFiles();
    // $XDG_DATA_HOME/norvela-seance2 (default ~/.local/share/norvela-seance2).
    static QString dataFolder();

    static ResultsSettings load();
    static ResultsSettings load(const QStringList& files);

    bool askName = false;
    QString journalPath;
    // The journal lives where the settings put it: its folder is not created when missing (a
    // share that is not mounted must not be written under).
    bool journalPathChosen = false;
    StoreSettings store;
    // In French, one sentence each, for the log: files refused, secrets every account can read.
    QStringList messages;

private:
    void readStore(const QHash<QString, QString>& values, const QHash<QString, QString>& origin);
};
