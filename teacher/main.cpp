/*
 * Starts the results viewer. It sets the application names, the French locale and translations,
 * and grows the font on large unscaled screens. It then reads journal paths from the command line,
 * falling back to the account's own journal, shows the window and opens the journals. Any problems
 * are gathered into one warning box.
 */
#include "qtfrench.h"
#include "resultswindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>
#include <QStandardPaths>

namespace {

// A large screen at 96 dots per inch with no desktop scaling would show the window's text tiny:
// the font grows with the screen, up to twice, as the lesson itself grows.
void fitFontToScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Skips a missing screen and screens already scaled, either with a device pixel ratio above 1
    // or with more than 110 logical dots per inch.
    if (!screen || screen->devicePixelRatio() > 1 || screen->logicalDotsPerInch() > 110)
        return;
    // Example: a 2160-pixel-high screen gives 2.0, 1440 gives about 1.33, and 1080 or less clamps
    // to 1.0.
    const double factor = std::clamp(screen->size().height() / 1080.0, 1.0, 2.0);
    // Growth of 5 % or less, such as a 1134-pixel-high screen at 1.05, leaves the font as it is.
    if (factor <= 1.05)
        return;
    QFont font = QApplication::font();
    font.setPointSizeF(font.pointSizeF() * factor);
    QApplication::setFont(font);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("norvela-resultats"));
    QApplication::setApplicationDisplayName(QStringLiteral("Résultats — Séance 2"));
    QApplication::setDesktopFileName(QStringLiteral("example.norvela.Resultats"));
    // The default locale is set before any window exists, so every QLocale made afterwards formats
    // in French.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    QtFrench::install();
    fitFontToScreen();

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Les résultats de la Séance 2, lus dans un ou plusieurs journaux."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("journaux"),
                                 QStringLiteral("Les journaux à ouvrir (resultats.sqlite)."),
                                 QStringLiteral("[journal…]"));
    parser.process(app);

    ResultsWindow window;
    QStringList journals = parser.positionalArguments();
    // Without a file named, the account's own journal is opened when there is one.
    if (journals.isEmpty()) {
        const QString own = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                            QStringLiteral("/norvela-seance2/resultats.sqlite");
        if (QFileInfo::exists(own))
            journals << own;
    }
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // The window takes 85 % of the available area, but screens narrower than 1366 or lower than
    // 800 pixels get it maximized.
    window.resize(available.size() * 0.85);
    if (available.width() < 1366 || available.height() < 800)
        window.showMaximized();
    else
        window.show();
    // The window is already shown when the journals open; each problem becomes one paragraph of a
    // single warning.
    const QStringList problems = window.openJournals(journals);
    if (!problems.isEmpty())
        QMessageBox::warning(&window, QStringLiteral("Ouverture des journaux"),
                             problems.join(QStringLiteral("\n\n")));
    return app.exec();
}
