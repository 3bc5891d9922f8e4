#pragma once

#include "vbpicture.h"

#include <array>

// The 21 page images, addressed 1..21 (image n is page n). Pictures are made when first asked for,
// so start-up reads nothing but page 1; only the few pages shown last keep their rendered pixels.
class ImageList {
public:
    static constexpr int Count = 21;

    ImageList();

    // The pixel size of image n, from the table, without reading the picture.
    static QSize pixelSize(int n);
    static QString resourcePath(int n);

    // Image n, 1-based. An n outside 1..21 gives an empty picture.
    VbPicture picture(int n);

    // How many pictures keep their rendered pixels at once.
    static constexpr int RenderedKept = 3;
    int renderedCount() const;

private:
    void keepRecent(int n);

    std::array<VbPicture, Count> m_pictures;
    std::array<int, RenderedKept> m_recent{};
};
