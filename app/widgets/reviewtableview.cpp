/*
 * Draws a review as a rounded card holding a title, the plain rows split over one or two
 * side-by-side blocks with the heading repeated on each, and closing rows spanning the card below.
 * setTable stores the texts, layOut picks the largest type size that fits the widget, and
 * headerRect and cellRect derive each cell's place from that layout for both painting and the
 * accessible cells. Painting goes through a picture kept in one store shared by every view,
 * redrawn only when size, pixel ratio, backdrop or texts change. Changes reach screen readers as a
 * table model reset.
 */
#include "reviewtableview.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <QAccessible>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPaintEvent>

namespace {
// The look of the page images: their title and table colours, their sans-serif face.
const QColor CardFill(255, 255, 255);
const QColor CardBorder(0xb9, 0xc7, 0xe3);
const QColor TitleInk(0x1f, 0x3f, 0x7f);
const QColor TitleRule(0xc8, 0x10, 0x2e);
const QColor HeadingFill(0xdf, 0xe7, 0xf5);
const QColor ClosingFill(0xee, 0xf3, 0xfb);
const QColor Ink(0x20, 0x20, 0x20);
const QColor Grid(0x55, 0x55, 0x55);
const QColor RowRule(0xb9, 0xc7, 0xe3);
// The answer labels' colour: the expected answers read as they did beside the rows.
const QColor AnswerInk(192, 0, 0);
const QString Face = QStringLiteral("Liberation Sans");

// Type sizes in pixels that layOut tries, from the largest down; the title is set five pixels
// larger than the body.
constexpr int LargestPixels = 17;
constexpr int SmallestPixels = 7;
constexpr int Margin = 12; // inside the card
constexpr qreal CardRadius = 8;
constexpr int BlockGap = 24;   // between two blocks of rows
constexpr int CellPad = 8;     // left and right of a cell's text
constexpr int ClosingGap = 10; // above the closing rows
// The column whose cells, the expected answers, are measured and drawn bold in AnswerInk.
constexpr int AnswerColumn = 1;
} // namespace

ReviewTableView::ReviewTableView(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
}

void ReviewTableView::setTable(const QString& caption, const QStringList& headers,
                               const std::vector<QStringList>& rows,
                               const std::vector<QStringList>& closing) {
    m_caption = caption;
    m_headers = headers;
    m_rows = rows;
    m_closing = closing;
    // Every setTable lays the table out again before repainting, then tells screen readers the
    // table was replaced.
    layOut();
    update();
    notifyAccessibility();
}

void ReviewTableView::setBackdrop(const QColor& colour) {
    m_backdrop = colour;
    // Only a valid, fully opaque backdrop lets Qt skip clearing beneath the widget; paintTable
    // then paints the backdrop itself around the card, and drawPicture makes an image without
    // alpha.
    setAttribute(Qt::WA_OpaquePaintEvent, colour.isValid() && colour.alpha() == 255);
    update();
}

QString ReviewTableView::headerText(int column) const {
    // QStringList::value gives an empty string for a column out of range.
    return m_headers.value(column);
}

QString ReviewTableView::cellText(int row, int column) const {
    if (row < 0 || row >= rowCount())
        return {};
    // Indices past the plain rows address the closing rows: with 5 plain rows, row 6 is
    // m_closing[1].
    const QStringList& cells =
        isClosingRow(row) ? m_closing[size_t(row) - m_rows.size()] : m_rows[size_t(row)];
    return cells.value(column);
}

QFont ReviewTableView::bodyFont(int pixels) const {
    QFont f(Face);
    f.setPixelSize(pixels);
    return f;
}

QFont ReviewTableView::boldFont(int pixels) const {
    QFont f = bodyFont(pixels);
    f.setBold(true);
    return f;
}

