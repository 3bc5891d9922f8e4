#include "displaycheck.h"

#include <cstdio>
#include <cstdlib>
#include <QtGlobal>

namespace {
QtMessageHandler g_previous = nullptr;

bool nonEmpty(const char* name) {
    return !qEnvironmentVariableIsEmpty(name);
}

// Qt reports a display it cannot reach as a fatal message, then aborts: the program ends first.
void connectionFailed(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg)
        std::_Exit(DisplayCheck::refuse());
    if (g_previous)
        g_previous(type, context, text);
}
} // namespace

bool DisplayCheck::displayNamed() {
    return nonEmpty("QT_QPA_PLATFORM") || nonEmpty("DISPLAY") || nonEmpty("WAYLAND_DISPLAY");
}

int DisplayCheck::refuse() {
    std::fputs("norvela-seance2 : aucun affichage graphique n’est disponible (la variable DISPLAY "
               "est absente, vide, ou ne désigne aucun affichage joignable).\n"
               "Lancez la séance depuis une session de bureau, ou donnez-lui un affichage virtuel, "
               "par exemple :\n"
               "  xvfb-run -a -s '-screen 0 1280x1024x24' ./norvela-seance2\n",
               stderr);
    std::fflush(stderr);
    return ExitStatus;
}

void DisplayCheck::guardConnection() {
    g_previous = qInstallMessageHandler(connectionFailed);
}

void DisplayCheck::connected() {
    qInstallMessageHandler(g_previous);
    g_previous = nullptr;
}
