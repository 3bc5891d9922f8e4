#pragma once

#include "lessonpage.h"

#include <vector>

struct CourseView;

// The help button in the chrome band and the cards the help lays over the page.
class HelpDisplay {
public:
    // Puts the button 1 px right of the mark panel, level with the close button.
    static void place(CourseView& view);
    // After the panel changed its width: a button already placed moves with it, so it never
    // covers the end of the mark.
    static void followPanel(CourseView& view);
    static void showCards(CourseView& view, const std::vector<CardPlacement>& cards);
};
