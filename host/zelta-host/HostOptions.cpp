// Reading the demo host's command line; every refusal names the option.
#include "HostOptions.h"

#include "platform/core/CommandLine.h"

#include <stdexcept>

namespace host {

namespace {

[[noreturn]] void fail(const QString &message) {
    throw std::invalid_argument(message.toStdString());
}

QString valueAfter(const QStringList &args, qsizetype &i) {
    if (i + 1 >= args.size()) {
        fail(QStringLiteral("Falta o valor de %1.").arg(args.at(i)));
    }
    return args.at(++i);
}

int positive(const QString &option, const QString &text) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value <= 0) {
        fail(QStringLiteral("%1 espera um número inteiro positivo, não \"%2\".").arg(option, text));
    }
    return value;
}

} // namespace

HostOptions HostOptions::parse(const QStringList &arguments) {
    HostOptions o;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        if (a == QLatin1String("--db")) {
            o.databasePath = valueAfter(arguments, i);
        } else if (a == QLatin1String("--odbc")) {
            o.odbc = valueAfter(arguments, i).trimmed();
            if (o.odbc.isEmpty()) {
                fail(QStringLiteral("--odbc espera uma cadeia de conexão ODBC."));
            }
        } else if (a == QLatin1String("--postgres")) {
            o.postgres = valueAfter(arguments, i).trimmed();
            if (o.postgres.isEmpty()) {
                fail(QStringLiteral("--postgres espera uma cadeia de conexão do PostgreSQL."));
            }
        } else if (a == QLatin1String("--language")) {
            const QString v = valueAfter(arguments, i);
            o.language = positive(a, v);
            if (o.language > 3) {
                fail(
                    QStringLiteral("--language aceita 1 (português), 2 (espanhol) ou 3 (inglês)."));
            }
        } else if (a == QLatin1String("--company")) {
            o.company = positive(a, valueAfter(arguments, i));
        } else if (a == QLatin1String("--user")) {
            o.typedUser = valueAfter(arguments, i).trimmed();
            o.user = o.typedUser.toUpper();
            if (const auto problem = zelta::userNameProblem(a, o.user)) {
                fail(*problem);
            }
        } else if (a == QLatin1String("--close-after")) {
            o.closeAfterSeconds = positive(a, valueAfter(arguments, i));
        } else if (a == QLatin1String("--modeless")) {
            o.modeless = true;
        } else if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            o.help = true;
        } else {
            fail(QStringLiteral("Opção desconhecida: %1").arg(a));
        }
    }
    if (int(!o.databasePath.isEmpty()) + int(!o.odbc.isEmpty()) + int(!o.postgres.isEmpty()) > 1) {
        fail(QStringLiteral("Use só um de --db, --odbc e --postgres."));
    }
    return o;
}

QString HostOptions::usage() {
    return QStringLiteral(
        "Uso: zelta-host [--db CAMINHO | --odbc CONEXAO | --postgres CONEXAO] [--language 1|2|3]\n"
        "                [--company N] [--user NOME] [--modeless] [--close-after S]\n"
        "  --db CAMINHO     banco de dados (padrão: o banco de demonstração na pasta de dados do\n"
        "                   usuário, criado na primeira execução)\n"
        "  --odbc CONEXAO   servidor pela cadeia de conexão ODBC (DSN=nome ou Driver=...);\n"
        "                   usuário e senha vêm das configurações da instalação\n"
        "  --postgres CONEXAO\n"
        "                   servidor PostgreSQL pela cadeia de conexão da libpq (host=...\n"
        "                   dbname=... ou postgresql://...); usuário e senha vêm das\n"
        "                   configurações da instalação\n"
        "  --language N     idioma: 1 português, 2 espanhol, 3 inglês (padrão 1)\n"
        "  --company N      empresa padrão da sessão (padrão 1)\n"
        "  --user NOME      usuário do banco (padrão: o da instalação, senão o da demonstração);\n"
        "                   no PostgreSQL, o login mantém maiúsculas e minúsculas como digitado\n"
        "  --modeless       abre o relatório sem bloquear e espera a última janela fechar\n"
        "  --close-after S  fecha as janelas do relatório após S segundos (execução sem tela)\n");
}

} // namespace host
