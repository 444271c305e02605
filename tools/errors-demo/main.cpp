// zelta-errors-demo [--shot PREFIX]: the library loaded and bound to a scratch host database
// in a temporary folder; a host routine fails first with an ordinary error, then with an
// accounting error that left three inconsistencies. With --shot each window is saved as
// PREFIX-<window>.png and closed, and the inconsistency report is written to
// PREFIX-relatorio.pdf; without it the windows wait for the user.
#include "errors/TF_Erro.h"
#include "errors/TF_ProcessarContabilizacaoInconsistencia.h"
#include "frame/TDataModule_Library.h"
#include "hostdb/schema/HostDatabase.h"
#include "platform/core/CommandLine.h"
#include "platform/db/zelta_db.h"
#include "platform/report/Report.h"
#include "platform/reportui/WidgetDevices.h"
#include "platform/ui/Application.h"
#include "reports/r206/R206Library.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <string>

namespace {

// Turns the library's error code and message buffer into an exception that also names the SQL, so
// main can report any failed step in one place.
void exec(zdb_connection *db, const char *sql) {
    char err[512] = {};
    if (zdb_execute(db, sql, 0, nullptr, nullptr, err, sizeof err) != 0) {
        throw std::runtime_error(std::string(err) + " in " + sql);
    }
}

// Fills the scratch database before any failure is simulated, so the SET_EMPRESA call here still
// goes through. Company 1 is inserted first, then made the current one.
void prepare(zdb_connection *db) {
    exec(db, "insert into zelta_fis.empresa (codigo_empresa, razao_social, nome_fantasia, sif) "
             "values (1, 'Frigorífico Modelo Ltda', 'Modelo', 2437)");
    exec(db, "BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(1); END;");
    // Each text continues the VALUES list after the routine name, so its items must follow the
    // column order of the insert below: sequence, date, key, kind, document, description.
    const char *rows[] = {
        "1, to_date('09/03/2023', 'DD/MM/YYYY'), 76, 'NF ENTRADA', '000045', 'Centro de custo "
        "inexistente para o lançamento da nota fiscal de entrada; verifique o cadastro da conta "
        "contábil e o rateio por centro de custo antes de contabilizar novamente'",
        "2, to_date('09/03/2023', 'DD/MM/YYYY'), 75, 'CTE', '000009', 'Conta de frete não "
        "informada'",
        "3, to_date('10/03/2023', 'DD/MM/YYYY'), 77, 'NF SAIDA', '000123', 'Conta de receita não "
        "informada'",
    };
    for (const char *row : rows) {
        const std::string sql =
            std::string("insert into zelta.falha_simulada_inconsistencia (rotina, sequencia, "
                        "data, chave, especie, documento, descricao_erro) values "
                        "('ZELTA.PKG_ZELTA.SET_EMPRESA', ") +
            row + ")";
        exec(db, sql.c_str());
    }
    // The insert leaves the company out; this sets it on all three rows at once.
    exec(db, "update zelta.falha_simulada_inconsistencia set codigo_empresa = 1");
}

// Removes the earlier message first, so just one failure is set for the routine at a time. The
// message is pasted between single quotes and must not contain one itself.
void inject(zdb_connection *db, const char *message) {
    exec(db, "delete from zelta.falha_simulada");
    const std::string sql = std::string("insert into zelta.falha_simulada (rotina, mensagem) "
                                        "values ('ZELTA.PKG_ZELTA.SET_EMPRESA', '") +
                            message + "')";
    exec(db, sql.c_str());
}

// Saves and closes each window of the library that shows modally.
void shootModals(const QString &prefix) {
    // A modal window blocks its caller but keeps events running, so a timer can still reach it.
    // Every 100 ms the handler looks at the active modal window; with none, or one of another
    // class, both casts give null and the tick does nothing.
    auto *timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [prefix] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *erro = qobject_cast<TF_Erro *>(modal)) {
            erro->grab().save(prefix + QStringLiteral("-erro.png"));
            erro->setModalResult(zui::mrOk);
        } else if (auto *form = qobject_cast<TF_ProcessarContabilizacaoInconsistencia *>(modal)) {
            form->grab().save(prefix + QStringLiteral("-inconsistencias.png"));
            // Sends the report to a PDF file without the cancel dialog, which would be one more
            // window during an unattended run. The report runs before the form closes because it
            // belongs to that form.
            form->Relatorio->setDeviceType(zreport::DeviceType::PDFFile);
            form->Relatorio->settings().output.outputFileName =
                prefix + QStringLiteral("-relatorio.pdf");
            form->Relatorio->settings().output.showCancelDialog = false;
            zreport::WidgetDevices::run(*form->Relatorio, form);
            form->close();
        }
    });
    timer->start(100);
}

} // namespace

