#pragma once

// The lesson needs a graphical display. Without one, Qt would abort with a long message and a
// core dump; the program says in French what is missing and ends with status 2, whether no display
// is named, an empty one is named, the one named cannot be reached or it does not answer.
class DisplayCheck {
public:
    static constexpr int ExitStatus = 2;

    // Whether the environment names a display (or a platform) to connect to at all.
    static bool displayNamed();
    // Prints the message and returns the exit status.
    static int refuse();
    // Around the application object's connection to the display: a failure to connect, or a
    // display silent for a few seconds, ends the program as refuse() does.
    static void guardConnection();
    static void connected();
};