ReviewTableView::Measures ReviewTableView::measure(int pixels) const {
    Measures m;
    m.pixels = pixels;
    // Measured as this widget draws them, to the next whole pixel.
    const QFontMetricsF body(bodyFont(pixels), this);
    const QFontMetricsF bold(boldFont(pixels), this);
    const QFontMetricsF title(boldFont(pixels + 5), this);
    const auto advance = [](const QFontMetricsF& fm, const QString& s) {
        // Widths are rounded up and given one pixel more, so measured text keeps a pixel to spare
        // when drawn.
        return int(std::ceil(fm.horizontalAdvance(s))) + 1;
    };
    // A row is the body line height plus 6 pixels; the title line is its own height plus 12, of
    // which the drawn title rectangle uses all but 6.
    m.rowHeight = int(std::ceil(body.height())) + 6;
    m.titleHeight = int(std::ceil(title.height())) + 12;
    // Each column is as wide as its widest heading or plain-row text plus CellPad on both sides;
    // closing rows are left out here, as they span the card instead.
    for (int c = 0; c < columnCount(); ++c) {
        int widest = advance(bold, m_headers[c]);
        for (const QStringList& row : m_rows)
            widest = std::max(widest, advance(c == AnswerColumn ? bold : body, row.value(c)));
        m.columnWidths.push_back(widest + 2 * CellPad);
    }
    // A closing row needs room for its two ends.
    for (const QStringList& row : m_closing)
        m.closingWidth =
            std::max(m.closingWidth, advance(bold, row.value(0)) +
                                         advance(bold, row.value(columnCount() - 1)) + 6 * CellPad);
    // The caption is measured in the title font, so the card can be widened to hold it whole.
    m.captionWidth = advance(title, m_caption);
    return m;
}

ReviewTableView::Layout ReviewTableView::arrange(const Measures& m, int blocks) const {
    Layout l;
    l.pixels = m.pixels;
    l.blocks = blocks;
    l.rowHeight = m.rowHeight;
    l.titleHeight = m.titleHeight;
    l.columnWidths = m.columnWidths;
    // Rows per block, rounded up: 7 rows in 2 blocks gives 4, block 0 holding rows 0 to 3 and
    // block 1 rows 4 to 6. No plain rows gives 0, which cellRect treats as no cells laid out.
    l.perBlock = int((m_rows.size() + size_t(blocks) - 1) / size_t(blocks));
    int table = 0;
    for (int w : l.columnWidths)
        table += w;
    // The inside is the widest of: the blocks side by side with BlockGap between them, the closing
    // rows' two ends, and the caption.
    const int inner =
        std::max({blocks * table + (blocks - 1) * BlockGap, m.closingWidth, m.captionWidth});
    const int closingHeight =
        m_closing.empty() ? 0 : ClosingGap + int(m_closing.size()) * l.rowHeight;
    // Height: two margins, the title, one heading row plus the fullest block's rows, then the
    // closing gap and rows when there are any.
    const int height = 2 * Margin + l.titleHeight + (1 + l.perBlock) * l.rowHeight + closingHeight;
    const int width = inner + 2 * Margin;
    // The card is centred across the widget and set at its top; when wider than the widget its
    // left goes negative.
    l.card = QRect((this->width() - width) / 2, 0, width, height);
    // arrange returns the layout either way; fits is what layOut chooses by.
    l.fits = width <= this->width() && height <= this->height();
    return l;
}

namespace {
// The type size the last review was laid out in: measuring a size means loading its fonts, and the
// next review (the same page, the same room) most likely takes the same.
int g_lastPixels = 14;

// What a size would need, estimated from another size's measures: text widths and heights grow
// with the type, nearly in proportion.
int scaledUp(int length, int to, int from) {
    // Rounded up, so an estimate errs large: 100 pixels measured at 14 become ceil(100 * 17 / 14)
    // = 122 at 17.
    return int(std::ceil(double(length) * to / from));
}
} // namespace

ReviewTableView::Measures ReviewTableView::estimate(const Measures& m, int pixels) const {
    Measures e = m;
    e.pixels = pixels;
    // Only the text part scales: the fixed padding is taken off, scaled and put back. A 20-pixel
    // row measured at 14 holds 14 of text, becoming 17 + 6 = 23 at 17. Title parts scale by the
    // title size, five pixels above the body.
    e.rowHeight = scaledUp(m.rowHeight - 6, pixels, m.pixels) + 6;
    e.titleHeight = scaledUp(m.titleHeight - 12, pixels + 5, m.pixels + 5) + 12;
    for (int& w : e.columnWidths)
        w = scaledUp(w - 2 * CellPad, pixels, m.pixels) + 2 * CellPad;
    // closingWidth and captionWidth are scaled whole, their padding included.
    e.closingWidth = scaledUp(m.closingWidth, pixels, m.pixels);
    e.captionWidth = scaledUp(m.captionWidth, pixels + 5, m.pixels + 5);
    return e;
}

