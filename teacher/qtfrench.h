#pragma once

// Qt's own words (standard buttons, the file dialog) in French, from Debian's
// qt6-translations-l10n. Returns false when those translations are not installed.
class QtFrench {
public:
    static bool install();
};
