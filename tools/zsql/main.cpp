// zsql (DBFILE | --odbc CONNECTION-STRING | --postgres CONNECTION-STRING) [-c STATEMENT]
// [--csv | --xlsx OUT] [--autocommit] [--create]: runs Oracle-dialect statements against an
// embedded database (or a server's own SQL through ODBC or on PostgreSQL), from -c or from
// standard input, and prints the results, or writes the result of one query to a workbook.
#include "Shell.h"
#include "platform/core/CommandLine.h"

#include <QCoreApplication>

#include <unistd.h>

#include <cstring>
#include <iostream>
#include <optional>
#include <string>

namespace {

const char *const kUsage =
    "uso: zsql (ARQUIVO | --odbc CONEXAO | --postgres CONEXAO) [-c COMANDO]\n"
    "            [--csv | --xlsx SAIDA.xlsx] [--autocommit] [--create]\n"
    "  Executa comandos SQL do Oracle no banco embutido ARQUIVO (num servidor, o SQL\n"
    "  do próprio servidor): o de -c, ou os da entrada padrão, cada um terminado por\n"
    "  ';' no fim da linha ou por uma linha só com '/' (blocos BEGIN/DECLARE terminam\n"
    "  só com '/').\n"
    "  As alterações ficam pendentes até um COMMIT; no fim normal são confirmadas,\n"
    "  e um comando com erro para a execução e desfaz as pendentes.\n"
    "  --csv         resultados em CSV (RFC 4180) em vez de tabela\n"
    "  --xlsx        grava o resultado da consulta de -c na planilha SAIDA.xlsx\n"
    "  --autocommit  cada comando é confirmado ao terminar\n"
    "  --create      cria ARQUIVO quando não existe (sem ela, um arquivo que não\n"
    "                existe é um erro)\n"
    "  --odbc        conecta pela cadeia de conexão ODBC (DSN=nome ou Driver=...) em vez\n"
    "                de ARQUIVO; usuário e senha vêm das configurações da instalação\n"
    "  --postgres    conecta ao PostgreSQL pela cadeia de conexão da libpq (host=...\n"
    "                dbname=... ou postgresql://...) em vez de ARQUIVO; usuário e senha\n"
    "                vêm das configurações da instalação\n";

int usage() {
    std::cerr << kUsage;
    return 2;
}

} // namespace

int main(int argc, char **argv) {
    if (zelta::asksForHelp(argc, argv)) {
        std::cout << kUsage;
        return 0;
    }
    QCoreApplication app(argc, argv);
    std::optional<std::string> database;
    std::optional<std::string> odbc;
    std::optional<std::string> postgres;
    std::optional<std::string> command;
    std::optional<std::string> workbook;
    auto mode = zsql::OutputMode::Table;
    bool create = false;
    bool autoCommit = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--create") == 0) {
            create = true;
        } else if (std::strcmp(argv[i], "--csv") == 0) {
            mode = zsql::OutputMode::Csv;
        } else if (std::strcmp(argv[i], "--xlsx") == 0) {
            if (i + 1 >= argc || workbook) {
                return usage();
            }
            workbook = argv[++i];
        } else if (std::strcmp(argv[i], "--autocommit") == 0) {
            autoCommit = true;
        } else if (std::strcmp(argv[i], "--odbc") == 0) {
            if (i + 1 >= argc || odbc) {
                return usage();
            }
            odbc = argv[++i];
        } else if (std::strcmp(argv[i], "--postgres") == 0) {
            if (i + 1 >= argc || postgres) {
                return usage();
            }
            postgres = argv[++i];
        } else if (std::strcmp(argv[i], "-c") == 0) {
            if (i + 1 >= argc || command) {
                return usage();
            }
            command = argv[++i];
        } else if (argv[i][0] == '-' || database) {
            return usage();
        } else {
            database = argv[i];
        }
    }
    const int sources = int(bool(database)) + int(bool(odbc)) + int(bool(postgres));
    if (sources != 1 || ((odbc || postgres) && create) ||
        (workbook && (!command || mode == zsql::OutputMode::Csv))) {
        return usage();
    }

    zsql::Shell shell(std::cout, std::cerr, mode, autoCommit);
    const bool opened = odbc       ? shell.openOdbc(QString::fromLocal8Bit(odbc->c_str()))
                        : postgres ? shell.openPostgres(QString::fromLocal8Bit(postgres->c_str()))
                                   : shell.open(QString::fromLocal8Bit(database->c_str()), create);
    if (!opened) {
        return 1;
    }
    if (workbook) {
        return shell.exportCommand(*command, QString::fromLocal8Bit(workbook->c_str()),
                                   isatty(STDERR_FILENO) != 0);
    }
    return command ? shell.runCommand(*command) : shell.runScript(std::cin);
}
