// Times the two steps the operator waits for at the counter, on the real window over a large database
// (pigmora-dbtool --colours 1333334 <build>/benchdata/large.fdb: 2 million formulas):
//   search: brand and code typed, F2 pressed, until the first result row is focused and shown;
//   formula: another result row focused, until its formula lines are shown.
#include "core/context/AppContext.h"
#include "core/db/DbConnection.h"
#include "core/db/FirebirdEnvironment.h"
#include "core/dm/TdmMain.h"
#include "core/settings/UserSettings.h"
#include "dataset/RowTableModel.h"
#include "ui/main/TMainForm.h"
#include "ui/widgets/DataGrid.h"
#include "ui/widgets/GridTableView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Times of repeated runs in milliseconds. Printing sorts them in place and needs at least one,
// because the first, last and middle values are read without a check; the callers ensure it by
// doing at least one run.
struct Figures
{
    std::vector<double> millis;
    void add(const QElapsedTimer &timer) { millis.push_back(timer.nsecsElapsed() / 1e6); }
    void print(const char *what)
    {
        std::sort(millis.begin(), millis.end());
        // The 95th percentile by nearest rank, rounded up and then made an index: 20 runs give
        // (1900 + 99) / 100 = 19, so index 18. A single run gives index 0.
        const size_t p95 = std::min(millis.size() - 1, (millis.size() * 95 + 99) / 100 - 1);
        std::printf("%-44s %3zu runs: min %6.1f ms, median %6.1f ms, p95 %6.1f ms, max %6.1f ms\n", what,
                    millis.size(), millis.front(), millis[millis.size() / 2], millis[p95], millis.back());
    }
};

// Replaces the text of a box the way an operator would. The keys go to whichever widget has the
// focus after setFocus, since a box may pass it on to an inner editor. Ctrl+A makes the typing
// overwrite the old text, and Tab leaves the box as a finished entry.
void typeInto(TMainForm &window, const char *box, const QString &text)
{
    QWidget *widget = window.findChild<QWidget *>(QLatin1String(box));
    widget->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), text);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
}

} // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform while QApplication is constructed, so this has to come first. A
    // platform already set in the environment is kept.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const QString database = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(PIGMORA_BENCH_DATABASE);
    // Text that is not a number reads as 0 and is raised to 1, so the figures are never printed
    // empty.
    const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 20;
    QTemporaryDir home;
    // Has to precede the creation of UserSettings, so that the window works on an empty temporary
    // folder and not on the settings of whoever runs the benchmark.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.path());
    QCoreApplication::setOrganizationName(QStringLiteral("PigmoraBench"));
    FirebirdEnvironment::configure(FirebirdEnvironment::engineDirOf(QStringLiteral(PIGMORA_DEMO_DIR)),
                                   FirebirdEnvironment::lockDirOf(QStringLiteral(PIGMORA_DEMO_DIR)));
    AppContext::instance().currentLanguageId = QStringLiteral("slv");

    DbConnection connection;
    ConnectionParams params;
    params.database = database;
    params.user = QStringLiteral("SYSDBA");
    connection.open(params);
    // The data module gets its connection before the window takes it over. The connection is
    // declared earlier than the window and so outlives it.
    auto dmMain = std::make_unique<TdmMain>();
    dmMain->setDbConnection(connection);
    TMainForm window(std::move(dmMain), std::make_unique<UserSettings>(), home.path());
    window.show();
    QTest::qWaitForWindowExposed(&window);
    auto *results = window.findChild<DataGrid *>(QStringLiteral("tbwTabela"));
    auto *lines = window.findChild<DataGrid *>(QStringLiteral("tbwMixi"));
    // The model is looked up once and read after every search, so the grid has to keep the same
    // source model. The cast is unchecked and relies on that model being a RowTableModel.
    const auto &resultModel = *static_cast<RowTableModel *>(results->sourceModel());

    const struct { const char *brand; const char *code; const char *label; } searches[] = {
        {"AUDI", "LY7W", "search AUDI / LY7W to first row shown"},
        {"AUDI", "", "search AUDI (first page) to first row shown"},
    };
    for (const auto &s : searches) {
        Figures figures;
        Figures searchOnly;
        for (int run = 0; run < runs; ++run) {
            // The reset comes before the timer starts, so clearing the previous run is not
            // counted.
            window.btnResetClick();
            QElapsedTimer timer;
            timer.start();
            typeInto(window, "cbZnamka", QLatin1String(s.brand));
            if (*s.code)
                typeInto(window, "cbKoda", QLatin1String(s.code));
            // A second timer runs inside the first: the outer one includes the typing, this one
            // only what follows F2.
            QElapsedTimer search;
            search.start();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
            // The search has to be complete after the key press and this one pass over pending
            // events. If there is no row by then, or the first is not current, the benchmark stops
            // rather than time an empty grid.
            QApplication::processEvents();
            if (resultModel.rowCount() == 0 || results->currentRow() != 0) {
                std::fprintf(stderr, "no result for %s / %s\n", s.brand, s.code);
                return 1;
            }
            // repaint draws at once, whereas update would only schedule it, so the drawing falls
            // within the measured time.
            results->view()->viewport()->repaint();
            figures.add(timer);
            searchOnly.add(search);
        }
        figures.print(s.label);
        searchOnly.print("  of which F2 to first row shown");
    }

    Figures formula;
    for (int run = 0; run < runs; ++run) {
        // Row 0 is already current after the last search, so the rows run from 1 to the end and
        // start over: with 5 results 1, 2, 3, 4, 1. The lower limit of 1 keeps the divisor from
        // becoming zero.
        const int row = 1 + run % std::max(1, resultModel.rowCount() - 1);
        QElapsedTimer timer;
        timer.start();
        results->setCurrentRow(row);
        QApplication::processEvents();
        lines->view()->viewport()->repaint();
        formula.add(timer);
    }
    formula.print("focused result row to formula lines shown");
    return 0;
}
