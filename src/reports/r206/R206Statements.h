// The fixed statements of report R206: the company list (Q_Empresa) and the report data
// (Q_RelatorioEmbarque), with their program tags. Only the report statement has parameters,
// :CODIGO_EMPRESA and :SEQUENCIAL_ROMANEIO, each named once in each branch of its union.
#pragma once

#include <QString>
#include <QStringList>

namespace r206 {

const QStringList &empresaStatement();
const QStringList &relatorioEmbarqueStatement();

// The lines as one text, joined by line feeds, as a query sends them.
QString statementText(const QStringList &lines);

} // namespace r206