// The largest type that fits, in one block of rows if it can, else in two. One size is measured
// (the last one used); the others are estimated from it, and the size chosen is measured before it
// is taken, stepping down while it does not fit.
void ReviewTableView::layOut() {
    // Recorded first, so resizeEvent knows which size this layout is for even when a step below
    // returns early.
    m_laidOutFor = size();
    // No headings means no table: an empty layout, and paintTable draws only the backdrop.
    if (m_headers.isEmpty()) {
        m_layout = Layout();
        return;
    }
    // The shared store already drew these same words in this room at this ratio, for this view or
    // another: its layout is taken as it was, without measuring.
    const Drawn& last = lastDrawn();
    if (last.room == size() && last.ratio == devicePixelRatioF() && last.words == words()) {
        m_layout = last.layout;
        return;
    }
    // One block is preferred; two only when one does not fit.
    const auto best = [this](const Measures& m) -> std::optional<Layout> {
        for (int blocks = 1; blocks <= 2; ++blocks) {
            Layout l = arrange(m, blocks);
            if (l.fits)
                return l;
        }
        return std::nullopt;
    };
    // The last size used, kept within range, is the one size measured up front.
    const Measures reference = measure(std::clamp(g_lastPixels, SmallestPixels, LargestPixels));
    int pixels = SmallestPixels;
    // From the largest size down, the first whose estimate fits is where exact measuring starts;
    // the smallest size is never estimated, being the starting point anyway. With the reference at
    // 14, if 17 and 16 fail and 15 fits, measuring begins at 15.
    for (int p = LargestPixels; p > SmallestPixels; --p) {
        if (best(estimate(reference, p))) {
            pixels = p;
            break;
        }
    }
    for (; pixels >= SmallestPixels; --pixels) {
        // Estimates can be off either way, so the chosen size is measured and, while it does not
        // fit, each smaller one is too, reusing the reference's measures at its own size.
        const Measures exact = pixels == reference.pixels ? reference : measure(pixels);
        if (std::optional<Layout> l = best(exact)) {
            m_layout = std::move(*l);
            // The size taken becomes the next review's reference.
            g_lastPixels = pixels;
            return;
        }
    }
    // Reached only when no measured size from the chosen one down to SmallestPixels fits in one or
    // two blocks.
    m_layout = layoutFor(SmallestPixels, 2);
}

const QStaticText& ReviewTableView::laidOutText(const QString& text, const QFont& font) const {
    // Prepared texts hold their font's layout, so all of them are dropped when the type size
    // changes.
    if (m_textsFor != m_layout.pixels) {
        for (QHash<QString, QStaticText>& texts : m_texts)
            texts.clear();
        m_textsFor = m_layout.pixels;
    }
    // Body, bold and title type: the three fonts the table is written in.
    const int kind = font.pixelSize() != m_layout.pixels ? 2 : font.bold() ? 1 : 0;
    QHash<QString, QStaticText>& texts = m_texts[kind];
    auto it = texts.find(text);
    if (it == texts.end()) {
        QStaticText words(text);
        words.setTextFormat(Qt::PlainText);
        words.prepare(QTransform(), font);
        it = texts.insert(text, words);
    }
    return *it;
}

void ReviewTableView::resizeEvent(QResizeEvent* event) {
    // Only a size that differs from the one laid out for triggers a new layout.
    if (size() != m_laidOutFor)
        layOut();
    QWidget::resizeEvent(event);
}

int ReviewTableView::tableWidth() const {
    int table = 0;
    for (int w : m_layout.columnWidths)
        table += w;
    return table;
}

int ReviewTableView::blockLeft(int block) const {
    // Blocks are spread across the card, each at the start of its share.
    const int inner = m_layout.card.width() - 2 * Margin;
    // Blocks are spread so the last ends at the inner right edge: inside 600 wide, tables 280 wide
    // and 2 blocks give a share of 320, block 1 starting 320 pixels in. With one block the share
    // is 0.
    const int share = m_layout.blocks > 1 ? (inner - tableWidth()) / (m_layout.blocks - 1) : 0;
    return m_layout.card.left() + Margin + block * share;
}

