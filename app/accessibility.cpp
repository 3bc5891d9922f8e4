/*
 * Gives the course window's controls French accessible names and keeps the page box's name and
 * description in step with the page shown, speaking each change through an Announcer. Names are
 * set once, in the constructor: the chrome, the picture cards and the parts of rows 1 to 8. Each
 * picture card gets its description later, from a DescribeWhenShown filter that acts on the card's
 * first Show and then removes and deletes itself. Page image texts are cached per page in
 * m_imageTexts: prepare starts a background read, and imageText takes a finished read or reads on
 * the spot. pageShown and rowChecked read captions and the mark from the view, so they are called
 * after the view has changed.
 */
#include "accessibility.h"

#include "background.h"

#include "coursedesign.h"
#include "courseview.h"
#include "lesson.h"
#include "pagetext.h"
#include "vbform.h"
#include "vblabel.h"
#include "vbpicturebox.h"
#include "widgetset.h"

#include <algorithm>
#include <QEvent>
#include <QWidget>
#include <utility>
#include <vector>

namespace {
// Pairs the role a control is looked up by with the French name it gets; both are literals, so the
// pointers stay valid for the whole run.
struct ControlName {
    const char* control;
    const char* name;
};

// nameControls skips an entry whose control the view does not have, so such an entry does nothing.
const ControlName chromeNames[] = {
    {"previousButton", "Page précédente"},
    {"nextButton", "Page suivante"},
    {"closeButton", "Fermer"},
    {"helpButton", "Aide"},
    {"logo", "Logo : à propos"},
};

// The pictures the lesson shows over a page: the help card, the results and the diagram. Their
// words, read from the picture, are their description.
const ControlName pictureNames[] = {
    {"helpDataCard", "Aide : données du cuivre"},
    {"helpResult119", "Résultat"},
    {"helpResult106", "Résultat"},
    {"resultCard", "Schéma : chutes de tension dans la ligne"},
};

// Reads a picture's words the first time it is shown (most runs never show some of them).
class DescribeWhenShown : public QObject {
public:
    // Parented to the widget, so the filter is destroyed with the widget even if the widget is
    // never shown.
    DescribeWhenShown(QWidget* widget, QString svgPath)
        : QObject(widget), m_widget(widget), m_path(std::move(svgPath)) {
        widget->installEventFilter(this);
    }

protected:
    // Returns false in every case, so the Show event still reaches the widget. deleteLater is used
    // rather than delete because this object is still inside its own event dispatch.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_widget && event->type() == QEvent::Show) {
            // Removed before the read, so a second Show cannot read the picture again.
            m_widget->removeEventFilter(this);
            m_widget->setAccessibleDescription(PageText::lines(m_path).join(QLatin1Char('\n')));
            deleteLater();
        }
        return false;
    }

private:
    QWidget* m_widget;
    QString m_path;
};

// %1 takes the row number: "Réponse %1" for row 3 gives "Réponse 3".
struct RowName {
    const char* part;
    const char* name; // %1: the row
};

const RowName rowNames[] = {
    {"box", "Réponse %1"},
    {"stepper", "Réglage de la réponse %1"},
    {"check", "Valider la réponse %1"},
};
} // namespace

// The announcer's label is created on the form's widget, so it lives in the course window's
// accessible tree.
Accessibility::Accessibility(CourseView& view, const Lesson& lesson)
    : m_v(view), m_lesson(lesson), m_announcer(view.form->widget()) {
    nameControls();
}

void Accessibility::nameControls() {
    for (const ControlName& c : chromeNames) {
        if (VbControl* control = m_v.control(QLatin1String(c.control)))
            control->widget()->setAccessibleName(QString::fromUtf8(c.name));
    }
    for (const ControlName& c : pictureNames) {
        // Only picture boxes have a picture source to describe; a missing control, or one of
        // another type, is skipped.
        auto* box = dynamic_cast<VbPictureBox*>(m_v.control(QLatin1String(c.control)));
        if (!box)
            continue;
        box->widget()->setAccessibleName(QString::fromUtf8(c.name));
        // Owned by the widget, its QObject parent, not by this class.
        new DescribeWhenShown(box->widget(), box->picture().source());
    }
    // A part that a row lacks gives no control and is skipped.
    for (int row = 1; row <= 8; ++row) {
        for (const RowName& r : rowNames) {
            if (VbControl* control = m_v.control(CourseDesign::rowRole(row, r.part)))
                control->widget()->setAccessibleName(QString::fromUtf8(r.name).arg(row));
        }
    }
}

