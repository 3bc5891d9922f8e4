#include "imagelist.h"

#include "screenmetrics.h"
#include "screenscaling.h"
#include <algorithm>

#include <QGuiApplication>
#include <QScreen>
#include <vector>

namespace {
// Pages are drawn for the lesson's screen, at the size they are painted.
qreal screenRatio() {
    const QScreen* screen = qGuiApp ? ScreenScaling::lessonScreen() : nullptr;
    const qreal screenRatio = screen ? screen->devicePixelRatio() : 1.0;
    return screenRatio * ScreenMetrics::current().drawingScale();
}
} // namespace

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

VbPicture& ImageList::made(int n) {
    VbPicture& p = m_pictures[size_t(n - 1)];
    if (p.isNull())
        p = VbPicture::fromSvg(resourcePath(n), pixelSize(n));
    return p;
}

VbPicture ImageList::picture(int n) {
    if (!valid(n))
        return {};
    keepRecent(n);
    return made(n);
}

void ImageList::prepare(int n) {
    if (!valid(n))
        return;
    picture(n).prepare(screenRatio(), Background::Urgency::Soon);
}

void ImageList::keepAround(int current, int previous, int next, std::function<void()> alsoAhead) {
    const std::array<int, RenderedKept> keep{valid(current) ? current : 0, valid(next) ? next : 0,
                                             valid(previous) ? previous : 0};
    // What waited for a paint was meant for the page shown before.
    for (const int n : m_recent) {
        if (n <= 0)
            continue;
        if (std::find(keep.begin(), keep.end(), n) == keep.end())
            m_pictures[size_t(n - 1)].releaseCache();
        else
            m_pictures[size_t(n - 1)].whenPainted(nullptr);
    }
    m_recent = keep;
    std::vector<VbPicture> ahead;
    for (const int n : {next, previous}) {
        if (valid(n))
            ahead.push_back(made(n));
    }
    auto start = [ahead, ratio = screenRatio(), alsoAhead = std::move(alsoAhead)] {
        for (const VbPicture& p : ahead)
            p.prepare(ratio, Background::Urgency::Ahead);
        if (alsoAhead)
            alsoAhead();
    };
    // A page not yet on screen is painted first: the work ahead must not slow its first frame.
    if (valid(current) && !m_pictures[size_t(current - 1)].isRendered())
        made(current).whenPainted(start);
    else
        start();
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