int ReviewTableView::closingTop() const {
    // Below the title, the heading row and the fullest block's rows, plus ClosingGap, as arrange
    // counted the height.
    return m_layout.card.top() + Margin + m_layout.titleHeight +
           (1 + m_layout.perBlock) * m_layout.rowHeight + ClosingGap;
}

QRect ReviewTableView::headerRect(int column) const {
    if (column < 0 || column >= columnCount() || m_layout.columnWidths.empty())
        return {};
    // Block 0's headings; other blocks' are these shifted by blockLeft. x adds the widths of the
    // columns before: with widths 80, 120 and 80, column 2 starts 200 pixels into the block.
    int x = blockLeft(0);
    for (int c = 0; c < column; ++c)
        x += m_layout.columnWidths[size_t(c)];
    return QRect(x, m_layout.card.top() + Margin + m_layout.titleHeight,
                 m_layout.columnWidths[size_t(column)], m_layout.rowHeight);
}

QRect ReviewTableView::cellRect(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount() ||
        m_layout.perBlock == 0)
        return {};
    // Closing rows span the card's inside: the first column takes two thirds and the last one
    // third, so 600 pixels give 400 and 200; middle columns get an empty rect and are not drawn.
    if (isClosingRow(row)) {
        const int y = closingTop() + (row - int(m_rows.size())) * m_layout.rowHeight;
        const int left = m_layout.card.left() + Margin;
        // One past the last inner pixel, as QRect::right() is inclusive.
        const int right = m_layout.card.right() - Margin + 1;
        const int lastWidth = (right - left) / 3;
        if (column == 0)
            return QRect(left, y, right - left - lastWidth, m_layout.rowHeight);
        if (column == columnCount() - 1)
            return QRect(right - lastWidth, y, lastWidth, m_layout.rowHeight);
        return {};
    }
    // A plain row falls in block row / perBlock, row % perBlock rows under the heading: with 4 per
    // block, row 5 is in block 1, two rows below block 1's heading.
    const int block = row / m_layout.perBlock;
    const QRect heading = headerRect(column);
    return QRect(heading.left() + blockLeft(block) - blockLeft(0),
                 heading.top() + (1 + row % m_layout.perBlock) * m_layout.rowHeight,
                 heading.width(), m_layout.rowHeight);
}

ReviewTableView::Drawn& ReviewTableView::lastDrawn() {
    // One store for every ReviewTableView: its picture, and the layout, words, room, ratio and
    // backdrop it was drawn for.
    static Drawn drawn;
    return drawn;
}

QString ReviewTableView::words() const {
    // Cells cannot hold a line feed: one between cells and two between rows keep tables apart.
    QStringList all{m_caption, m_headers.join(QLatin1Char('\n'))};
    for (const QStringList& row : m_rows)
        all << row.join(QLatin1Char('\n'));
    // The empty entry sets the closing rows apart from the plain ones, so moving a row between the
    // two changes the key.
    all << QString();
    for (const QStringList& row : m_closing)
        all << row.join(QLatin1Char('\n'));
    return all.join(QStringLiteral("\n\n"));
}

QImage ReviewTableView::drawPicture(qreal ratio) const {
    const bool opaque = testAttribute(Qt::WA_OpaquePaintEvent);
    // Sized in device pixels, rounded up; an opaque backdrop needs no alpha.
    QImage picture(QSize(int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio))),
                   opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    picture.fill(opaque ? m_backdrop : QColor(Qt::transparent));
    // With the ratio set the painter works in the widget's own coordinates; the painter ends with
    // its block before the ratio is reset to 1, so drawImage copies one picture pixel per device
    // pixel.
    picture.setDevicePixelRatio(ratio);
    {
        QPainter p(&picture);
        paintTable(p, rect());
    }
    picture.setDevicePixelRatio(1);
    return picture;
}

