#pragma once

#include "mark.h"

struct CourseView;

// The mark panel: « Performance : x/20 » beside the logo, the panel as wide as its words.
class MarkDisplay {
public:
    static void show(CourseView& view, Mark mark);
};
