#pragma once

#include "pagebranch.h"

// The lesson's 22 pages as data: what each page hides, shows, lays out and enables, in order.
class PageBranches {
public:
    static constexpr int PageCount = 22;

    // The branch of page `page`, or nullptr outside 1..22.
    static const PageBranch* forPage(int page);

    // Every answer row and answer label, hidden by the pages that clear all rows (14, 16, 17, 19).
    static const ControlList& allRowsAndLabels();

    // The closing page's message and the maker's web address.
    static const char* closingMessage();
    static const char* webAddress();
};
