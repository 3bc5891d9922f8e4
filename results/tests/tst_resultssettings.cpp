// Settings and the learner's identity: which files are read and which wins, the French keys,
// files every account may write or read, and names from the account or typed in.
#include "learner.h"
#include "resultssettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <pwd.h>
#include <unistd.h>

namespace {

// Creates any missing parent folders first, truncates whatever an earlier call left there, and
// sets the permissions only after writing. The permission check under test sees exactly the bits
// given here, whatever the umask did when the file was created.
void writeFile(const QString& path, const QByteArray& text, QFile::Permissions permissions) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    file.close();
    QVERIFY(file.setPermissions(permissions));
}

// WritableByAll adds write for others but not for the group, so the exposed cases below turn on
// the "other" bits alone.
const QFile::Permissions OwnerOnly = QFile::ReadOwner | QFile::WriteOwner;
const QFile::Permissions ReadableByAll = OwnerOnly | QFile::ReadGroup | QFile::ReadOther;
const QFile::Permissions WritableByAll = ReadableByAll | QFile::WriteOther;

} // namespace

class TestResultsSettings : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Point at per-test folders under m_dir that init() rebuilds before every test function and
    // every data row.
    QString m_user, m_system1, m_system2;

    // The user folder and both system folders use the same file name, so the same key can be set
    // at each level.
    QString userFile() const { return m_user + QStringLiteral("/norvela-seance2.conf"); }
    QString systemFile(int n) const {
        return (n == 1 ? m_system1 : m_system2) + QStringLiteral("/norvela-seance2.conf");
    }

