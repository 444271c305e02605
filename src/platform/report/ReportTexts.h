// What the engine itself says to the user while it works (progress, status, its own
// dialogs). Portuguese by default; a translator may replace them as a whole.
#pragma once

#include <QString>

namespace zreport {

struct ReportTexts {
    QString printingTitle{QStringLiteral("Imprimindo")};
    QString printingPage{QStringLiteral("Imprimindo a página %1...")}; // %1: page number
    QString cancel{QStringLiteral("Cancelar")};
    QString generatingPage{QStringLiteral("Gerando a página %1...")}; // %1: page number
    QString pageOf{QStringLiteral("Página %1 de %2")};                // %1: page, %2: count
    QString cancelled{QStringLiteral("Geração cancelada na página %1.")};
    QString noPrinter{
        QStringLiteral("Nenhuma impressora está disponível para imprimir o relatório.")};
    QString cannotWriteFile{QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")};
    // A program without windows asked for the screen or the printer; %1: the report's name.
    QString noViewerHere{QStringLiteral(
        "O relatório \"%1\" não tem visualizador neste programa; gere-o em arquivo PDF.")};
    QString noPrintingHere{QStringLiteral(
        "Este programa não imprime em impressora; gere o relatório \"%1\" em arquivo PDF.")};

    static ReportTexts &current(); // the process's texts
};

} // namespace zreport
