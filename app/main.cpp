#include "background.h"
#include "coursewindow.h"
#include "displaycheck.h"
#include "displayprobe.h"
#include "firstframewatch.h"
#include "largeallocations.h"
#include "lesson.h"
#include "lookandfeel.h"
#include "processend.h"
#include "resultslink.h"
#include "screenfollower.h"
#include "screenscaling.h"
#include "terminationwatch.h"
#include "vbfont.h"
#include "vbpicturebox.h"
#include "windowsystem.h"

#include <QApplication>
#include <thread>

int main(int argc, char* argv[]) {
    if (!DisplayCheck::displayNamed())
        return DisplayCheck::refuse();
    WindowSystem::choosePlatform();
    // A display that takes the connection and never answers is given a few seconds, from the
    // first question asked of it to the application's connection.
    DisplayCheck::guardConnection();
    // The scale Qt draws the lesson's screen at is read from the environment when the application
    // connects: the display is asked for that screen first.
    DisplayProbe display = DisplayProbe::ask();
    if (display.outcome() == DisplayProbe::Outcome::Unreachable) {
        DisplayCheck::connected(); // the watch ends with the question answered
        return DisplayCheck::refuse();
    }
    if (display.outcome() == DisplayProbe::Outcome::Answered)
        ScreenScaling::prepare(display.primary().name, display.primary().pixels);
    LargeAllocations::returnToSystem();
    // fontconfig reads its configuration and font cache when a font is first looked for, which
    // takes milliseconds, and the fonts the program ships are compared with the system's; on
    // another core that happens while the application connects to the display, which does not
    // touch fonts.
    QStringList fontsToRegister;
    std::thread fontconfig(
        [&fontsToRegister] { fontsToRegister = FontCatalog::bundledFontsToRegister(); });
    QApplication app(argc, argv);
    DisplayCheck::connected();
    display.close();
    QApplication::setApplicationName(QStringLiteral("norvela-seance2"));
    // Before any window exists: what Qt's scaling leaves to the toolkit, for the lesson to fill
    // its screen.
    ScreenScaling::apply();
    fontconfig.join();
    LookAndFeel::install(fontsToRegister);

    Lesson lesson;
    CourseWindow course(lesson);
    // Before page 1: who is learning, and where the results go.
    ResultsLink results(lesson, course.form().widget());
    TerminationWatch termination([&course] { course.closeClicked(); });
    // A change of screens while the lesson runs: it fits itself to its screen again.
    const ScreenFollower follower([&course] { course.fitScreen(); });
    // The frame that shows page 1 ends a timed start-up.
    const VbPictureBox* page = course.view().pageBox;
    FirstFrameWatch::install(page->clientWidget(), [page] { return !page->picture().isNull(); });
    course.form().show();
    // Showing the window makes it the active one: page 1 is put in place now, for the very first
    // frame, rather than after the window system has confirmed the activation (which then finds
    // the page already shown).
    course.activate();
    course.form().activate();
    const int status = QApplication::exec();
    // Pages still being drawn ahead at idle priority would hold the end for as long as the machine
    // is busy with something else: the lesson saves nothing, so it ends at once, as its close
    // button says.
    if (Background::busy())
        ProcessEnd::now(status);
    return status;
}
