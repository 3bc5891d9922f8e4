#pragma once

#include <QStringList>

// What every window of the program shares, set up once after the application object exists: the
// fonts (the bundled ones the system lacks, the window font as default) and the style.
class LookAndFeel {
public:
    static void install();
    // The same, with the fonts to register already worked out (FontCatalog::bundledFontsToRegister,
    // which start-up runs on another thread).
    static void install(const QStringList& fontsToRegister);
};
