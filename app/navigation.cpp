/*
 * Decides where the arrow buttons lead from the flags in LessonState: previous() and next() step
 * one page, and pageDone() lets them pass over a finished exercise page.
 */
#include "navigation.h"

bool Navigation::pageDone(int page, const LessonState& s) {
    switch (page) {
    case 6:
        return s.flag(Valide6_1) && s.flag(Valide6_2);
    case 10:
        return s.flag(Valide10_1) && s.flag(Valide10_2);
    case 11:
        return s.flag(Valide11_1) && s.flag(Valide11_2);
    case 15:
        return s.flag(Valide15_1) && s.flag(Valide15_2);
    case 18:
        return s.flag(Valide18_1) && s.flag(Valide18_2);
    case 19:
        return s.flag(Valide19);
    default:
        return false;
    }
}

std::optional<qint16> Navigation::previous(const LessonState& s) {
    if (s.NumPage <= 1)
        return std::nullopt;
    // Example: on page 12 with pages 10 and 11 done, page 11 is done, so the target drops by two
    // to 9.
    int page = s.NumPage - 1;
    // Going back from 11 passes 10 without looking at it, and from 19 passes 18 likewise.
    if ((page == 6 || page == 10 || page == 15 || page == 18) && pageDone(page, s))
        page -= 1;
    else if ((page == 11 || page == 19) && pageDone(page, s))
        page -= 2;
    return qint16(page);
}

std::optional<qint16> Navigation::next(const LessonState& s) {
    if (s.NumPage >= 22)
        return std::nullopt;
    int page = s.NumPage + 1;
    if ((page == 6 || page == 11 || page == 15) && pageDone(page, s)) {
        page += 1;
    } else if (page == 10 && pageDone(10, s)) {
        // Example: from page 9 with 10 and 11 done, 10 is done so 11 is tried, and 11 being done
        // gives 12.
        page += 1;
        if (pageDone(11, s))
            page += 1;
    } else if (page == 18 && pageDone(18, s)) {
        // Page 19 is looked at only here, after 18 was passed over.
        page += 1;
        if (pageDone(19, s))
            page += 1;
    }
    return qint16(page);
}
