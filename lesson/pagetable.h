#pragma once

#include "lessonpage.h"

// The lesson's 22 pages.
class PageTable {
public:
    static constexpr int PageCount = 22;

    // Page 1..22, or nullptr.
    static const LessonPage* page(int number);
    // The pictures the help lays over the page, hidden as every page is composed.
    static const ControlList& hintCards();
    // The divisor of a stepper's integer on row `row` of `page`: 10 or 100.
    static int divisor(int page, int row);
};
