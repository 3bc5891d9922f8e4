// The layers of the program as its folders hold them: what each folder may include, no include
// cycle between units, the course window's header kept to its own files, and the original design's
// names kept to the design table.
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

namespace {

const QString Root = QStringLiteral(LESSON_SOURCE_DIR);

// Folder -> the folders its files may include, besides its own.
const QHash<QString, QStringList>& allowed() {
    static const QHash<QString, QStringList> table = {
        {"lesson", {}},
        {"platform", {}},
        {"app/widgets", {"platform"}},
        {"tools", {"app/widgets", "platform", "lesson"}},
        {"tools/soundmodule", {"tools"}},
        {"app", {"lesson", "app/widgets", "platform", "tools", "results", "results/ui"}},
        {"results", {"lesson"}},
        {"results/ui", {"results"}},
        {"teacher", {"results", "lesson"}},
    };
    return table;
}

struct Source {
    QString folder; // relative to the root
    QString unit;   // folder/name without extension: a .h/.cpp pair is one unit
    QStringList includes;
    QString text;
};

QString readAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

// The layer a folder belongs to: the longest folder of the table it lies in ("platform/src" is
// "platform"); "" for what no layer holds (tests, the core's guard headers).
QString layerOf(const QString& folder) {
    if (folder.contains(QLatin1String("/tests")) || folder.contains(QLatin1String("coreonly")))
        return {};
    QString best;
    for (auto it = allowed().constBegin(); it != allowed().constEnd(); ++it) {
        const QString& layer = it.key();
        if ((folder == layer || folder.startsWith(layer + QLatin1Char('/'))) &&
            layer.size() > best.size())
            best = layer;
    }
    return best;
}

std::vector<Source> sources() {
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s+\"([^\"]+)\""),
                                            QRegularExpression::MultilineOption);
    std::vector<Source> all;
    const QDir root(Root);
    for (const QString top : {"lesson", "platform", "app", "tools", "results", "teacher"}) {
        QDirIterator files(root.filePath(top), {"*.h", "*.cpp"}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QFileInfo info(files.next());
            const QString folder = root.relativeFilePath(info.path());
            Source s;
            s.folder = layerOf(folder);
            if (s.folder.isEmpty())
                continue;
            s.unit = folder + QLatin1Char('/') + info.completeBaseName();
            s.text = readAll(info.filePath());
            auto m = include.globalMatch(s.text);
            while (m.hasNext())
                s.includes << m.next().captured(1);
            all.push_back(s);
        }
    }
    return all;
}

// Header name -> the unit that holds it.
QHash<QString, QString> headerUnits(const std::vector<Source>& all) {
    QHash<QString, QString> units;
    for (const Source& s : all)
        units.insert(s.unit.section(QLatin1Char('/'), -1) + QStringLiteral(".h"), s.unit);
    return units;
}

QString folderOf(const QString& unit) {
    return layerOf(unit.section(QLatin1Char('/'), 0, -2));
}

} // namespace

class TestLayers : public QObject {
    Q_OBJECT

private slots:
    void foldersIncludeOnlyTheLayersBelow() {
        const std::vector<Source> all = sources();
        QVERIFY(all.size() > 50);
        const QHash<QString, QString> units = headerUnits(all);
        for (const Source& s : all) {
            for (const QString& inc : s.includes) {
                const QString unit = units.value(inc);
                if (unit.isEmpty())
                    continue; // generated or outside the layers
                const QString to = folderOf(unit);
                if (to == s.folder)
                    continue;
                QVERIFY2(allowed().value(s.folder).contains(to),
                         qPrintable(s.unit + QStringLiteral(" includes ") + unit));
            }
        }
    }

    void theCoreKnowsNoWindow() {
        static const QRegularExpression gui(QStringLiteral(
            "#\\s*include\\s+<(Qt(Gui|Widgets|Svg|Multimedia)/|Q(Widget|Painter|Color|"
            "Image|Pixmap|Font|Application|GuiApplication)\\b)"));
        for (const Source& s : sources()) {
            if (s.folder == QLatin1String("lesson"))
                QVERIFY2(!gui.match(s.text).hasMatch(), qPrintable(s.unit));
        }
    }

    void noIncludeCycleBetweenUnits() {
        const std::vector<Source> all = sources();
        const QHash<QString, QString> units = headerUnits(all);
        QHash<QString, QSet<QString>> edges;
        for (const Source& s : all) {
            for (const QString& inc : s.includes) {
                const QString to = units.value(inc);
                if (!to.isEmpty() && to != s.unit)
                    edges[s.unit].insert(to);
            }
        }
        // Depth-first, colouring each unit: a unit met again while still open closes a cycle.
        QHash<QString, int> state; // 1 open, 2 done
        QStringList path;
        std::function<QString(const QString&)> visit = [&](const QString& u) -> QString {
            state[u] = 1;
            path << u;
            for (const QString& v : edges.value(u)) {
                if (state.value(v) == 1)
                    return (path.mid(path.indexOf(v)) << v).join(QStringLiteral(" -> "));
                if (state.value(v) == 0) {
                    const QString cycle = visit(v);
                    if (!cycle.isEmpty())
                        return cycle;
                }
            }
            path.removeLast();
            state[u] = 2;
            return {};
        };
        for (auto it = edges.constBegin(); it != edges.constEnd(); ++it) {
            if (state.value(it.key()) == 0) {
                const QString cycle = visit(it.key());
                QVERIFY2(cycle.isEmpty(), qPrintable(cycle));
            }
        }
    }

    // The window's parts work on a view of its controls; only start-up and the window's own files
    // know the window.
    void onlyTheWindowAndMainKnowTheWindow() {
        for (const Source& s : sources()) {
            if (!s.includes.contains(QStringLiteral("coursewindow.h")))
                continue;
            QVERIFY2(s.unit == QLatin1String("app/coursewindow") ||
                         s.unit == QLatin1String("app/main"),
                     qPrintable(s.unit));
        }
    }

    // The original design's control names live in its table only, so that code reads by role.
    void designNamesOnlyInTheDesignTable() {
        static const QRegularExpression design(QStringLiteral(
            "\\b(Picture[1-7]|Label(10|[1-9])|B_(Fermer|Aide|Pag_P|Pag_S|Valider|valider[2-8])|"
            "Image1|VScroll[1-8]|Text[1-8])\\b"));
        for (const Source& s : sources()) {
            if (s.unit == QLatin1String("app/widgets/coursedesign"))
                continue;
            const auto m = design.match(s.text);
            QVERIFY2(!m.hasMatch(), qPrintable(s.unit + QStringLiteral(": ") + m.captured(0)));
        }
    }
};

QTEST_GUILESS_MAIN(TestLayers)
#include "tst_layers.moc"