private slots:
    // The temporary directory lives as long as the test object, so the root folder takes the
    // function name and data tag. This keeps one row's files out of the next row's load(). The XDG
    // variables point every lookup into that tree, so the real account's settings never take part.
    void init() {
        QVERIFY(m_dir.isValid());
        const QString root = m_dir.path() + QLatin1Char('/') +
                             QString::fromLatin1(QTest::currentTestFunction()) +
                             QString::fromLatin1(QTest::currentDataTag());
        m_user = root + QStringLiteral("/user");
        m_system1 = root + QStringLiteral("/sys1");
        m_system2 = root + QStringLiteral("/sys2");
        qputenv("XDG_CONFIG_HOME", m_user.toLocal8Bit());
        qputenv("XDG_CONFIG_DIRS", (m_system1 + QLatin1Char(':') + m_system2).toLocal8Bit());
        qputenv("XDG_DATA_HOME", (root + QStringLiteral("/data")).toLocal8Bit());
    }

    // Files come back lowest priority first (last system folder, first system folder, then the
    // user's), so a reader applying them in order lets later ones override. An empty
    // XDG_CONFIG_DIRS falls back to /etc/xdg, and a relative XDG_CONFIG_HOME is ignored in favour
    // of ~/.config, as the XDG base directory rules require.
    void filesReadInXdgOrder() {
        QCOMPARE(ResultsSettings::configFiles(),
                 QStringList({systemFile(2), systemFile(1), userFile()}));
        qputenv("XDG_CONFIG_DIRS", "");
        qputenv("XDG_CONFIG_HOME", "relative/ignored");
        QCOMPARE(ResultsSettings::configFiles(),
                 QStringList({QStringLiteral("/etc/xdg/norvela-seance2.conf"),
                              QDir::homePath() + QStringLiteral("/.config/norvela-seance2.conf")}));
    }

    // Nothing is written, so every field is at its default and the journal sits under
    // XDG_DATA_HOME.
    void defaultsWithoutAFile() {
        const ResultsSettings s = ResultsSettings::load();
        QCOMPARE(s.askName, false);
        QCOMPARE(s.journalPath, QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME")) +
                                    QStringLiteral("/norvela-seance2/resultats.sqlite"));
        QCOMPARE(s.journalPathChosen, false);
        QVERIFY(!s.store.isSet());
        QVERIFY(s.messages.isEmpty());
    }

    // The user's file wins over the system's, the first system folder over the later ones, key
    // by key.
    void laterFilesWinKeyByKey_data() {
        // Each column is one file's text, and an empty array means that file is not written. In
        // "first system folder wins", the upper-case [ELEVE] and Demander_Nom = Oui in sys1 still
        // override sys2's "non", while sys2's journal survives because sys1 does not set one. The
        // ';' line in the last row is a comment.
        QTest::addColumn<QByteArray>("system2");
        QTest::addColumn<QByteArray>("system1");
        QTest::addColumn<QByteArray>("user");
        QTest::addColumn<bool>("askName");
        QTest::addColumn<QString>("journal");
        QTest::newRow("system only") << QByteArray("[eleve]\ndemander_nom = oui\n") << QByteArray()
                                     << QByteArray() << true << QString();
        QTest::newRow("user says no")
            << QByteArray("[eleve]\ndemander_nom = oui\n") << QByteArray()
            << QByteArray("[eleve]\ndemander_nom=non\n") << false << QString();
        QTest::newRow("first system folder wins")
            << QByteArray("[eleve]\ndemander_nom = non\n[journal]\nfichier = /srv/a.sqlite\n")
            << QByteArray("[ELEVE]\nDemander_Nom = Oui\n") << QByteArray() << true
            << QStringLiteral("/srv/a.sqlite");
        QTest::newRow("user moves the journal, keeps the question")
            << QByteArray() << QByteArray("[eleve]\ndemander_nom = oui\n")
            << QByteArray("; chez moi\n[journal]\nfichier = /home/x/r.sqlite\n") << true
            << QStringLiteral("/home/x/r.sqlite");
    }
    void laterFilesWinKeyByKey() {
        QFETCH(QByteArray, system2);
        QFETCH(QByteArray, system1);
        QFETCH(QByteArray, user);
        if (!system2.isEmpty())
            writeFile(systemFile(2), system2, ReadableByAll);
        if (!system1.isEmpty())
            writeFile(systemFile(1), system1, ReadableByAll);
        if (!user.isEmpty())
            writeFile(userFile(), user, OwnerOnly);
        const ResultsSettings s = ResultsSettings::load();
        QTEST(s.askName, "askName");
        // An empty journal means the row expects the default path, so only journalPathChosen is
        // checked. That flag is true only when some file sets fichier.
        QFETCH(QString, journal);
        if (!journal.isEmpty())
            QCOMPARE(s.journalPath, journal);
        QCOMPARE(s.journalPathChosen, !journal.isEmpty());
        // Any warning fails the row, and the message shows every warning at once.
        QVERIFY2(s.messages.isEmpty(), qPrintable(s.messages.join(QLatin1Char('\n'))));
    }

    // The three forms of fichier: absolute paths stay as written, "~/" expands to the home folder,
    // and anything else is resolved under the data folder's norvela-seance2 directory.
    void journalPathForms_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("path");
        QTest::newRow("absolute") << "/var/lib/classe/r.sqlite"
                                  << "/var/lib/classe/r.sqlite";
        QTest::newRow("home") << "~/r.sqlite" << QDir::homePath() + QStringLiteral("/r.sqlite");
        QTest::newRow("relative to the data folder")
            << "classe/r.sqlite" << QStringLiteral("DATA/norvela-seance2/classe/r.sqlite");
    }
    void journalPathForms() {
        QFETCH(QString, value);
        QFETCH(QString, path);
        writeFile(userFile(), "[journal]\nfichier = " + value.toUtf8() + "\n", OwnerOnly);
        // Here init() has run for this row, so XDG_DATA_HOME holds this row's data folder.
        path.replace(QStringLiteral("DATA"), QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME")));
        QCOMPARE(ResultsSettings::load().journalPath, path);
    }

    // The value is matched without regard to case. Anything other than oui or non leaves askName
    // false and adds exactly one warning naming the key.
    void askNameAcceptsOuiNonAndWarnsOtherwise_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("askName");
        QTest::addColumn<bool>("warned");
        QTest::newRow("oui") << QByteArray("oui") << true << false;
        QTest::newRow("NON") << QByteArray("NON") << false << false;
        QTest::newRow("yes is not French") << QByteArray("yes") << false << true;
    }
    void askNameAcceptsOuiNonAndWarnsOtherwise() {
        QFETCH(QByteArray, value);
        writeFile(userFile(), "[eleve]\ndemander_nom = " + value + "\n", OwnerOnly);
        const ResultsSettings s = ResultsSettings::load();
        QTEST(s.askName, "askName");
        QFETCH(bool, warned);
        QCOMPARE(s.messages.size(), warned ? 1 : 0);
        if (warned)
            QVERIFY(s.messages.first().contains(QStringLiteral("demander_nom")));
    }

    // The file is owner-only, so holding a secret raises no warning. The secret "a;b#c=d,e" checks
    // that everything after the first '=' is kept, including ';', '#', '=' and ','.
    void storeWithKeyAndSecret() {
        writeFile(systemFile(1),
                  "[lrs]\nadresse = https://lrs.ecole.example/xAPI/\ncle = seance2\n"
                  "secret = a;b#c=d,e\naccueil_comptes = https://ent.ecole.example/\n",
                  OwnerOnly);
        const ResultsSettings s = ResultsSettings::load();
        QVERIFY(s.store.isSet());
        QCOMPARE(s.store.address.toString(), QStringLiteral("https://lrs.ecole.example/xAPI/"));
        QCOMPARE(s.store.key, QStringLiteral("seance2"));
        // Taken literally: a secret may hold what other INI readers treat as syntax.
        QCOMPARE(s.store.secret, QStringLiteral("a;b#c=d,e"));
        QCOMPARE(s.store.accountHomePage, QStringLiteral("https://ent.ecole.example/"));
        QVERIFY(s.messages.isEmpty());
    }

    // A file every account may write is not trusted at all: its address could send the key
    // elsewhere. One every account may read and holding a secret is used, with a warning.
    void exposedSettingsFiles_data() {
        // Each row writes one file to the first system folder with the given permissions. A secret
        // readable by all is still used, with a warning. Any file writable by all is dropped, even
        // one holding only an address. An address alone, readable by all, needs no warning.
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("permissions");
        QTest::addColumn<bool>("storeSet");
        QTest::addColumn<QString>("message");
        const QByteArray withSecret =
            "[lrs]\nadresse = https://lrs.example/xAPI\ncle = k\nsecret = s\n";
        QTest::newRow("secret, owner only") << withSecret << int(OwnerOnly) << true << QString();
        QTest::newRow("secret readable by all")
            << withSecret << int(ReadableByAll) << true << QStringLiteral("lisible par tous");
        QTest::newRow("secret writable by all")
            << withSecret << int(WritableByAll) << false << QStringLiteral("modifié par tous");
        QTest::newRow("address writable by all")
            << QByteArray("[lrs]\nadresse = https://ailleurs.example/\n") << int(WritableByAll)
            << false << QStringLiteral("ignoré");
        QTest::newRow("no secret, readable by all")
            << QByteArray("[lrs]\nadresse = https://lrs.example/xAPI\n") << int(ReadableByAll)
            << true << QString();
    }
    // The warning must also name the offending file's path so the reader knows which file to fix.
    void exposedSettingsFiles() {
        QFETCH(QByteArray, text);
        QFETCH(int, permissions);
        QFETCH(QString, message);
        writeFile(systemFile(1), text, QFile::Permissions(permissions));
        const ResultsSettings s = ResultsSettings::load();
        QTEST(s.store.isSet(), "storeSet");
        QCOMPARE(s.messages.size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty()) {
            QVERIFY2(s.messages.first().contains(message), qPrintable(s.messages.first()));
            // The path is checked as well, so the reader can find which of several files to fix.
            QVERIFY(s.messages.first().contains(systemFile(1)));
        }
    }

    // The key and secret move to a separate file named by fichier_identifiants. Keys there are
    // read with or without an [lrs] header. A missing credentials file leaves the store unset with
    // a "cannot be read" warning.
    void credentialsFile_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("permissions"); // 0: no file
        QTest::addColumn<bool>("storeSet");
        QTest::addColumn<QString>("message");
        const QByteArray keys = "cle = lecon\nsecret = 53,48\n";
        QTest::newRow("owner only") << keys << int(OwnerOnly) << true << QString();
        QTest::newRow("in an [lrs] section")
            << QByteArray("[lrs]\n" + keys) << int(OwnerOnly) << true << QString();
        QTest::newRow("readable by all")
            << keys << int(ReadableByAll) << true << QStringLiteral("qu'envoyer des déclarations");
        QTest::newRow("writable by all")
            << keys << int(WritableByAll) << false << QStringLiteral("modifié par tous");
        QTest::newRow("missing") << keys << 0 << false << QStringLiteral("ne peut pas être lu");
    }
    void credentialsFile() {
        QFETCH(QByteArray, text);
        QFETCH(int, permissions);
        QFETCH(QString, message);
        // The credentials file lives beside the settings file in the first system folder.
        const QString credentials = m_system1 + QStringLiteral("/identifiants");
        if (permissions)
            writeFile(credentials, text, QFile::Permissions(permissions));
        // The settings file is readable by all but holds no secret, so it adds no warning of its
        // own. Its "cle = ignored" must lose to the credentials file's key.
        writeFile(systemFile(1),
                  "[lrs]\nadresse = http://127.0.0.1:9/xAPI\ncle = ignored\n"
                  "fichier_identifiants = " +
                      credentials.toUtf8() + "\n",
                  ReadableByAll);
        const ResultsSettings s = ResultsSettings::load();
        QTEST(s.store.isSet(), "storeSet");
        if (s.store.isSet()) {
            // Both values come from the credentials file, not from the cle written in the settings
            // file.
            QCOMPARE(s.store.key, QStringLiteral("lecon"));
            QCOMPARE(s.store.secret, QStringLiteral("53,48"));
        }
        QCOMPARE(s.messages.size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty())
            QVERIFY2(s.messages.first().contains(message), qPrintable(s.messages.first()));
    }

    // Every row leaves the store unset with exactly one message. A non-http scheme and an address
    // with no host both give the http-or-https warning. An autorite file that exists but holds no
    // certificate gives the certificate warning.
    void unusableStoreSettings_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("not http") << QByteArray("[lrs]\nadresse = ftp://lrs.example/\n")
                                  << QStringLiteral("http ou https");
        QTest::newRow("no host") << QByteArray("[lrs]\nadresse = lrs\n")
                                 << QStringLiteral("http ou https");
        QTest::newRow("authority without a certificate")
            << QByteArray("[lrs]\nadresse = https://lrs.example/\nautorite = /etc/hostname\n")
            << QStringLiteral("aucun certificat");
    }
    void unusableStoreSettings() {
        QFETCH(QByteArray, text);
        QFETCH(QString, message);
        writeFile(userFile(), text, OwnerOnly);
        const ResultsSettings s = ResultsSettings::load();
        QVERIFY(!s.store.isSet());
        QCOMPARE(s.messages.size(), 1);
        QVERIFY2(s.messages.first().contains(message), qPrintable(s.messages.first()));
    }

    // The name is the first comma-separated GECOS field with its whitespace collapsed. An empty
    // first field, as in "" or ",,,", falls back to the login passed in.
    void nameFromGecos_data() {
        QTest::addColumn<QString>("gecos");
        QTest::addColumn<QString>("name");
        QTest::newRow("full") << "Léa Martin,Salle 12,,,"
                              << "Léa Martin";
        QTest::newRow("name only") << "Léa Martin"
                                   << "Léa Martin";
        QTest::newRow("empty") << ""
                               << "lmartin";
        QTest::newRow("commas only") << ",,,"
                                     << "lmartin";
        QTest::newRow("spaces") << "  Léa   Martin ,x"
                                << "Léa Martin";
    }
    void nameFromGecos() {
        QFETCH(QString, gecos);
        QTEST(Learner::nameFromGecos(gecos, QStringLiteral("lmartin")), "name");
    }

    // Checked against the real account of the effective user, so the expected name depends on that
    // account's GECOS field. It is derived through nameFromGecos rather than written out.
    void accountRunningTheTests() {
        const passwd* entry = ::getpwuid(::geteuid());
        QVERIFY(entry);
        const Learner learner = Learner::fromAccount();
        QCOMPARE(learner.login, QString::fromLocal8Bit(entry->pw_name));
        QCOMPARE(learner.name,
                 Learner::nameFromGecos(QString::fromLocal8Bit(entry->pw_gecos), learner.login));
        QVERIFY(!learner.nameTyped);
    }

    // Spaces and tabs are trimmed and inner runs collapsed to one space, so a blank entry becomes
    // empty. The "capped" row assumes MaxNameLength is under 80. In the last row, MaxNameLength -
    // 1 letters plus a two-unit surrogate pair make MaxNameLength + 1 units. Cutting at
    // MaxNameLength would split the pair, so the whole emoji is dropped and MaxNameLength - 1
    // letters remain.
    void typedNames_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");
        QTest::newRow("trimmed") << "  Léa  Martin\t"
                                 << "Léa Martin";
        QTest::newRow("empty") << "   "
                               << "";
        QTest::newRow("capped") << QString(80, QLatin1Char('a'))
                                << QString(Learner::MaxNameLength, QLatin1Char('a'));
        // An emoji across the limit is not cut in half.
        QTest::newRow("surrogate at the limit")
            << QString(Learner::MaxNameLength - 1, QLatin1Char('b')) +
                   QString::fromUtf8("\xF0\x9F\x98\x80")
            << QString(Learner::MaxNameLength - 1, QLatin1Char('b'));
    }
    // withTypedName always keeps the login. An empty cleaned name keeps the account's name and
    // leaves nameTyped false.
    void typedNames() {
        QFETCH(QString, typed);
        QFETCH(QString, name);
        QCOMPARE(Learner::cleanTypedName(typed), name);
        const Learner account{QStringLiteral("classe3"), QStringLiteral("Classe 3"), false};
        const Learner learner = account.withTypedName(typed);
        QCOMPARE(learner.login, account.login);
        QCOMPARE(learner.name, name.isEmpty() ? account.name : name);
        QCOMPARE(learner.nameTyped, !name.isEmpty());
    }
};

// Runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestResultsSettings)
#include "tst_resultssettings.moc"
