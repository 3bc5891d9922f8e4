#pragma once

#include "vbcommandbutton.h"
#include "vbform.h"
#include "vblabel.h"
#include "vbpicturebox.h"

#include <array>
#include <memory>

// The about box: the lesson, the course suite, the version and the maker. Opened from the course
// window's logo, not modal; at most one is loaded.
class Apropos {
    // Declared first: the controls below are created inside it.
    VbForm m_form;

public:
    // Image1_Click: sets the description and the title, loading the box first when it is not
    // loaded, and shows it in front.
    static void open();
    // The loaded box, or nullptr.
    static Apropos* loaded();
    // cmdOK_Click: the box goes away; the next open loads it anew.
    static void unload();

    Apropos(const Apropos&) = delete;
    Apropos& operator=(const Apropos&) = delete;
    ~Apropos();

    VbForm& form() { return m_form; }

    static QString lessonTitle();
    static QString description();
    static QString versionLine();

    VbPictureBox picIcon;
    VbLabel lblTitle;
    VbLabel lblVersion;
    VbLabel lblDescription;
    VbLabel lblDisclaimer;
    // The maker's name and contact lines, Label1 .. Label7.
    std::array<std::unique_ptr<VbLabel>, 7> makerLines;
    VbCommandButton cmdOK;

private:
    Apropos();
    void createControls();
    void loadStep();
    void placeOnScreen();
};
