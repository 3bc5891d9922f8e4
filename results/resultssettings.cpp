/*
 * Reads the results settings from the XDG configuration files, least important first, so later
 * files override earlier ones key by key. Each file's permissions are checked before its values
 * count: a file anyone may write is ignored, while a readable secret only draws a warning. From
 * the merged values it reads whether to ask the name, where the journal lives, and the record
 * store's address, credentials and authority. Each problem adds a French sentence to messages
 * instead of failing; the store stays unset unless every part of it checks out.
 */
#include "resultssettings.h"

#include "credentialfile.h"

#include <QDir>
#include <QFileInfo>
#include <QSslCertificate>
#include <QSysInfo>

namespace {

QString home() {
    return QDir::homePath();
}

// An empty or relative value such as "config" falls back; only an absolute path is used.
QString envOr(const char* name, const QString& fallback) {
    const QString value = qEnvironmentVariable(name);
    // The XDG rules: a relative path in these variables is invalid and ignored.
    return value.isEmpty() || !QDir::isAbsolutePath(value) ? fallback : value;
}

QString quoted(const QString& path) {
    return QStringLiteral("« ") + QDir::toNativeSeparators(path) + QStringLiteral(" »");
}

// Only "~" and "~/…" are expanded to the home folder; "~name" is kept as written.
QString expandHome(const QString& path) {
    if (path == QLatin1String("~") || path.startsWith(QLatin1String("~/")))
        return home() + path.mid(1);
    return path;
}

// Case and outer spaces are ignored; any other word sets ok false and answers false.
bool yes(const QString& value, bool* ok) {
    const QString v = value.trimmed().toLower();
    *ok = true;
    if (v == QLatin1String("oui") || v == QLatin1String("vrai") || v == QLatin1String("1"))
        return true;
    if (v == QLatin1String("non") || v == QLatin1String("faux") || v == QLatin1String("0"))
        return false;
    *ok = false;
    return false;
}

// The secret's key, used both to warn of a readable secret and to read it.
const QString Secret = QStringLiteral("lrs/secret");
const QString WriteOnlyAdvice =
    QStringLiteral("donnez à la séance une clé qui ne peut qu'envoyer des déclarations.");

} // namespace

QString ResultsSettings::fileName() {
    return QStringLiteral("norvela-seance2.conf");
}

QStringList ResultsSettings::configFiles() {
    const QString userFolder = envOr("XDG_CONFIG_HOME", home() + QStringLiteral("/.config"));
    QStringList systemFolders;
    const QStringList listed =
        qEnvironmentVariable("XDG_CONFIG_DIRS").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString& folder : listed)
        if (QDir::isAbsolutePath(folder))
            systemFolders << folder;
    if (systemFolders.isEmpty())
        systemFolders << QStringLiteral("/etc/xdg");
    QStringList files;
    // XDG_CONFIG_DIRS lists the most important folder first, so it is walked backwards and the
    // user's file comes last: with "/a:/b" the order is /b, /a, then the user folder, and the last
    // file to set a key wins. Relative entries were dropped above; none left gives /etc/xdg.
    for (auto it = systemFolders.crbegin(); it != systemFolders.crend(); ++it)
        files << QDir(*it).filePath(fileName());
    files << QDir(userFolder).filePath(fileName());
    return files;
}

QString ResultsSettings::dataFolder() {
    return envOr("XDG_DATA_HOME", home() + QStringLiteral("/.local/share")) +
           QStringLiteral("/norvela-seance2");
}

ResultsSettings ResultsSettings::load() {
    return load(configFiles());
}

ResultsSettings ResultsSettings::load(const QStringList& files) {
    ResultsSettings settings;
    QHash<QString, QString> values;
    QHash<QString, QString> origin; // which file each value came from
    for (const QString& path : files) {
        const CredentialFile::Exposure exposure = CredentialFile::exposure(path);
        // A missing file is skipped without a message.
        if (exposure == CredentialFile::Exposure::Missing)
            continue;
        QHash<QString, QString> fileValues;
        if (!CredentialFile::read(path, fileValues)) {
            settings.messages << QStringLiteral("Le fichier de réglages %1 ne peut pas être lu : "
                                                "il est ignoré.")
                                     .arg(quoted(path));
            continue;
        }
        // Whoever may write it may send the key elsewhere or move the results: not trusted.
        if (exposure == CredentialFile::Exposure::WritableByAll) {
            settings.messages << QStringLiteral("Le fichier de réglages %1 peut être modifié par "
                                                "tous les comptes de la machine : il est ignoré "
                                                "(retirez-lui ce droit : chmod o-w).")
                                     .arg(quoted(path));
            continue;
        }
        // A secret anyone can read is still used; only a warning is added.
        if (exposure == CredentialFile::Exposure::ReadableByAll && fileValues.contains(Secret))
            settings.messages << QStringLiteral("Le secret écrit dans %1 est lisible par tous les "
                                                "comptes de la machine : ")
                                         .arg(quoted(path)) +
                                     WriteOnlyAdvice;
        for (auto it = fileValues.cbegin(); it != fileValues.cend(); ++it) {
            // insert replaces, so a later file overrides, and origin follows the value for
            // messages.
            values.insert(it.key(), it.value());
            origin.insert(it.key(), path);
        }
    }

    if (values.contains(QStringLiteral("eleve/demander_nom"))) {
        bool ok = false;
        // An unrecognised value leaves askName false, as the message's « non » says.
        settings.askName = yes(values.value(QStringLiteral("eleve/demander_nom")), &ok);
        if (!ok)
            settings.messages << QStringLiteral("[eleve] demander_nom vaut « %1 » dans %2 : "
                                                "« oui » ou « non » attendu, « non » est retenu.")
                                     .arg(values.value(QStringLiteral("eleve/demander_nom")),
                                          quoted(
                                              origin.value(QStringLiteral("eleve/demander_nom"))));
    }

    const QString journal = expandHome(values.value(QStringLiteral("journal/fichier")));
    // Any journal/fichier counts as chosen, even one naming the default place, and the journal
    // then does not create its folder (JournalSetup::createFolder).
    settings.journalPathChosen = !journal.isEmpty();
    // A relative path is taken from the data folder, so "classe.sqlite" becomes the data folder's
    // classe.sqlite; an absolute one, or one from ~, is kept.
    settings.journalPath = journal.isEmpty() ? dataFolder() + QStringLiteral("/resultats.sqlite")
                                             : QDir(dataFolder()).absoluteFilePath(journal);
    settings.readStore(values, origin);
    return settings;
}

