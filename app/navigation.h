#pragma once

#include "lessonstate.h"

#include <optional>

// Where the arrow buttons lead: one page back or forward, passing over exercise pages the learner
// has already done.
class Navigation {
public:
    // Whether an exercise page counts as done for navigation (pages 15 and 18 on their first two
    // answers). Other pages are never done.
    static bool pageDone(int page, const LessonState& state);

    // The page B_Pag_P leads to, or nothing on page 1 (no move, no composition).
    static std::optional<qint16> previous(const LessonState& state);
    // The page B_Pag_S leads to, or nothing on page 22.
    static std::optional<qint16> next(const LessonState& state);
};
