// zelta-form-bases-demo OUTDIR: one window of each base form kind, with a few fields, saved as
// OUTDIR/<kind>.png; the report form once more in Spanish. Errors go to stderr.
#include "forms/TF_Consult_Form5.h"
#include "forms/TF_Global_Form5.h"
#include "forms/TF_Print_Form5.h"
#include "forms/TF_Single_Form5.h"
#include "platform/core/CommandLine.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/grid/DBGrid.h"
#include "platform/i18n/LangDispatcher.h"
#include "platform/ui/Application.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>

#include <cstdio>
#include <exception>

namespace {

// The label and the edit are children of the form, so deleting the form deletes them too. The
// label sits 3 pixels lower to line its text up with the 21-pixel edit: top 50 puts the label at y
// 53 and the edit at y 50. Call it before the form is first shown, because Qt does not show
// children added to a visible parent by itself.
void field(QWidget *form, const QString &caption, int top) {
    auto *label = new QLabel(caption, form);
    label->move(12, top + 3);
    auto *edit = new QLineEdit(form);
    edit->setGeometry(110, top, 150, 21);
}

// Renders the form's own widget tree rather than the screen. A failed write is reported and
// returned, not thrown, so main can go on with the remaining forms. The form stays visible
// afterwards, and a second call on it simply captures its present state.
bool save(QWidget *form, const QString &path) {
    form->show();
    // Lets the pending layout and paint events of the newly shown form run before it is captured.
    QApplication::processEvents();
    if (!form->grab().save(path)) {
        std::fprintf(stderr, "não foi possível gravar %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

} // namespace

int main(int argc, char **argv) {
    if (zelta::asksForHelp(argc, argv)) {
        std::fputs("uso: zelta-form-bases-demo PASTA\n"
                   "  Grava em PASTA/<tipo>.png uma janela de cada tipo de formulário base, e o "
                   "formulário\n"
                   "  de relatório mais uma vez em espanhol.\n",
                   stdout);
        return 0;
    }
    QApplication qapp(argc, argv);
    // Tested after QApplication is built, since that removes the options Qt itself understands:
    // "-platform offscreen OUT" leaves argc at 2.
    if (argc != 2) {
        std::fprintf(stderr, "uso: zelta-form-bases-demo PASTA\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // Creates the folder itself along with missing parents; a folder that already exists counts as
    // success.
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "não foi possível criar a pasta %s\n", argv[1]);
        return 1;
    }
    try {
        zui::Application app;
        zi18n::LangDispatcher dispatcher(nullptr, QStringLiteral("siLangDispatcher_Main"),
                                         {"Portuguese", "Spanish", "English"});
        dispatcher.setLinkName(QStringLiteral("DataModule_Library.siLangDispatcher_Main"));

        // Declared before the database, so it is destroyed after it and the directory is removed
        // only once the connection object is gone.
        QTemporaryDir dir;
        zdb::Database db;
        db.setAliasName(QStringLiteral("Demo"));
        db.setDriverName(QStringLiteral("SQLITE"));
        db.setParams({QStringLiteral("DATABASE=") + dir.filePath(QStringLiteral("demo.db")),
                      QStringLiteral("SQL DIALECT=SQLITE"), QStringLiteral("CREATE DATABASE=YES")});
        db.open();
        zdb::Query setup;
        setup.setAliasName(QStringLiteral("Demo"));
        // Run in this order because the inserts need the table. The texts go through fromUtf8
        // because of the accent in 'Acém'.
        for (const char *sql : {"create table produto (codigo integer, descricao text, peso real)",
                                "insert into produto values (10, 'Costela bovina', 30.5)",
                                "insert into produto values (11, 'Acém', 10.25)",
                                "insert into produto values (12, 'Picanha', 18)"}) {
            setup.sql().setText(QString::fromUtf8(sql));
            setup.execSql();
        }

        // &= does not short-circuit, so each save runs even after an earlier one failed; one
        // failure is enough for exit code 1.
        bool ok = true;
        auto *global = zui::create<TF_Global_Form5>(app.window());
        ok &= save(global, out.filePath(QStringLiteral("global.png")));

        auto *single = zui::create<TF_Single_Form5>(app.window());
        single->setWindowTitle(QStringLiteral("Parâmetros"));
        single->resize(398, 150);
        field(single, QStringLiteral("Empresa"), 50);
        field(single, QStringLiteral("Data"), 80);
        ok &= save(single, out.filePath(QStringLiteral("single.png")));

        auto *consult = zui::create<TF_Consult_Form5>(app.window());
        consult->resize(560, 260);
        // The grid is given this query's address, so the query has to outlive the consult form
        // that owns the grid.
        zdb::Query query;
        query.setAliasName(QStringLiteral("Demo"));
        query.sql().setText(QStringLiteral("select codigo, descricao, peso from produto"));
        query.open();
        auto *grid = new zgrid::DBGrid(consult);
        grid->setDataSet(&query);
        consult->setClientControl(grid);
        ok &= save(consult, out.filePath(QStringLiteral("consult.png")));

        auto *print = zui::create<TF_Print_Form5>(app.window());
        field(print, QStringLiteral("Romaneio"), 55);
        field(print, QStringLiteral("Certificado"), 85);
        auto *sif = new QRadioButton(QStringLiteral("Modelo SIF"), print);
        sif->move(110, 118);
        sif->setChecked(true);
        ok &= save(print, out.filePath(QStringLiteral("print.png")));
        // Languages count from 1 in the dispatcher's list, so 2 is Spanish. The same print form is
        // captured again, with its fields still in place.
        dispatcher.setActiveLanguage(2);
        ok &= save(print, out.filePath(QStringLiteral("print-es.png")));

        // Deleted by hand while the query, the dispatcher and the application object still exist;
        // leaving the block would destroy those first. The casts give the list a single element
        // type, and QWidget's virtual destructor makes the delete run each form's own.
        for (QWidget *form : {static_cast<QWidget *>(global), static_cast<QWidget *>(single),
                              static_cast<QWidget *>(consult), static_cast<QWidget *>(print)}) {
            delete form;
        }
        return ok ? 0 : 1;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