void ReviewTableView::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const QTransform device = p.deviceTransform();
    // Under rotation, shear or projection, or a transform that cannot be inverted, the picture
    // cannot be copied pixel for pixel, so the table is painted directly.
    if (device.type() > QTransform::TxScale || !device.isInvertible()) {
        paintTable(p, event->rect());
        return;
    }
    const qreal ratio = devicePixelRatioF();
    Drawn& last = lastDrawn();
    const QString drawnWords = words();
    // The picture is redrawn only when something it was drawn for differs; the layout is stored
    // with it for layOut to reuse.
    if (last.picture.isNull() || last.ratio != ratio || last.backdrop != m_backdrop ||
        last.room != size() || last.words != drawnWords) {
        last.picture = drawPicture(ratio);
        last.words = drawnWords;
        last.room = size();
        last.layout = m_layout;
        last.ratio = ratio;
        last.backdrop = m_backdrop;
    }
    // Copied onto the device's pixels one for one, from the whole device pixel the widget starts
    // on (Qt would resample a picture at a fractional ratio).
    const QPointF origin = device.map(QPointF(0, 0));
    // The device transform is undone, then shifted to the rounded device origin, so the picture
    // lands on whole device pixels.
    p.setWorldTransform(QTransform::fromTranslate(std::round(origin.x()), std::round(origin.y())) *
                        device.inverted());
    p.drawImage(QPointF(0, 0), last.picture);
}

