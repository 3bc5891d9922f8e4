#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QRect>
#include <QStaticText>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <vector>

// A table of text drawn in the look of the lesson's pages: a white card with a title, column
// headings on a pale blue band, rows under them and closing rows across the foot of the card. When
// the rows do not fit under each other, they are laid out in two blocks side by side, each with its
// headings; the font shrinks only when even two blocks do not fit. Screen readers read it as one
// table (ReviewTableAccessible): the rows in order, then the closing rows.
class QPainter;

class ReviewTableView : public QWidget {
    Q_OBJECT

public:
    explicit ReviewTableView(QWidget* parent = nullptr);

    // Closing rows have text in their first and last columns; the rest stays empty.
    void setTable(const QString& caption, const QStringList& headers,
                  const std::vector<QStringList>& rows, const std::vector<QStringList>& closing);
    // The colour of what lies under the table around its card. Once it is known the table paints
    // all of its rectangle, so that what lies under it is not painted first (on a large screen
    // that was a page-sized fill for nothing).
    void setBackdrop(const QColor& colour);

    QString caption() const { return m_caption; }
    int columnCount() const { return int(m_headers.size()); }
    // Rows and closing rows together.
    int rowCount() const { return int(m_rows.size() + m_closing.size()); }
    QString headerText(int column) const;
    QString cellText(int row, int column) const;
    bool isClosingRow(int row) const { return row >= int(m_rows.size()); }

    // Where a cell is drawn, in the widget's coordinates (a heading's: its first block); empty for
    // the middle of a closing row.
    QRect headerRect(int column) const;
    QRect cellRect(int row, int column) const;
    // How many blocks the rows are laid out in, and the font's pixel size that made them fit.
    int blocks() const { return m_layout.blocks; }
    int fontPixels() const { return m_layout.pixels; }
    // The card: everything drawn lies inside it.
    QRect cardRect() const { return m_layout.card; }
    // Whether everything fits inside the widget.
    bool fits() const { return m_layout.fits; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Layout {
        int pixels = 0;
        int blocks = 1;
        int rowHeight = 0;
        int titleHeight = 0;
        int perBlock = 0; // rows in each block
        std::vector<int> columnWidths;
        QRect card;
        bool fits = false;
    };
    // What the text needs at one size, whatever the number of blocks.
    struct Measures {
        int pixels = 0;
        int rowHeight = 0;
        int titleHeight = 0;
        std::vector<int> columnWidths;
        int closingWidth = 0;
        int captionWidth = 0;
    };
    // The last table laid out and drawn in the program, kept for the next with the same words in
    // the same room at the same scale: the closing page shown again (back from page 21, or a new
    // run of the lesson) is a copy of its pixels, not a hundred words laid out and drawn anew.
    struct Drawn {
        QString words;
        QSize room;
        Layout layout;
        qreal ratio = 0;
        QColor backdrop;
        QImage picture; // in device pixels, ratio 1
    };
    static Drawn& lastDrawn();
    QString words() const;
    QImage drawPicture(qreal ratio) const;
    void paintTable(QPainter& p, const QRect& exposed) const;

    Measures measure(int pixels) const;
    Measures estimate(const Measures& m, int pixels) const;
    Layout arrange(const Measures& m, int blocks) const;
    Layout layoutFor(int pixels, int blocks) const { return arrange(measure(pixels), blocks); }
    void layOut();
    int blockLeft(int block) const;
    int tableWidth() const;
    int closingTop() const;
    QFont bodyFont(int pixels) const;
    QFont boldFont(int pixels) const;
    void notifyAccessibility();

    QColor m_backdrop;
    QString m_caption;
    QStringList m_headers;
    std::vector<QStringList> m_rows;
    std::vector<QStringList> m_closing;
    Layout m_layout;
    // The words of the cells laid out once for the current type size, by font: painting does not
    // shape them again (on a large screen that was most of the closing page's change).
    const QStaticText& laidOutText(const QString& text, const QFont& font) const;
    mutable QHash<QString, QStaticText> m_texts[3];
    mutable int m_textsFor = 0;
    // The size the layout was made for.
    QSize m_laidOutFor;
};