QString Accessibility::pageDescription() const {
    QStringList parts;
    // May read the image text on this thread if the background read has not finished.
    const QString image = imageText(m_lesson.page());
    if (!image.isEmpty())
        parts << image;
    // Labels the program writes on the page (the footer notice, an instruction, the closing
    // message and address), top to bottom.
    std::vector<const VbLabel*> written;
    // Only labels whose parent widget is the page box's client area count, so labels in the chrome
    // or inside other pictures are left out.
    const QWidget* page = m_v.pageBox->clientWidget();
    for (const auto& control : m_v.set->all()) {
        const auto* label = dynamic_cast<const VbLabel*>(control.get());
        if (label && label->visible() && !label->caption().isEmpty() &&
            label->widget()->parentWidget() == page)
            written.push_back(label);
    }
    // Sorts by top, then by left, so the words are read as they are laid out on screen. For
    // example, two labels at top 100 with lefts 50 and 20 are read left 20 first. stable_sort
    // keeps the set's order for labels at the same spot.
    std::stable_sort(written.begin(), written.end(), [](const VbLabel* a, const VbLabel* b) {
        return a->top() < b->top() || (a->top() == b->top() && a->left() < b->left());
    });
    for (const VbLabel* label : written)
        parts << label->caption();
    // With no image text and no written label, the result is an empty string.
    return parts.join(QLatin1Char('\n'));
}

// A finished future is used as it is. If there is no entry, or the read has not finished, the text
// is read here and the entry is replaced by a ready future, so the next call for this page returns
// at once without waiting for the background read.
QString Accessibility::imageText(int page) const {
    auto at = m_imageTexts.find(page);
    // Read ahead at idle priority, it may not even have started on a busy machine: read here.
    if (at == m_imageTexts.end() || !at->isFinished())
        at = m_imageTexts.insert(page, QtFuture::makeReadyFuture(PageText::ofPage(page)));
    return at->result();
}

// Pages outside 1..PageCount are ignored, such as the 0 that prepareNeighbours passes for a
// missing neighbour. A page already cached or being read is not started twice.
void Accessibility::prepare(int page) {
    if (page >= 1 && page <= PageCount && !m_imageTexts.contains(page))
        m_imageTexts.insert(page, Background::run(Background::Urgency::Ahead,
                                                  [page] { return PageText::ofPage(page); }));
}

void Accessibility::pageShown() {
    // For example, page 3 gives "Page 3 sur 22".
    const QString title = QStringLiteral("Page %1 sur %2").arg(m_lesson.page()).arg(PageCount);
    const QString description = pageDescription();
    QWidget* page = m_v.pageBox->widget();
    page->setAccessibleName(title);
    page->setAccessibleDescription(description);
    // Only the first line is spoken; the full text stays on the page box for the screen reader to
    // read on demand. With an empty description, the title alone is announced.
    const QString firstLine = description.section(QLatin1Char('\n'), 0, 0);
    m_announcer.announce(firstLine.isEmpty() ? title : title + QStringLiteral(" : ") + firstLine);
}

void Accessibility::rowChecked(int row, Mark markBefore) {
    const QString performance = m_v.markText->caption();
    const VbLabel* answer = m_v.row(row).answer;
    // With no visible answer label, or one with an empty caption, only the performance caption is
    // spoken.
    if (!answer || !answer->visible() || answer->caption().isEmpty()) {
        m_announcer.announce(performance);
        return;
    }
    // A right answer is the only way the mark goes up.
    const QString verdict = m_lesson.mark() > markBefore ? QStringLiteral("Bonne réponse")
                                                         : QStringLiteral("Réponse inexacte");
    // For example: "Bonne réponse : <the answer's caption>. <the performance caption>".
    m_announcer.announce(
        QStringLiteral("%1 : %2. %3").arg(verdict, answer->caption(), performance));
}
