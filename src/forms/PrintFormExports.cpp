// Long writes show a progress window (no cancel: a half-made workbook is of no use, and
// nothing is replaced until the whole file is written) and the hourglass.
#include "forms/PrintFormExports.h"

#include "forms/TF_RelatorioExportar.h"
#include "platform/core/DateTime.h"
#include "platform/core/FormatSettings.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/reportui/WidgetDevices.h"
#include "platform/ui/Application.h"
#include "platform/ui/DocumentLauncher.h"
#include "platform/ui/MessageDlg.h"
#include "platform/ui/WaitCursor.h"
#include "platform/xlsx/Workbook.h"

#include <QFileInfo>
#include <QProgressDialog>

#include <algorithm>
#include <memory>
#include <vector>

namespace zelta {

namespace {

const QString kExportError = QStringLiteral(
    "Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou "
    "OpenOffice.");
const QString kOverwrite =
    QStringLiteral("O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?");
const QString kExported = QStringLiteral("Relatório exportado com sucesso");

// A progress window that appears only when the export lasts, modal so that the form's buttons
// wait for the end.
class ExportProgress {
public:
    ExportProgress(QWidget *parent, int total)
        : dialog_(QStringLiteral("Exportando registros..."), QString(), 0, std::max(total, 1),
                  parent) {
        dialog_.setWindowTitle(QStringLiteral("Exportar"));
        dialog_.setCancelButton(nullptr);
        dialog_.setWindowModality(Qt::ApplicationModal);
        dialog_.setMinimumDuration(500);
        dialog_.setAutoClose(false);
        dialog_.setValue(0);
    }
    void operator()(int done, int /*total*/) { dialog_.setValue(done); }

private:
    QProgressDialog dialog_;
};

bool askOverwrite(const QString &path, QWidget *parent) {
    return !QFileInfo::exists(path) ||
           zui::messageDlg(kOverwrite, zui::MsgDlgType::Warning,
                           zui::MsgDlgButton::Yes | zui::MsgDlgButton::No, parent) == zui::mrYes;
}

// A float as the current number format writes it: optional sign, digits with at most one
// decimal separator, an optional exponent; blanks around it. No thousand separators.
bool isFloatText(const QString &text) {
    const QString t = text.trimmed();
    const QChar decimal = FormatSettings::current().decimalSeparator;
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) {
        ++i;
    }
    qsizetype digits = 0;
    for (; i < t.size() && t[i].isDigit() && t[i].unicode() < 128; ++i) {
        ++digits;
    }
    if (i < t.size() && t[i] == decimal) {
        for (++i; i < t.size() && t[i].isDigit() && t[i].unicode() < 128; ++i) {
            ++digits;
        }
    }
    if (digits == 0) {
        return false;
    }
    if (i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
        ++i;
        if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) {
            ++i;
        }
        const qsizetype start = i;
        for (; i < t.size() && t[i].isDigit() && t[i].unicode() < 128; ++i) {
        }
        if (i == start) {
            return false;
        }
    }
    return i == t.size();
}

} // namespace

PrintFormExports::PrintFormExports(QWidget *window)
    : window_(window) {}

void PrintFormExports::exportar_relatorio(zdb::Query *Q_Registro, zreport::Report *ppRelatorio,
                                          qint32 NumeroTotalColunas) {
    zui::Application *app = zui::Application::instance();
    F_RelatorioExportar =
        zui::create<TF_RelatorioExportar>(app != nullptr ? app->window() : nullptr);
    struct Release {
        ~Release() {
            F_RelatorioExportar->release();
            F_RelatorioExportar = nullptr;
        }
    } release;
    F_RelatorioExportar->Q_Registro = Q_Registro;
    F_RelatorioExportar->ppRelatorio = ppRelatorio;
    F_RelatorioExportar->NumeroTotalColunas = NumeroTotalColunas;
    F_RelatorioExportar->showModal();
}

void PrintFormExports::exportar_excel2(zdb::Query &Q_Registro, const QString &caminho) {
    try {
        XLS.setFileName(caminho);
        XLS.addWorksheet();
        QStringList cut;
        {
            zui::WaitCursor wait;
            ExportProgress progress(window_, Q_Registro.recordCount());
            cut = XLS.save(Q_Registro, [&progress](int done, int total) { progress(done, total); });
        }
        if (!cut.isEmpty()) {
            zui::messageDlg(QuerySpreadsheet::cutMessage(cut.size()), zui::MsgDlgType::Information,
                            zui::MsgDlgButton::OK, window_);
        }
        if (zui::messageBox(
                QStringLiteral("Exportação concluída! \r\nDeseja visualizar a planilha?"),
                QStringLiteral(".:: Processo Concluído ::."), zui::MsgDlgType::Confirmation,
                zui::MsgDlgButton::Yes | zui::MsgDlgButton::No, window_) == zui::mrYes) {
            abrir_planilha(XLS.fileName());
        }
    } catch (...) {
        zui::messageDlg(kExportError, zui::MsgDlgType::Information, zui::MsgDlgButton::OK, window_);
    }
}

