#include "imagelist.h"

#include <algorithm>

ImageList::ImageList() = default;

QSize ImageList::pixelSize(int n) {
    if (n == 1)
        return {973, 730};
    if (n >= 2 && n <= 6)
        return {1040, 780};
    if (n >= 7 && n <= Count)
        return {1000, 750};
    return {};
}

QString ImageList::resourcePath(int n) {
    return QStringLiteral(":/pages/page%1.svg").arg(n, 2, 10, QLatin1Char('0'));
}

VbPicture ImageList::picture(int n) {
    if (n < 1 || n > Count)
        return {};
    VbPicture& p = m_pictures[size_t(n - 1)];
    if (p.isNull())
        p = VbPicture::fromSvg(resourcePath(n), pixelSize(n));
    keepRecent(n);
    return p;
}

void ImageList::keepRecent(int n) {
    // Most recent first; the picture that falls off the list gives back its pixels.
    auto it = std::find(m_recent.begin(), m_recent.end(), n);
    if (it == m_recent.end()) {
        const int dropped = m_recent.back();
        if (dropped > 0)
            m_pictures[size_t(dropped - 1)].releaseCache();
        it = m_recent.end() - 1;
    }
    std::rotate(m_recent.begin(), it, it + 1);
    m_recent.front() = n;
}

int ImageList::renderedCount() const {
    return int(std::count_if(m_pictures.begin(), m_pictures.end(),
                             [](const VbPicture& p) { return p.isRendered(); }));
}
