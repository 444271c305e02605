// The export dialog.
#include "forms/TF_RelatorioExportar.h"

#include "forms/TF_Print_Form5.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageDlg.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

#include <stdexcept>

// Exports the caller's records to a spreadsheet, or its report to PDF, under a path typed or
// picked by the user. FormCreate makes the bare report form that does the writing and publishes it
// in F_Print_Form5, so it has to run before B_LocalizaClick uses printForm_. The caller sets
// Q_Registro or ppRelatorio, whichever the chosen format needs, before the save. FormDestroy frees
// the report form, and the destructor does so when FormDestroy did not run.
TF_RelatorioExportar *F_RelatorioExportar = nullptr;
TF_Print_Form5 *F_Print_Form5 = nullptr;

namespace {

// Controls stand where the layout puts them on the form, the tool-bar strip included; the
// client area starts under the strip.
constexpr int kTop = zelta::ToolBarPanel::kHeight;

// Takes y in form coordinates and subtracts the strip: Label1's 78 becomes 78 - kTop inside the
// client area. The label shrinks to its caption, so x is the caption's left edge despite the right
// alignment.
QLabel *rightAlignedLabel(QWidget *parent, const QString &name, const QString &caption, int x,
                          int y) {
    auto *label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->adjustSize();
    label->move(x, y - kTop);
    return label;
}

} // namespace

TF_RelatorioExportar::TF_RelatorioExportar(QWidget *owner)
    : TF_Consult_Form5(owner, QStringLiteral("F_RelatorioExportar")) {
    setWindowTitle(QStringLiteral("Exportar"));
    setClientSize(489, 168);

    B_Localiza->setText(QStringLiteral("&Salvar"));
    B_Localiza->setToolTip(QStringLiteral("Salvar"));
    b_detalhe->setVisible(false);
    b_imprime->setVisible(false);

    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    setClientControl(client);

    Label1 = rightAlignedLabel(client, QStringLiteral("Label1"), QStringLiteral("Formato"), 24, 78);
    cxComboFormaExportar = new QComboBox(client);
    cxComboFormaExportar->setObjectName(QStringLiteral("cxComboFormaExportar"));
    cxComboFormaExportar->addItems({QStringLiteral("Excel"), QStringLiteral("PDF")});
    cxComboFormaExportar->setGeometry(75, 74 - kTop, 219, 21);

    Label11 =
        rightAlignedLabel(client, QStringLiteral("Label11"), QStringLiteral("Caminho"), 23, 108);
    caminho = new QLineEdit(client);
    caminho->setObjectName(QStringLiteral("caminho"));
    caminho->setGeometry(75, 104 - kTop, 331, 21);

    b_arquivo = new QToolButton(client);
    b_arquivo->setObjectName(QStringLiteral("b_arquivo"));
    b_arquivo->setAutoRaise(true);
    b_arquivo->setFocusPolicy(Qt::NoFocus); // a speed button
    b_arquivo->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    b_arquivo->setGeometry(412, 103 - kTop, 20, 22);
    zui::connect(b_arquivo, &QToolButton::clicked, this, &TF_RelatorioExportar::b_arquivoClick);

    QWidget::setTabOrder(cxComboFormaExportar, caminho);

    SaveDialog1 = new QFileDialog(this);
    SaveDialog1->setObjectName(QStringLiteral("SaveDialog1"));
    SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
    // The file dialog adds this to a name chosen without an extension, whichever format is
    // selected; a path typed straight into caminho does not pass through here.
    SaveDialog1->setDefaultSuffix(QStringLiteral("xlsx"));
    SaveDialog1->setOption(QFileDialog::DontUseNativeDialog);
}

namespace {

// The global is cleared only while it still points at this form, so a form published later by
// another dialog stays reachable. A null form passes through without effect, which lets the
// destructor call this again after FormDestroy.
void freePrintForm(QPointer<TF_Print_Form5> &form) {
    if (F_Print_Form5 == form) {
        F_Print_Form5 = nullptr;
    }
    delete form.data();
    form = nullptr;
}

} // namespace

TF_RelatorioExportar::~TF_RelatorioExportar() {
    // Deleted without being released, so FormDestroy did not run: the report form goes all
    // the same.
    freePrintForm(printForm_);
}

void TF_RelatorioExportar::FormCreate(QObject *Sender) {
    TF_Consult_Form5::FormCreate(Sender);
    zui::Application *app = zui::Application::instance();
    // The owner is the application's window, or none without an application object, and not this
    // dialog; that is why the dialog has to free the form itself.
    printForm_ = zui::create<TF_Print_Form5>(app != nullptr ? app->window() : nullptr);
    F_Print_Form5 = printForm_;
}

void TF_RelatorioExportar::FormShow(QObject *Sender) {
    TF_Consult_Form5::FormShow(Sender);
    // Index 0 is "Excel", the value B_LocalizaClick tests for.
    cxComboFormaExportar->setCurrentIndex(0);
}

void TF_RelatorioExportar::FormDestroy(QObject *Sender) {
    TF_Consult_Form5::FormDestroy(Sender);
    freePrintForm(printForm_);
}

void TF_RelatorioExportar::b_arquivoClick(QObject *) {
    // Cancelling leaves the path already in the field untouched. The list is checked as well
    // because constFirst needs at least one element.
    if (SaveDialog1->exec() == QDialog::Accepted && !SaveDialog1->selectedFiles().isEmpty()) {
        caminho->setText(SaveDialog1->selectedFiles().constFirst());
    }
}

// The path is checked before the data. An empty path is the user's to correct, so it gets a
// message and the focus; a missing record set or report is raised as an exception.
void TF_RelatorioExportar::B_LocalizaClick(QObject *Sender) {
    TF_Consult_Form5::B_LocalizaClick(Sender);
    if (caminho->text().isEmpty()) {
        zui::messageDlg(QStringLiteral("Não foi informado o caminho para salvar o arquivo. Por "
                                       "favor, verifique!"),
                        zui::MsgDlgType::Information, zui::MsgDlgButton::OK, this);
        caminho->setFocus();
        return;
    }
    if (cxComboFormaExportar->currentIndex() == 0) {
        // The export methods take references, so the pointer must be tested before it is
        // dereferenced.
        if (Q_Registro == nullptr) {
            throw std::invalid_argument("Não há registros para exportar.");
        }
        printForm_->exportar_excel2(*Q_Registro, caminho->text());
    } else {
        // Whatever the path ends with: "rel.xlsx" becomes "rel.xlsx.pdf".
        if (ppRelatorio == nullptr) {
            throw std::invalid_argument("Não há relatório para exportar.");
        }
        printForm_->exportar_pdf(*ppRelatorio, caminho->text() + QStringLiteral(".pdf"));
    }
}
