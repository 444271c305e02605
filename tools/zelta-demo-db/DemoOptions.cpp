// Reading zelta-demo-db's command line.
#include "DemoOptions.h"

#include "DemoShowcase.h"
#include "platform/core/CommandLine.h"

#include <stdexcept>

namespace demo {

namespace {

[[noreturn]] void bad(const QString &message) {
    throw std::invalid_argument(message.toStdString());
}

long long number(const QString &option, const QString &text, long long min, long long max) {
    bool ok = false;
    const long long value = text.toLongLong(&ok);
    if (!ok || value < min || value > max) {
        bad(QStringLiteral("%1 espera um número inteiro entre %2 e %3, não \"%4\".")
                .arg(option)
                .arg(min)
                .arg(max)
                .arg(text));
    }
    return value;
}

} // namespace

QString DemoOptions::usage() {
    return QStringLiteral(
        "Uso: zelta-demo-db CAMINHO [--seed N] [--companies N] [--load-lists N] [--lots N]\n"
        "                   [--wide-list N] [--user NOME] [--force]\n"
        "Cria em CAMINHO um banco do host com dados de demonstração (sempre os mesmos para a\n"
        "mesma semente). Padrões: --seed 1 --companies 5 --load-lists 40 --lots 6000.\n"
        "--user: usuário do banco com permissão nas empresas (padrão: Database/UserName das\n"
        "configurações da instalação, ou ZELTA). --force substitui um arquivo existente.\n"
        "--wide-list N: mais um romaneio da primeira empresa, no último dia de saída, com N\n"
        "lotes de 1 a 4 caixas (além de --lots): um relatório de milhares de linhas.\n"
        "\n"
        "Uso: zelta-demo-db --postgres CONEXÃO (--schema-only | --runtime-only) [--user NOME]\n"
        "                   [--force]\n"
        "Num servidor PostgreSQL (CONEXÃO: texto de conexão da libpq, como \"host=db1\n"
        "dbname=zelta\"): --schema-only cria os esquemas, tabelas, rotinas e o papel ZELTA_USER\n"
        "do host, sem dados de demonstração, numa transação; recusa um banco que já tem o\n"
        "esquema do host, a não ser com --force, que o recria. --user cria o papel de login da\n"
        "estação (membro de zelta_user). --runtime-only instala ou atualiza só as funções do\n"
        "dialeto Oracle (esquema zelta_ora).\n");
}

long long DemoOptions::minimumLots(int loadLists) {
    // The showcase list has its fixed boxes, the empty list none, every other list at least 3.
    return showcaseBoxes() + 3LL * std::max(0, loadLists - 2);
}

DemoOptions DemoOptions::parse(const QStringList &arguments, const QString &defaultUser) {
    DemoOptions o;
    o.user = defaultUser;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &arg = arguments[i];
        const auto value = [&]() -> QString {
            if (i + 1 >= arguments.size()) {
                bad(QStringLiteral("%1 espera um valor.").arg(arg));
            }
            return arguments[++i];
        };
        if (arg == QLatin1String("--seed")) {
            o.seed =
                static_cast<std::uint64_t>(number(arg, value(), 0, 9'000'000'000'000'000'000LL));
        } else if (arg == QLatin1String("--companies")) {
            o.companies = static_cast<int>(number(arg, value(), 4, 500));
        } else if (arg == QLatin1String("--load-lists")) {
            o.loadLists = static_cast<int>(number(arg, value(), 3, 1'000'000));
        } else if (arg == QLatin1String("--lots")) {
            o.lots = number(arg, value(), 1, 100'000'000);
        } else if (arg == QLatin1String("--wide-list")) {
            o.wideListBatches = static_cast<int>(number(arg, value(), 1, 1'000'000));
        } else if (arg == QLatin1String("--user")) {
            o.user = value();
            o.userAsGiven = o.user.trimmed();
            if (const auto problem = zelta::userNameProblem(arg, o.user)) {
                bad(*problem);
            }
        } else if (arg == QLatin1String("--force")) {
            o.force = true;
        } else if (arg == QLatin1String("--postgres")) {
            o.postgres = value();
            if (o.postgres.trimmed().isEmpty()) {
                bad(QStringLiteral("--postgres espera o texto de conexão do servidor."));
            }
        } else if (arg == QLatin1String("--schema-only")) {
            o.schemaOnly = true;
        } else if (arg == QLatin1String("--runtime-only")) {
            o.runtimeOnly = true;
        } else if (arg.startsWith(u'-')) {
            bad(QStringLiteral("Opção desconhecida: %1").arg(arg));
        } else if (o.path.isEmpty()) {
            o.path = arg;
        } else {
            bad(QStringLiteral("Mais de um caminho informado: %1").arg(arg));
        }
    }
    if (!o.postgres.isEmpty() && !o.path.isEmpty()) {
        bad(QStringLiteral("Informe um caminho ou --postgres, não os dois."));
    }
    if (o.postgres.isEmpty() && (o.schemaOnly || o.runtimeOnly)) {
        bad(QStringLiteral("--schema-only e --runtime-only valem só com --postgres."));
    }
    if (o.schemaOnly && o.runtimeOnly) {
        bad(QStringLiteral("Use --schema-only ou --runtime-only, não os dois."));
    }
    if (!o.postgres.isEmpty() && !o.schemaOnly && !o.runtimeOnly) {
        bad(QStringLiteral("Com --postgres, use --schema-only ou --runtime-only: os dados de "
                           "demonstração ainda não são gravados num servidor PostgreSQL."));
    }
    if (o.postgres.isEmpty() && o.path.isEmpty()) {
        bad(QStringLiteral("Informe o caminho do banco a criar."));
    }
    o.user = o.user.trimmed().toUpper();
    if (o.user.isEmpty()) {
        bad(QStringLiteral("--user espera um nome de usuário."));
    }
    if (o.lots < minimumLots(o.loadLists)) {
        bad(QStringLiteral("--lots deve ser ao menos %1 para %2 romaneios.")
                .arg(minimumLots(o.loadLists))
                .arg(o.loadLists));
    }
    return o;
}

} // namespace demo
