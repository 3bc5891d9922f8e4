#pragma once

// The about box, opened from the course window's logo.
class Apropos {
public:
    static void open();
};
