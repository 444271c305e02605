// zsql DBFILE [-c STATEMENT] [--csv] [--autocommit] [--create]: runs Oracle-dialect statements
// against an embedded database, from -c or from standard input, and prints the results.
#include "Shell.h"

#include <QCoreApplication>

#include <cstring>
#include <iostream>
#include <optional>
#include <string>

namespace {

int usage() {
    std::cerr << "uso: zsql ARQUIVO [-c COMANDO] [--csv] [--autocommit] [--create]\n"
                 "  Executa comandos SQL do Oracle no banco embutido ARQUIVO: o de -c, ou os da\n"
                 "  entrada padrão, cada um terminado por ';' no fim da linha ou por uma linha\n"
                 "  só com '/' (blocos BEGIN/DECLARE terminam só com '/').\n"
                 "  As alterações ficam pendentes até um COMMIT; no fim normal são confirmadas,\n"
                 "  e um comando com erro para a execução e desfaz as pendentes.\n"
                 "  --csv         resultados em CSV (RFC 4180) em vez de tabela\n"
                 "  --autocommit  cada comando é confirmado ao terminar\n"
                 "  --create      cria ARQUIVO quando não existe (sem ela, um arquivo que não\n"
                 "                existe é um erro)\n";
    return 2;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    std::optional<std::string> database;
    std::optional<std::string> command;
    auto mode = zsql::OutputMode::Table;
    bool create = false;
    bool autoCommit = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--create") == 0) {
            create = true;
        } else if (std::strcmp(argv[i], "--csv") == 0) {
            mode = zsql::OutputMode::Csv;
        } else if (std::strcmp(argv[i], "--autocommit") == 0) {
            autoCommit = true;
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
    if (!database) {
        return usage();
    }

    zsql::Shell shell(std::cout, std::cerr, mode, autoCommit);
    if (!shell.open(QString::fromLocal8Bit(database->c_str()), create)) {
        return 1;
    }
    return command ? shell.runCommand(*command) : shell.runScript(std::cin);
}
