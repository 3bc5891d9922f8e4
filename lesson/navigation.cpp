#include "navigation.h"

#include "pagetable.h"

#include <algorithm>

namespace {
const PassOver& passOver(int page) {
    static const PassOver never;
    const LessonPage* data = PageTable::page(page);
    return data ? data->passOver : never;
}
} // namespace

bool Navigation::pageDone(int page, const LessonState& state) {
    const LessonPage* data = PageTable::page(page);
    if (!data || data->doneWhen.empty())
        return false;
    return std::all_of(data->doneWhen.begin(), data->doneWhen.end(),
                       [&state](ExerciseId e) { return state.isChecked(e); });
}

std::optional<int> Navigation::previous(const LessonState& state) {
    if (state.page <= 1)
        return std::nullopt;
    const int page = state.page - 1;
    // Going back past a done page may pass the page before it without looking at it.
    const int back = passOver(page).back;
    return back > 0 && pageDone(page, state) ? page - back : page;
}

std::optional<int> Navigation::next(const LessonState& state) {
    if (state.page >= PageTable::PageCount)
        return std::nullopt;
    int page = state.page + 1;
    const PassOver::Forward rule = passOver(page).forward;
    if (rule == PassOver::Forward::Never || !pageDone(page, state))
        return page;
    ++page;
    // The page after is looked at only when it is reached by passing over this one.
    if (rule == PassOver::Forward::WhenDoneAndNext && pageDone(page, state))
        ++page;
    return page;
}
