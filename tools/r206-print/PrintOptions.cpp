// Argument parsing of r206-print: every value checked the way the form's controls would keep
// it (numbers as numbers, texts at most 25 characters, the issue date a real date).
#include "PrintOptions.h"

#include "platform/core/CommandLine.h"

#include <QDate>
#include <QRegularExpression>

namespace r206print {

namespace {

// The form's text fields take at most 25 characters.
constexpr int kMaxText = 25;

// Both limits are inclusive. toLongLong clears ok for empty text, decimals and numbers too large
// for 64 bits, and `out` is written only on success, so a refused value leaves it as it was.
bool readInteger(const QString &text, qint64 min, qint64 max, qint64 &out) {
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok || value < min || value > max) {
        return false;
    }
    out = value;
    return true;
}

} // namespace

// main.cpp prints this for a help request and after a refused command line. The exit codes and
// defaults in the text repeat main.cpp's ExitCode and the initial values in PrintOptions, so they
// have to change together.
QString usageText() {
    return QStringLiteral(
        "uso: r206-print (--db ARQUIVO | --odbc CONEXAO | --postgres CONEXAO) --company N\n"
        "                --load-list N --pdf SAIDA.pdf\n"
        "                [--model sif|conferencia] [--traceability TEXTO] [--issued DD/MM/AAAA]\n"
        "                [--certificate TEXTO] [--user NOME] [--language 1|2|3] [--pdfa]\n"
        "  Gera o relatório R206 (Relatório de Embarque Rastreabilidade) do romaneio em PDF,\n"
        "  como o botão Visualiza/Imprime do formulário.\n"
        "  --odbc         servidor pela cadeia de conexão ODBC (DSN=nome ou Driver=...);\n"
        "                 usuário e senha vêm das configurações da instalação\n"
        "  --postgres     servidor PostgreSQL pela cadeia de conexão da libpq (host=...\n"
        "                 dbname=... ou postgresql://...); usuário e senha vêm das\n"
        "                 configurações da instalação\n"
        "  --model        sif (ANEXO V, padrão) ou conferencia\n"
        "  --traceability número do relatório de rastreabilidade (até 25 caracteres)\n"
        "  --issued       data de emissão\n"
        "  --certificate  número do certificado (até 25 caracteres)\n"
        "  --user         usuário da sessão (padrão: o da instalação, senão ZELTA); no\n"
        "                 PostgreSQL, o do login com maiúsculas e minúsculas como digitado\n"
        "  --language     idioma da sessão: 1 português, 2 espanhol, 3 inglês\n"
        "  --pdfa         grava PDF/A-1b, para arquivamento\n"
        "Saída: 0 gerado; 1 erro do banco ou da gravação; 2 argumentos inválidos;\n"
        "3 romaneio sem dados. SAIDA.pdf só é substituído quando o relatório fica completo.\n");
}

