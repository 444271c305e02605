// The current lookup dialog on a caller's query of 1,000, 10,000 and 100,000 rows of five
// columns: the time from Open to the grid's first paint, and the time of a title click (the
// re-sort by another column, reopened and painted again). The rows are fetched whole, so both
// figures grow with the rows; the grid itself paints only what it shows. Runs on the offscreen
// platform unless told otherwise.
#include "lookup/LookupGrid.h"
#include "lookup/TF_PesquisaGlobal5.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>

namespace {

// A table ITEM of `rows` rows, made through a second connection on plain SQLite, which fills it
// in one statement; the dialog reads it through the Oracle dialect, as in the library.
class Table {
public:
    explicit Table(int rows) {
        const QString file = QStringLiteral("DATABASE=") + dir_.filePath(QStringLiteral("b.db"));
        db_.setAliasName(QStringLiteral("Data_Base"));
        db_.setDriverName(QStringLiteral("SQLITE"));
        db_.setParams({file});
        run(QStringLiteral("Data_Base"),
            "CREATE TABLE ITEM (CODIGO NUMBER(10), DESCRICAO VARCHAR2(60), GRUPO VARCHAR2(20), "
            "PESO NUMBER(12,3), DATA_CADASTRO DATE)");
        fill_.setAliasName(QStringLiteral("Fill"));
        fill_.setDriverName(QStringLiteral("SQLITE"));
        fill_.setParams({file, QStringLiteral("SQL DIALECT=SQLITE")});
        run(QStringLiteral("Fill"),
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE "
                           "i < %1) INSERT INTO ITEM SELECT i, 'Produto ' || (i * 7919 % 100003), "
                           "'Grupo ' || (i % 37), i * 1.375, 45000 + i % 900 FROM n")
                .arg(rows));
        fill_.close();
    }

private:
    static void run(const QString &alias, const QString &sql) {
        zdb::Query q;
        q.setAliasName(alias);
        q.sql().add(sql);
        q.execSql();
    }

    QTemporaryDir dir_;
    zdb::Database db_;
    zdb::Database fill_;
};

const QString kSql =
    QStringLiteral("SELECT CODIGO, DESCRICAO, GRUPO, PESO, DATA_CADASTRO FROM ITEM");

// Calls `then` once, right after the grid's cells are painted next.
void afterNextPaint(TF_PesquisaGlobal5 &form, const std::function<void()> &then) {
    struct Watch : QObject {
        std::function<void()> then;
        bool eventFilter(QObject *, QEvent *event) override {
            if (event->type() == QEvent::Paint && then) {
                auto fn = std::move(then);
                then = nullptr;
                QTimer::singleShot(0, this, [this, fn] {
                    fn();
                    deleteLater();
                });
            }
            return false;
        }
    };
    auto *watch = new Watch;
    watch->then = then;
    form.DBGrid1->viewport()->installEventFilter(watch);
}

void BM_OpenToFirstRowsPainted(benchmark::State &state) {
    Table table(static_cast<int>(state.range(0)));
    zui::Application app;
    TF_PesquisaGlobal5 form(app.window());
    for (auto _ : state) {
        QElapsedTimer clock;
        double seconds = -1;
        afterNextPaint(form, [&] {
            seconds = clock.nsecsElapsed() / 1e9;
            form.reject();
        });
        clock.start();
        form.Open(kSql, 1, 2, 1, pgWordSearch, QString());
        if (seconds < 0) {
            state.SkipWithError("the grid was never painted");
            return;
        }
        state.SetIterationTime(seconds);
    }
    state.counters["rows"] = static_cast<double>(state.range(0));
}

void BM_TitleClickResort(benchmark::State &state) {
    Table table(static_cast<int>(state.range(0)));
    zui::Application app;
    TF_PesquisaGlobal5 form(app.window());
    QTimer::singleShot(0, &form, [&] {
        int column = 1;
        for (auto _ : state) {
            QElapsedTimer clock;
            clock.start();
            form.DBGrid1TitleClick(column);
            form.DBGrid1->viewport()->repaint();
            state.SetIterationTime(clock.nsecsElapsed() / 1e9);
            column = column == 1 ? 2 : 1; // alternate, so every click really re-sorts
        }
        form.reject();
    });
    form.Open(kSql, 1, 2, 1, pgWordSearch, QString());
    state.counters["rows"] = static_cast<double>(state.range(0));
}

BENCHMARK(BM_OpenToFirstRowsPainted)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK(BM_TitleClickResort)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

} // namespace

int main(int argc, char **argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication qapp(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
