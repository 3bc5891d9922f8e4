#include "testsupport.h"

#include "vbfont.h"

#include <QDir>

namespace TestSupport {

const FixedScreenMetrics& screen() {
    static const FixedScreenMetrics metrics(QSize(1024, 768), 15.0f, 15.0f);
    return metrics;
}

void pinScreen() {
    ScreenMetrics::install(&screen());
    FontCatalog::registerBundledFonts();
}

QString shotPath(const QString& fileName) {
    QString dir = qEnvironmentVariable("LESSON_TEST_SHOTS");
    if (dir.isEmpty())
        dir = QDir::tempPath();
    QDir().mkpath(dir);
    return QDir(dir).filePath(fileName);
}

} // namespace TestSupport
