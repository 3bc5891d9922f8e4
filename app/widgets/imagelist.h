#pragma once

#include "vbpicture.h"

#include <array>
#include <functional>

// The 21 page images, addressed 1..21 (image n is page n). Pictures are made when first asked for,
// so start-up reads nothing but page 1; only the few pages shown last keep their rendered pixels.
// Pages about to be shown can be rendered ahead, on a worker thread, so a click finds them ready.
class ImageList {
public:
    static constexpr int Count = 21;

    ImageList();

    // The pixel size of image n, from the table, without reading the picture.
    static QSize pixelSize(int n);
    static QString resourcePath(int n);

    // Image n, 1-based. An n outside 1..21 gives an empty picture.
    VbPicture picture(int n);

    // Renders image n ahead of need and counts it among the recent ones.
    void prepare(int n);
    // Keeps the pixels of the page shown and of the pages the navigation buttons lead to from it,
    // rendering those ahead; the others give theirs back. 0 or a page without image: none.
    // alsoAhead, other work for those pages, starts with their rendering: once the page shown is
    // on screen.
    void keepAround(int current, int previous, int next, std::function<void()> alsoAhead = {});

    // How many pictures keep their rendered pixels at once.
    static constexpr int RenderedKept = 3;
    int renderedCount() const;

private:
    void keepRecent(int n);
    // Picture n, made (not rendered) if it was not yet.
    VbPicture& made(int n);
    static bool valid(int n) { return n >= 1 && n <= Count; }

    std::array<VbPicture, Count> m_pictures;
    std::array<int, RenderedKept> m_recent{};
};