// Walks the words once and stops at the first bad one, so `error` names a single problem; on
// success it is left untouched. A repeated option overrides the earlier one. The program name must
// already be removed, or it would be refused as an unexpected argument.
std::optional<PrintOptions> parseOptions(const QStringList &arguments, QString &error) {
    PrintOptions o;
    // Kept apart from the values because a default cannot show whether an option was given: 0 is
    // both the initial load list and an accepted one.
    bool haveDb = false, haveOdbc = false, havePostgres = false, haveCompany = false,
         haveLoadList = false, havePdf = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &name = arguments.at(i);
        // The one option without a value, so it is handled before the check for a following word
        // and may stand last.
        if (name == QLatin1String("--pdfa")) {
            o.pdfA = true;
            continue;
        }
        // Option values are consumed further down, so only words in the place of an option name
        // arrive here: in "--company 5 7" the 7 is refused.
        if (!name.startsWith(QLatin1String("--"))) {
            error = QStringLiteral("argumento inesperado: %1").arg(name);
            return std::nullopt;
        }
        // Comes before the name is looked up, so an unknown option standing last is reported as
        // lacking its value, not as unknown.
        if (i + 1 >= arguments.size()) {
            error = QStringLiteral("falta o valor de %1").arg(name);
            return std::nullopt;
        }
        // The next word is taken whatever it looks like: "--pdf --user" makes "--user" the output
        // path.
        const QString value = arguments.at(++i);
        qint64 number = 0;
        if (name == QLatin1String("--db")) {
            o.databasePath = value;
            // An empty path counts as not given and is caught by the final check. The path is
            // otherwise kept exactly as typed.
            haveDb = !value.isEmpty();
        } else if (name == QLatin1String("--odbc")) {
            // Trimmed first, so a string of blanks counts as missing. That keeps the flag in step
            // with onServer(), which tests the stored string for emptiness.
            o.odbc = value.trimmed();
            haveOdbc = !o.odbc.isEmpty();
        } else if (name == QLatin1String("--postgres")) {
            o.postgres = value.trimmed();
            havePostgres = !o.postgres.isEmpty();
        } else if (name == QLatin1String("--company")) {
            // The upper limit is the largest 32-bit int, so the cast below loses nothing; company
            // 0 is refused.
            if (!readInteger(value, 1, 2147483647, number)) {
                error = QStringLiteral("--company: código de empresa inválido: %1").arg(value);
                return std::nullopt;
            }
            o.company = static_cast<int>(number);
            haveCompany = true;
        } else if (name == QLatin1String("--load-list")) {
            // Twelve digits at most, far below 2^53, so the conversion to double is exact.
            if (!readInteger(value, 0, 999999999999LL, number)) {
                error = QStringLiteral("--load-list: número de romaneio inválido: %1").arg(value);
                return std::nullopt;
            }
            o.loadList = static_cast<double>(number);
            haveLoadList = true;
        } else if (name == QLatin1String("--model")) {
            if (value == QLatin1String("sif")) {
                o.model = r206::PrintModel::Sif;
            } else if (value == QLatin1String("conferencia")) {
                o.model = r206::PrintModel::Conferencia;
            } else {
                error = QStringLiteral("--model: use sif ou conferencia, não %1").arg(value);
                return std::nullopt;
            }
        } else if (name == QLatin1String("--traceability") ||
                   name == QLatin1String("--certificate")) {
            // Both text options share this limit, and the name then selects which field is
            // assigned. 25 characters pass and 26 are refused, not cut; an empty text is accepted.
            if (value.size() > kMaxText) {
                error = QStringLiteral("%1: no máximo %2 caracteres").arg(name).arg(kMaxText);
                return std::nullopt;
            }
            (name == QLatin1String("--traceability") ? o.traceability : o.certificate) = value;
        } else if (name == QLatin1String("--issued")) {
            // Both tests are needed: the pattern insists on two-digit days and months and a
            // four-digit year, refusing 1/2/2026, while QDate refuses days that do not exist, such
            // as 31/02/2026. The text itself is stored, not the parsed date.
            static const QRegularExpression shape(QStringLiteral("^\\d{2}/\\d{2}/\\d{4}$"));
            if (!shape.match(value).hasMatch() ||
                !QDate::fromString(value, QStringLiteral("dd/MM/yyyy")).isValid()) {
                error = QStringLiteral("--issued: data inválida (DD/MM/AAAA): %1").arg(value);
                return std::nullopt;
            }
            o.issued = value;
        } else if (name == QLatin1String("--user")) {
            if (const auto problem = zelta::userNameProblem(name, value)) {
                error = *problem;
                return std::nullopt;
            }
            // Stored without changing case, because usersOf in main.cpp passes it on as the
            // PostgreSQL login, where case counts.
            o.user = value;
        } else if (name == QLatin1String("--language")) {
            if (!readInteger(value, 1, 3, number)) {
                error = QStringLiteral("--language: use 1, 2 ou 3, não %1").arg(value);
                return std::nullopt;
            }
            o.language = static_cast<int>(number);
        } else if (name == QLatin1String("--pdf")) {
            // Only emptiness is checked here; run() in main.cpp tests the target itself before it
            // opens the database.
            o.pdfPath = value;
            havePdf = !value.isEmpty();
        } else {
            error = QStringLiteral("opção desconhecida: %1").arg(name);
            return std::nullopt;
        }
    }
    // Adding the flags demands exactly one source: none gives 0 and --db with --odbc gives 2, and
    // both are refused. Checked after the loop so that the options may come in any order.
    if (int(haveDb) + int(haveOdbc) + int(havePostgres) != 1 || !haveCompany || !haveLoadList ||
        !havePdf) {
        error = QStringLiteral("--db, --odbc ou --postgres (um dos três), --company, --load-list "
                               "e --pdf são obrigatórios");
        return std::nullopt;
    }
    return o;
}

} // namespace r206print