void ReviewTableView::paintTable(QPainter& p, const QRect& exposed) const {
    const Layout& l = m_layout;
    // The card: its inside filled plainly, its rounded corners and border antialiased (an
    // antialiased fill of the whole card is most of the paint on a large screen).
    const QRectF box = QRectF(l.card).adjusted(0.75, 0.75, -0.75, -0.75);
    // across and down overlap as a cross covering all of the card but its four rounded corners.
    const QRectF across = box.adjusted(CardRadius, 1, -CardRadius, -1);
    const QRectF down = box.adjusted(1, CardRadius, -1, -CardRadius);
    if (testAttribute(Qt::WA_OpaquePaintEvent)) {
        QRegion around(exposed);
        // Left to the card a pixel inside what it fills, so that no pixel at its edges, at any
        // scale, is left unpainted by both.
        const auto inside = [](const QRectF& r) {
            return QRect(QPoint(int(std::ceil(r.left())) + 1, int(std::ceil(r.top())) + 1),
                         QPoint(int(std::floor(r.right())) - 2, int(std::floor(r.bottom())) - 2));
        };
        // With no headings nothing is kept clear, so the whole exposed area takes the backdrop.
        if (!m_headers.isEmpty())
            around -= QRegion(inside(across)).united(inside(down));
        for (const QRect& r : around)
            p.fillRect(r, m_backdrop);
    }
    if (m_headers.isEmpty())
        return;
    p.setRenderHint(QPainter::Antialiasing);

    QPainterPath card;
    card.addRoundedRect(box, CardRadius, CardRadius);
    p.fillRect(across, CardFill);
    p.fillRect(down, CardFill);
    p.save();
    // The rounded path is filled only within the four corner squares, CardRadius on a side, so its
    // fill touches nothing but the corners.
    QRegion corners;
    for (const QPointF& at : {box.topLeft(), box.topRight() - QPointF(CardRadius, 0),
                              box.bottomLeft() - QPointF(0, CardRadius),
                              box.bottomRight() - QPointF(CardRadius, CardRadius)})
        corners += QRectF(at, QSizeF(CardRadius, CardRadius)).toAlignedRect();
    p.setClipRegion(corners);
    p.fillPath(card, CardFill);
    p.restore();
    p.setPen(QPen(CardBorder, 1.5));
    p.drawPath(card);

    const QFont body = bodyFont(l.pixels);
    const QFont bold = boldFont(l.pixels);
    // The title starts half a margin below the card's top, its red rule 2 pixels under it.
    const QRect title(l.card.left() + Margin, l.card.top() + Margin / 2,
                      l.card.width() - 2 * Margin, l.titleHeight - 6);
    p.setFont(boldFont(l.pixels + 5));
    p.setPen(TitleInk);
    p.drawText(title, Qt::AlignLeft | Qt::AlignVCenter, m_caption);
    p.setPen(QPen(TitleRule, 2));
    p.drawLine(QPointF(title.left(), title.bottom() + 2),
               QPointF(title.right(), title.bottom() + 2));

    // Table fills and lines are drawn without antialiasing, on whole pixels.
    p.setRenderHint(QPainter::Antialiasing, false);
    // First column left, last column right, others centred; a one-column table aligns left.
    const auto align = [this](int column) {
        if (column == 0)
            return Qt::AlignLeft | Qt::AlignVCenter;
        if (column == columnCount() - 1)
            return Qt::AlignRight | Qt::AlignVCenter;
        return Qt::AlignHCenter | Qt::AlignVCenter;
    };
    const auto text = [this, &p](const QRect& cell, Qt::Alignment how, const QString& s) {
        const QRect inside = cell.adjusted(CellPad, 0, -CellPad, 0);
        const QStaticText& words = laidOutText(s, p.font());
        const QSizeF size = words.size();
        // Text wider than its padded cell is drawn elided at the right instead of from the
        // prepared text.
        if (size.width() > inside.width()) {
            p.drawText(inside, int(how),
                       p.fontMetrics().elidedText(s, Qt::ElideRight, inside.width()));
            return;
        }
        qreal x = inside.left();
        // QRect::right() is inclusive, hence the +1: the text ends on the last pixel inside the
        // padding.
        if (how & Qt::AlignRight)
            x = inside.right() + 1 - size.width();
        else if (how & Qt::AlignHCenter)
            x = inside.left() + (inside.width() - size.width()) / 2;
        p.drawStaticText(QPointF(x, inside.top() + (inside.height() - size.height()) / 2), words);
    };

    for (int block = 0; block < l.blocks; ++block) {
        const int first = block * l.perBlock;
        // The last block may be short, or empty when rows are few: 1 row in 2 blocks gives
        // perBlock 1 and nothing for block 1.
        const int count = std::min(l.perBlock, int(m_rows.size()) - first);
        if (count <= 0)
            continue;
        const int dx = blockLeft(block) - blockLeft(0);
        const QRect heading = headerRect(0).translated(dx, 0);
        const QRect band(heading.left(), heading.top(), tableWidth(), l.rowHeight);
        // The heading band spans the block's whole table width behind the bold headings.
        p.fillRect(band, HeadingFill);
        p.setFont(bold);
        p.setPen(TitleInk);
        for (int c = 0; c < columnCount(); ++c)
            text(headerRect(c).translated(dx, 0), align(c), m_headers[c]);
        for (int r = first; r < first + count; ++r) {
            for (int c = 0; c < columnCount(); ++c) {
                // The answer column is bold in AnswerInk; the others are plain in body ink.
                p.setFont(c == AnswerColumn ? bold : body);
                p.setPen(c == AnswerColumn ? AnswerInk : Ink);
                text(cellRect(r, c), align(c), cellText(r, c));
            }
            // Rules go between rows, none above a block's first row.
            if (r > first) {
                const int y = cellRect(r, 0).top();
                p.setPen(RowRule);
                p.drawLine(band.left(), y, band.right(), y);
            }
        }
        p.setPen(Grid);
        p.setBrush(Qt::NoBrush);
        // The frame encloses heading and rows, one pixel short on each size so the pen stays
        // inside; the line after it separates the heading.
        p.drawRect(band.left(), band.top(), band.width() - 1, (1 + count) * l.rowHeight - 1);
        p.drawLine(band.left(), band.bottom(), band.right(), band.bottom());
    }

    // Closing rows show only their first and last texts on a light fill inset a pixel top and
    // bottom; the last closing row is bold in title ink.
    for (int r = int(m_rows.size()); r < rowCount(); ++r) {
        const QRect first = cellRect(r, 0);
        const QRect last = cellRect(r, columnCount() - 1);
        const bool final = r == rowCount() - 1;
        p.fillRect(QRect(first.topLeft(), last.bottomRight()).adjusted(0, 1, 0, -1), ClosingFill);
        p.setFont(final ? bold : body);
        p.setPen(final ? TitleInk : Ink);
        text(first, align(0), cellText(r, 0));
        text(last, align(columnCount() - 1), cellText(r, columnCount() - 1));
    }
}

void ReviewTableView::notifyAccessibility() {
    // Sent only while accessibility is active; Qt hands the reset to this view's table interface's
    // modelChange, where the cached cells are dropped.
    if (!QAccessible::isActive())
        return;
    QAccessibleTableModelChangeEvent reset(this, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&reset);
}
