#pragma once

#include <map>
#include <memory>
#include <QIconEngine>
#include <QList>
#include <QPixmap>
#include <QSize>
#include <QString>

class QSvgRenderer;

// An icon drawn from an SVG file when a size is first asked for, and kept at that size. The file
// is read once, on the first drawing, so making the icon costs nothing; Qt's own SVG icon engine
// would need a plugin the program does not rely on.
class SvgIconEngine : public QIconEngine {
public:
    // The sizes the icon says it has (the window system takes a window icon at each of them).
    SvgIconEngine(QString path, QList<QSize> sizes);
    ~SvgIconEngine() override;

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QString key() const override;
    bool isNull() override;

    // How many drawings were made (each size and mode once).
    int renderedCount() const { return int(m_pixmaps.size()); }

private:
    QPixmap render(const QSize& size);
    QSvgRenderer& renderer();

    QString m_path;
    QList<QSize> m_sizes;
    bool m_exists = false;
    std::shared_ptr<QSvgRenderer> m_renderer;
    std::map<std::tuple<int, int, int>, QPixmap> m_pixmaps;
};