int main(int argc, char **argv) {
    // Answered before QApplication is created, so the help also works where there is no display.
    if (zelta::asksForHelp(argc, argv)) {
        std::fputs(
            "uso: zelta-errors-demo [--shot PREFIXO]\n"
            "  Mostra as janelas de erro da biblioteca num banco de rascunho: um erro comum e um "
            "erro\n"
            "  contábil com três inconsistências. Com --shot grava cada janela em "
            "PREFIXO-<janela>.png\n"
            "  e o relatório de inconsistências em PREFIXO-relatorio.pdf, e fecha as janelas.\n",
            stdout);
        return 0;
    }
    QApplication qapp(argc, argv);
    // Left empty, the prefix means that the windows stay open for the user.
    QString prefix;
    if (argc == 3 && QByteArray(argv[1]) == "--shot") {
        prefix = QString::fromLocal8Bit(argv[2]);
    }
    try {
        // Removed with all its content when the try block is left, by an exception too.
        QTemporaryDir dir;
        // Set before the library is loaded or a connection opened, so neither picks up the user's
        // own settings.
        qputenv("ZELTA_SETTINGS", dir.filePath(QStringLiteral("none.ini")).toUtf8());
        const QString path = dir.filePath(QStringLiteral("host.sqlite"));
        hostdb::HostDatabase::createFile(path, QStringLiteral("DEVA6UYYO9VLQCWWCO"));
        const QByteArray params =
            ("DATABASE=" + path + "\nUSER NAME=DEMO\nSQLPASSTHRU MODE=SHARED AUTOCOMMIT").toUtf8();
        char err[512] = {};
        zdb_connection *db = zdb_connect("SQLITE", params.constData(), err, sizeof err);
        if (db == nullptr) {
            throw std::runtime_error(err);
        }
        prepare(db);
        r206::load();
        if (!r206::loadError().isEmpty()) {
            throw std::runtime_error(r206::loadError().toStdString());
        }
        // Hands the library the connection that is already open; main still owns it and closes it
        // at the end.
        r206::DBSync(0, db, 0);
        // The timer has to run before the first failure, because the call that shows a modal
        // window does not return until the window is closed.
        if (!prefix.isEmpty()) {
            shootModals(prefix);
        }
        QObject context;
        // An ordinary constraint error first; the second message replaces it before the same
        // routine is called again, so the two calls differ only in the error they meet.
        inject(db, "ORA-00001: unique constraint (ZELTA_FIS.PK_EMPRESA) violated");
        zui::dispatch(&context, [] { DataModule_Library->SetEmpresa(1); });
        inject(db, "ORA-20100: CTB_ONLINE: lançamento sem conta contábil");
        zui::dispatch(&context, [] { DataModule_Library->SetEmpresa(1); });
        // Undone in reverse order: the library lets go and is unloaded before the connection it
        // was given is closed.
        r206::LibExit();
        r206::unload();
        zdb_disconnect(db);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "zelta-errors-demo: %s\n", e.what());
        return 1;
    }
    return 0;
}
