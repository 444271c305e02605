// zelta-lookup-demo [--shot PREFIX]: TF_PesquisaGlobal5 on a temporary table of demo load
// lists, as the R206 form opens it. With --shot it types a search as a user would, saves what
// the screen shows as PREFIX-open.png and PREFIX-search.png, and closes the dialog; without, the
// dialog waits for the user and the chosen value is printed. With --shot the two older dialogs
// follow, saved as PREFIX-g2.png and PREFIX-g1.png, and the multi-selection dialog with some
// rows ticked and the inactive ones shown, as PREFIX-report.png.
#include "lookup/LookupGrid.h"
#include "lookup/TF_PesquisaGlobal.h"
#include "lookup/TF_PesquisaGlobal2.h"
#include "lookup/TF_PesquisaGlobal5.h"
#include "lookup/TF_PesquisaGlobal5Report.h"
#include "platform/core/CommandLine.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

// Runs one statement on the connection whose alias main registers as Data_Base; the two names have
// to agree. The text is executed as given, so the caller must escape quotes in values. Errors pass
// through to main's handler.
void exec(const QString &sql) {
    zdb::Query q;
    q.setAliasName(QStringLiteral("Data_Base"));
    q.sql().add(sql);
    q.execSql();
}

// Window 0 stands for the whole screen, so the picture holds whatever is visible there, not just
// one widget. A failed save is only reported and does not change the exit code.
void save(const QString &path) {
    const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
    if (!shot.save(path)) {
        std::fprintf(stderr, "could not save %s\n", qPrintable(path));
    }
}

// The two older dialogs on the same table, each saved as it opens and then cancelled.
void shootOthers(zui::Application &app, const QString &prefix) {
    const QString sql = QStringLiteral("SELECT NUMERO_ROMANEIO, CLIENTE, DESTINO FROM ROMANEIO");
    TF_PesquisaGlobal2 second(app.window());
    // Armed before Open, which returns only once the dialog is closed; reject() in the callback is
    // what lets this function go on. With the dialog as context object, the callback cannot run
    // after the dialog is destroyed, which matters because it captures locals by reference.
    QTimer::singleShot(400, &second, [&] {
        save(prefix + QStringLiteral("-g2.png"));
        second.reject();
    });
    second.Open(sql, 1, 2, 1, pgWordSearch);

    TF_PesquisaGlobal first(app.window());
    // This dialog takes its statement through its Query instead of as an argument to Open, and the
    // filter is written into the SQL with the :WordSearch parameter.
    first.Query->sql().add(sql + QStringLiteral(" WHERE Upper(CLIENTE) LIKE :WordSearch"));
    first.WordSearch = true;
    QTimer::singleShot(400, &first, [&] {
        save(prefix + QStringLiteral("-g1.png"));
        first.reject();
    });
    first.Open();

    TF_PesquisaGlobal5Report report(app.window());
    // SEL is a constant 0 placed first, so that column 0 of the model is the tick column used
    // below. ATIVO is 0 for Itajaí only, which main gives to every fourth row (2, 6, ... 58), so
    // 15 of the 60 load lists are inactive.
    report.parametrosPesquisa.Sql =
        QStringLiteral("SELECT 0 AS SEL, NUMERO_ROMANEIO, CLIENTE, DESTINO, "
                       "CASE WHEN DESTINO = 'Itajaí' THEN 0 ELSE 1 END AS ATIVO FROM ROMANEIO");
    report.parametrosPesquisa.utilizaMultiplasSelecao = true;
    QTimer::singleShot(400, &report, [&] {
        // Clicked before any row number is used, so rows 0, 2 and 3 are counted in the list as it
        // stands after the click.
        report.chkInativos->click();
        QAbstractItemModel *model = report.cxGrid1->model();
        for (int row : {0, 2, 3}) {
            model->setData(model->index(row, 0), Qt::Checked, Qt::CheckStateRole);
        }
        report.Query->moveTo(4);
        // A second timer returns control to the event loop, so the ticks and the new current row
        // are painted before the screen is grabbed.
        QTimer::singleShot(200, &report, [&] {
            save(prefix + QStringLiteral("-report.png"));
            report.reject();
        });
    });
    report.Open();
}

} // namespace