void PrintFormExports::exportar_pdf(zreport::Report &ppRelatorio, const QString &caminho) {
    if (!askOverwrite(caminho, window_)) {
        return;
    }
    ppRelatorio.setDeviceType(QStringLiteral("PDFFile"));
    ppRelatorio.settings().output.outputFileName = caminho;
    ppRelatorio.settings().output.showPrintDialog = false;
    bool printed = false;
    {
        zui::WaitCursor wait;
        printed = zreport::WidgetDevices::run(ppRelatorio, window_);
    }
    // Cancelled in the device's progress window: no file, so no success either.
    if (printed) {
        zui::messageDlg(kExported, zui::MsgDlgType::Information, zui::MsgDlgButton::OK, window_);
    }
}

// There is no spreadsheet application to drive from here, so this writes directly the
// workbook the application would have saved: each value typed the way the application types
// text entered in a cell, and the column widths grown as it was told to grow them.
void PrintFormExports::exportar_excel(zdb::Query &Q_Registro, const QString &caminho,
                                      int NumeroTotalColunas) {
    if (!askOverwrite(caminho, window_)) {
        return;
    }
    // More columns than fields would read past the record; the fields there are all there is.
    const int columns = NumeroTotalColunas > 0
                            ? std::min(NumeroTotalColunas, Q_Registro.fieldCount())
                            : Q_Registro.fieldCount();
    const int rows = Q_Registro.recordCount();
    QStringList cut;
    {
        zui::WaitCursor wait;
        ExportProgress progress(window_, rows);
        zxlsx::Workbook book(caminho);
        const int sheet = book.addWorksheet();
        std::vector<double> widths(static_cast<std::size_t>(columns),
                                   zxlsx::Workbook::kDefaultColumnWidth);
        for (int r = 0; r < rows; ++r) {
            // The header comes with the first record; the whole header row goes first because
            // rows are streamed in order (each column's width depends only on that column).
            for (int c = 0; r == 0 && c < columns; ++c) {
                const QString name = Q_Registro.field(c).displayName();
                double &width = widths[static_cast<std::size_t>(c)];
                if (width < name.size()) {
                    width = name.size() + 3;
                }
                book.writeText(sheet, 0, c, name);
            }
            for (int c = 0; c < columns; ++c) {
                const zdb::Field &field = Q_Registro.field(c);
                double &width = widths[static_cast<std::size_t>(c)];
                const QString text = field.asStringAt(r);
                if (!field.isNullAt(r) && width < text.size()) {
                    width = text.size() + 10;
                }
                if (isFloatText(text)) {
                    book.writeNumber(sheet, r + 1, c, field.asFloatAt(r));
                } else if (strToDate(text)) {
                    book.writeDateTime(sheet, r + 1, c, field.asDateTimeAt(r));
                } else {
                    book.writeText(sheet, r + 1, c, text);
                }
            }
            if ((r + 1) % 500 == 0) {
                progress(r + 1, rows);
            }
        }
        if (rows > 0) {
            for (int c = 0; c < columns; ++c) {
                book.setColumnWidth(sheet, c, widths[static_cast<std::size_t>(c)]);
            }
        }
        book.commit();
        cut = book.cutCells();
    }
    zui::messageDlg(kExported, zui::MsgDlgType::Information, zui::MsgDlgButton::OK, window_);
    if (!cut.isEmpty()) {
        zui::messageDlg(QuerySpreadsheet::cutMessage(cut.size()), zui::MsgDlgType::Information,
                        zui::MsgDlgButton::OK, window_);
    }
}

void PrintFormExports::abrir_planilha(const QString &fileName) {
    if (abrir_planilha_excel(fileName) || abrir_planilha_openoffice(fileName)) {
        return;
    }
    zui::messageBox(QStringLiteral("Não foi possível iniciar o Microsoft Excel ou o "
                                   "OpenOffice.\r\nVerifique se algum destes softwares estão "
                                   "instalado!"),
                    QStringLiteral(".:: Advertência ::."), zui::MsgDlgType::Warning,
                    zui::MsgDlgButton::OK, window_);
}

bool PrintFormExports::abrir_planilha_excel(const QString &fileName) {
    return zui::openWithDesktopApplication(fileName);
}

bool PrintFormExports::abrir_planilha_openoffice(const QString &fileName) {
    return zui::startFirstProgram({QStringLiteral("libreoffice"), QStringLiteral("soffice")},
                                  {QStringLiteral("--calc"), fileName});
}

} // namespace zelta
