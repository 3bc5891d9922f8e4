#include "cour2p.h"
#include "firstframewatch.h"
#include "largeallocations.h"
#include "lookandfeel.h"
#include "vbfont.h"
#include "vbpicturebox.h"

#include <cstdio>
#include <QApplication>
#include <thread>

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
    LargeAllocations::returnToSystem();
    // fontconfig reads its configuration and font cache when a font is first looked for, which
    // takes milliseconds, and the fonts the program ships are compared with the system's; on
    // another core that happens while the application connects to the display, which does not
    // touch fonts.
    QStringList fontsToRegister;
    std::thread fontconfig(
        [&fontsToRegister] { fontsToRegister = FontCatalog::bundledFontsToRegister(); });
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("norvela-seance2"));
    fontconfig.join();
    LookAndFeel::install(fontsToRegister);

    Cour2p course;
    // The frame that shows page 1 ends a timed start-up.
    FirstFrameWatch::install(course.Picture1->clientWidget(),
                             [&course] { return !course.Picture1->picture().isNull(); });
    course.form().show();
    // Showing the window makes it the active one: page 1 is put in place now, for the very first
    // frame, rather than after the window system has confirmed the activation (which then finds
    // the page already shown).
    course.Form_Activate();
    course.form().activate();
    return QApplication::exec();
}