int main(int argc, char **argv) {
    if (zelta::asksForHelp(argc, argv)) {
        std::fputs(
            "uso: zelta-lookup-demo [--shot PREFIXO]\n"
            "  Abre a pesquisa de romaneios de demonstração como o formulário do R206 a abre e "
            "imprime\n"
            "  o valor escolhido. Com --shot digita uma pesquisa, grava PREFIXO-open.png,\n"
            "  PREFIXO-search.png, PREFIXO-g2.png, PREFIXO-g1.png e PREFIXO-report.png e fecha.\n",
            stdout);
        return 0;
    }
    QApplication qapp(argc, argv);
    QString prefix;
    const QStringList args = QApplication::arguments();
    const qsizetype shotAt = args.indexOf(QStringLiteral("--shot"));
    // Index 0 is the program name and -1 means not found, so both fail the first test. Without a
    // word after --shot the prefix stays empty and the dialog waits for the user.
    if (shotAt > 0 && shotAt + 1 < args.size()) {
        prefix = args.at(shotAt + 1);
    }

    // Outlives the database object declared after it, so the file's directory is removed last.
    QTemporaryDir dir;
    zdb::Database db;
    db.setAliasName(QStringLiteral("Data_Base"));
    db.setDriverName(QStringLiteral("SQLITE"));
    db.setParams({QStringLiteral("DATABASE=") + dir.filePath(QStringLiteral("demo.db")),
                  QStringLiteral("CREATE DATABASE=YES")});
    try {
        exec(QStringLiteral("CREATE TABLE ROMANEIO (NUMERO_ROMANEIO NUMBER(10), "
                            "DATA_SAIDA DATE, CLIENTE VARCHAR2(60), DESTINO VARCHAR2(40))"));
        const char *clients[] = {"Frigorífico Boa Carne", "Exportadora Sul", "Comércio D'Oeste",
                                 "Alimentos Serra", "Carnes Nobres"};
        const char *places[] = {"Santos", "Paranaguá", "Itajaí", "Rio Grande"};
        // The remainders spread the values over the rows: i = 1 gives number 20260001, date 2
        // December, 'Exportadora Sul' and 'Paranaguá'. Dates run from 1 December (i = 14) to 14
        // December (i = 13).
        for (int i = 1; i <= 60; ++i) {
            // Quotes inside a client name are doubled, since the one in D'Oeste would otherwise
            // end the SQL literal early.
            exec(QStringLiteral("INSERT INTO ROMANEIO VALUES (%1, DATE '2026-12-01' + %2, '%3', "
                                "'%4')")
                     .arg(20260000 + i)
                     .arg(i % 14)
                     .arg(QString::fromUtf8(clients[i % 5]).replace(u'\'', QStringLiteral("''")))
                     .arg(QString::fromUtf8(places[i % 4])));
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }

    zui::Application app;
    TF_PesquisaGlobal5 form(app.window());
    if (!prefix.isEmpty()) {
        // Has to be set up before form.Open below, which holds this function until the dialog
        // closes. The typed text occurs in nine of the sixty numbers, 20260001 to 20260009. The
        // inner timer leaves the dialog time to repaint after Return before the second picture.
        QTimer::singleShot(400, &form, [&] {
            save(prefix + QStringLiteral("-open.png"));
            QTest::keyClicks(form.Word_Search, QStringLiteral("2026000"));
            QTest::keyClick(form.Word_Search, Qt::Key_Return);
            QTimer::singleShot(300, &form, [&] {
                save(prefix + QStringLiteral("-search.png"));
                form.reject();
            });
        });
    }
    try {
        const QVariant chosen = form.Open(
            QStringLiteral("SELECT /*PRG# 206*/ NUMERO_ROMANEIO, DATA_SAIDA, CLIENTE, DESTINO "
                           "FROM ROMANEIO ORDER BY NUMERO_ROMANEIO"),
            1, 1, 1, pgWordSearch, QString());
        std::printf("%s\n", chosen.isNull() ? "(null)" : qPrintable(chosen.toString()));
        // Runs after the first dialog has closed, so it does not show up in the other dialogs'
        // screen pictures.
        if (!prefix.isEmpty()) {
            shootOthers(app, prefix);
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
