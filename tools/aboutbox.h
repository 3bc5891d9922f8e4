#pragma once

#include "vbcommandbutton.h"
#include "vbform.h"
#include "vblabel.h"
#include "vbpicturebox.h"

#include <array>
#include <memory>

// The about box: the lesson, the course suite, the version and the maker. Opened from the course
// window's logo, not modal; at most one is loaded.
class AboutBox {
    // Declared first: the controls below are created inside it.
    VbForm m_form;

public:
    // The logo's click: sets the description and the title, loading the box first when it is not
    // loaded, and shows it in front.
    static void open();
    // The loaded box, or nullptr.
    static AboutBox* loaded();
    // Its OK button: the box goes away; the next open loads it anew.
    static void unload();
    // The screen changed: the loaded box at the new scale, at its place on the lesson's screen
    // unless the user moved it.
    static void fitScreen();

    AboutBox(const AboutBox&) = delete;
    AboutBox& operator=(const AboutBox&) = delete;
    ~AboutBox();

    VbForm& form() { return m_form; }

    static QString lessonTitle();
    static QString description();
    static QString versionLine();

    VbPictureBox logo;
    VbLabel titleLabel;
    VbLabel versionLabel;
    VbLabel descriptionLabel;
    VbLabel disclaimerLabel;
    // The maker's name and contact lines.
    std::array<std::unique_ptr<VbLabel>, 7> makerLines;
    VbCommandButton okButton;

private:
    AboutBox();
    void createControls();
    void loadStep();
    void placeOnScreen();
};
