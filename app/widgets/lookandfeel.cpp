/*
 * Registers the fonts, then installs the lesson style; the first form works out the font list
 * itself.
 */
#include "lookandfeel.h"

#include "lessonstyle.h"
#include "vbfont.h"

void LookAndFeel::install() {
    install(FontCatalog::bundledFontsToRegister());
}

void LookAndFeel::install(const QStringList& fontsToRegister) {
    FontCatalog::installFonts(fontsToRegister);
    LessonStyle::install();
}
