#include "cour2p.h"
#include "vbfont.h"

#include <cstdio>
#include <QApplication>

namespace {
// Without a display Qt would abort with a long backtrace; say what is missing instead.
bool displayAvailable() {
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return true;
    return qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}
} // namespace

int main(int argc, char* argv[]) {
    if (!displayAvailable()) {
        std::fprintf(stderr,
                     "norvela-seance2: no graphical display found (DISPLAY is not set).\n"
                     "Start it from a desktop session, or give it a virtual display, e.g.:\n"
                     "  xvfb-run -a -s '-screen 0 1280x1024x24' ./norvela-seance2\n");
        return 2;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("norvela-seance2"));
    FontCatalog::registerBundledFonts();

    Cour2p course;
    course.form().show();
    course.form().activate();
    return QApplication::exec();
}
