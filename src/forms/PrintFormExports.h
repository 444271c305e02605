// The export operations of the report forms: a query to a spreadsheet, a report to a PDF
// file, and the offer to open the spreadsheet just written. TF_Print_Form5 carries them as its
// own public methods; they need only the window that parents their messages.
#pragma once

#include "forms/QuerySpreadsheet.h"

#include <QString>
#include <QtGlobal>

class QWidget;

namespace zdb {
class Query;
}
namespace zreport {
class Report;
}

namespace zelta {

class PrintFormExports {
public:
    explicit PrintFormExports(QWidget *window);

    // Runs the export dialog modally for this data (neither is owned; NumeroTotalColunas is
    // handed on); the dialog is freed when it closes.
    void exportar_relatorio(zdb::Query *Q_Registro, zreport::Report *ppRelatorio,
                            qint32 NumeroTotalColunas);

    // The query's records as worksheet "Relatório" of the workbook at `caminho` (overwritten
    // without asking), then the offer to open it. Every failure ends in one message; nothing
    // is raised.
    void exportar_excel2(zdb::Query &Q_Registro, const QString &caminho);

    // The report through its PDF device to `caminho`, after asking before overwriting. The
    // report keeps the PDF device afterwards. Errors are raised to the caller.
    void exportar_pdf(zreport::Report &ppRelatorio, const QString &caminho);

    // The first NumeroTotalColunas fields (0 = all) of the query as a one-sheet workbook at
    // `caminho`, after asking before overwriting: values that read as numbers or dates under
    // the process's formats become numbers or dates, columns widen to their texts, and an
    // empty query gives an empty sheet. Errors are raised to the caller.
    void exportar_excel(zdb::Query &Q_Registro, const QString &caminho, int NumeroTotalColunas);

    // The spreadsheet writer; its workbook gains one empty worksheet per exportar_excel2.
    QuerySpreadsheet XLS;

private:
    // Opens the spreadsheet: the desktop's application for it, else LibreOffice, else a
    // warning. Never raises.
    void abrir_planilha(const QString &fileName);
    bool abrir_planilha_excel(const QString &fileName);
    bool abrir_planilha_openoffice(const QString &fileName);

    QWidget *window_; // parent of messages and progress; not owned
};

} // namespace zelta
