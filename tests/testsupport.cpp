#include "testsupport.h"

#include "cour2p.h"
#include "lookandfeel.h"
#include "vbvscrollbar.h"

#include <QDir>

namespace TestSupport {

const FixedScreenMetrics& screen() {
    static const FixedScreenMetrics metrics(QSize(1024, 768), 15.0f, 15.0f);
    return metrics;
}

void pinScreen() {
    ScreenMetrics::install(&screen());
    LookAndFeel::install();
}

QString shotPath(const QString& fileName) {
    QString dir = qEnvironmentVariable("LESSON_TEST_SHOTS");
    if (dir.isEmpty())
        dir = QDir::tempPath();
    QDir().mkpath(dir);
    return QDir(dir).filePath(fileName);
}

void stepTo(Cour2p& window, int row, int value) {
    VbVScrollBar* bar = window.vscroll(row);
    bar->setMin(9999);
    bar->setMax(0);
    if (bar->value() == value)
        bar->setValue(value + 1);
    bar->setValue(value);
}

ShownCourse::ShownCourse() {
    w.onQuit = [] {};
    w.form().show();
    w.Form_Activate();
}

InDirectory::InDirectory(const QString& path) : m_previous(QDir::currentPath()) {
    QDir::setCurrent(path);
}

InDirectory::~InDirectory() {
    QDir::setCurrent(m_previous);
}

} // namespace TestSupport

char* toString(const Mark& mark) {
    return qstrdup(mark.text().toUtf8().constData());
}
