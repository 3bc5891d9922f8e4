#pragma once

#include "lessonstate.h"

#include <optional>

// Where the arrows lead: one page back or forward, passing over exercise pages the learner has
// already done, as each page's pass-over rule says.
class Navigation {
public:
    // Whether a page counts as done for navigation; a page without a rule never is.
    static bool pageDone(int page, const LessonState& state);

    // The page the previous arrow leads to, or nothing on page 1.
    static std::optional<int> previous(const LessonState& state);
    // The page the next arrow leads to, or nothing on the closing page.
    static std::optional<int> next(const LessonState& state);
};
