// A smoke run of the database client on a new embedded database: creates the file, a
// table, a few rows through bound parameters, then reads them back through a query and
// prints them with their display texts.
//
//   zdb-smoke [path]   path: the database file to create (default: a temporary folder)
#include "platform/core/CommandLine.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"

#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>

namespace {

struct Produto {
    double codigo;
    const char *descricao;
    double peso;
    QDate abate;
};

const Produto kProdutos[] = {
    {1001, "Picanha bovina congelada", 1234.5, QDate(2024, 3, 11)},
    {1002, "Contrafilé bovino congelado", 987.125, QDate(2024, 3, 12)},
    {1003, "Acém bovino congelado", 20450.75, QDate(2024, 3, 12)},
};

int run(const QString &path, QTextStream &out) {
    zdb::Database db;
    db.setAliasName(QStringLiteral("Data_Base"));
    db.setDriverName(QStringLiteral("SQLITE"));
    // Each statement commits, so the file keeps the rows for a look afterwards.
    db.setParams({QStringLiteral("DATABASE=") + path, QStringLiteral("CREATE DATABASE=YES"),
                  QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT")});
    db.open();
    out << "Banco de dados criado: " << path << "\n";

    zdb::Query q;
    q.setAliasName(QStringLiteral("Data_Base"));
    q.sql().add(QStringLiteral("create table produto (codigo NUMBER, descricao VARCHAR2(60), "
                               "peso NUMBER, data_abate DATE)"));
    q.execSql();

    q.sql().clear();
    q.sql().add(QStringLiteral("insert into produto (codigo, descricao, peso, data_abate)"));
    q.sql().add(QStringLiteral("values (:codigo, :descricao, :peso, :data_abate)"));
    for (const Produto &p : kProdutos) {
        q.paramByName(QStringLiteral("codigo")).setAsFloat(p.codigo);
        q.paramByName(QStringLiteral("descricao")).setAsString(QString::fromUtf8(p.descricao));
        q.paramByName(QStringLiteral("peso")).setAsFloat(p.peso);
        q.paramByName(QStringLiteral("data_abate")).setAsDate(zelta::toDateTime(p.abate));
        q.execSql();
    }

    q.sql().clear();
    q.sql().add(QStringLiteral("select codigo, descricao, peso, data_abate from produto"));
    q.sql().add(QStringLiteral("where peso > :minimo order by codigo"));
    q.paramByName(QStringLiteral("MINIMO")).setAsFloat(0);
    q.setAfterOpen([](zdb::Query &sender) {
        sender.fieldByName(QStringLiteral("PESO")).setDisplayFormat(QStringLiteral("#,##0.000"));
        sender.fieldByName(QStringLiteral("DATA_ABATE"))
            .setDisplayFormat(QStringLiteral("DD/MM/YYYY"));
    });
    q.open();

    const int widths[] = {8, 30, 12, 12};
    for (int c = 0; c < q.fieldCount(); ++c) {
        out << q.field(c).displayName().toUpper().leftJustified(widths[c]) << " ";
    }
    out << "\n";
    for (q.first(); !q.eof(); q.next()) {
        for (int c = 0; c < q.fieldCount(); ++c) {
            const zdb::Field &f = q.field(c);
            const bool number = f.dataType() == zdb::FieldType::Float;
            const QString text = f.displayText();
            out << (number ? text.rightJustified(widths[c]) : text.leftJustified(widths[c])) << " ";
        }
        out << "\n";
    }
    out << q.recordCount() << " linhas lidas.\n";
    return q.recordCount() == int(std::size(kProdutos)) ? 0 : 1;
}

} // namespace

int main(int argc, char **argv) {
    if (zelta::asksForHelp(argc, argv)) {
        std::fputs("uso: zdb-smoke [ARQUIVO]\n"
                   "  Cria um banco embutido novo em ARQUIVO (padrão: numa pasta temporária), "
                   "grava algumas\n"
                   "  linhas e as lê de volta, com seus textos de exibição.\n",
                   stdout);
        return 0;
    }
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QTemporaryDir dir;
    QString path;
    if (argc > 1) {
        path = QString::fromLocal8Bit(argv[1]);
        if (QFileInfo::exists(path)) {
            err << "O arquivo " << path << " já existe; informe um caminho novo.\n";
            return 1;
        }
    } else {
        if (!dir.isValid()) {
            err << "Não foi possível criar uma pasta temporária.\n";
            return 1;
        }
        path = dir.filePath(QStringLiteral("zdb-smoke.db"));
    }
    try {
        return run(path, out);
    } catch (const zdb::DatabaseError &e) {
        out.flush();
        err << "Erro de banco de dados: " << e.message() << "\n";
        return 1;
    }
}