void ResultsSettings::readStore(const QHash<QString, QString>& values,
                                const QHash<QString, QString>& origin) {
    const QString address = values.value(QStringLiteral("lrs/adresse"));
    if (address.isEmpty())
        return;
    const QString from = quoted(origin.value(QStringLiteral("lrs/adresse")));
    // StrictMode rejects malformed addresses instead of repairing them; the address also needs a
    // host and an http or https scheme, in any letter case.
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("https") && scheme != QLatin1String("http"))) {
        messages << QStringLiteral("L'adresse de la plateforme d'apprentissage « %1 » (%2) n'est "
                                   "pas une adresse http ou https : rien n'y est envoyé.")
                        .arg(address, from);
        return;
    }
    StoreSettings found;
    found.address = url;
    found.key = values.value(QStringLiteral("lrs/cle"));
    found.secret = values.value(Secret);

    const QString credentials =
        expandHome(values.value(QStringLiteral("lrs/fichier_identifiants")));
    // A credentials file, when named, replaces both key and secret from the settings: "cle" and
    // "secret" first, then "lrs/cle" and "lrs/secret"; a file with neither leaves them empty.
    if (!credentials.isEmpty()) {
        const CredentialFile::Exposure exposure = CredentialFile::exposure(credentials);
        QHash<QString, QString> keys;
        // Unlike a settings file, a credentials file anyone may write stops the store altogether.
        if (exposure == CredentialFile::Exposure::WritableByAll) {
            messages << QStringLiteral("Le fichier d'identifiants %1 peut être modifié par tous "
                                       "les comptes de la machine : rien n'est envoyé à la "
                                       "plateforme d'apprentissage (chmod o-w).")
                            .arg(quoted(credentials));
            return;
        }
        // Missing counts as unreadable here, since the settings named the file.
        if (exposure == CredentialFile::Exposure::Missing ||
            !CredentialFile::read(credentials, keys)) {
            messages << QStringLiteral("Le fichier d'identifiants %1 ne peut pas être lu : rien "
                                       "n'est envoyé à la plateforme d'apprentissage.")
                            .arg(quoted(credentials));
            return;
        }
        if (exposure == CredentialFile::Exposure::ReadableByAll)
            messages << QStringLiteral("Le fichier d'identifiants %1 est lisible par tous les "
                                       "comptes de la machine : ")
                                .arg(quoted(credentials)) +
                            WriteOnlyAdvice;
        found.key = keys.value(QStringLiteral("cle"), keys.value(QStringLiteral("lrs/cle")));
        found.secret =
            keys.value(QStringLiteral("secret"), keys.value(QStringLiteral("lrs/secret")));
    }

    const QString authority = expandHome(values.value(QStringLiteral("lrs/autorite")));
    if (!authority.isEmpty()) {
        // The file must hold at least one readable PEM certificate, or no store is set.
        if (QSslCertificate::fromPath(authority, QSsl::Pem).isEmpty()) {
            messages << QStringLiteral("Le fichier d'autorité %1 ne contient aucun certificat "
                                       "lisible : rien n'est envoyé à la plateforme "
                                       "d'apprentissage.")
                            .arg(quoted(authority));
            return;
        }
        found.authorityFile = authority;
    }
    found.accountHomePage = values.value(QStringLiteral("lrs/accueil_comptes"));
    if (found.accountHomePage.isEmpty())
        found.accountHomePage =
            QStringLiteral("https://") + QSysInfo::machineHostName() + QStringLiteral(".local/");
    // Reached only when every check passed; each early return leaves store as it was.
    store = found;
}
