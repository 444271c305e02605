// The R206 parameter form: layout, company list, load-list search, region, print handler.
#include "TF_RRelatorioEmbarqueRastreabilidade_v2.h"

#include "controls/DateMaskEdit.h"
#include "controls/TNumEdit.h"
#include "frame/SharedRoutines.h"
#include "frame/TDataModule_Library.h"
#include "lookup/TF_PesquisaGlobal5.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/FormControls.h"
#include "platform/ui/MessageDlg.h"
#include "platform/ui/SilentAbort.h"
#include "platform/ui/WaitCursor.h"
#include "reports/r206/R206Statements.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QRadioButton>
#include <QToolButton>

#include <iterator>
#include <memory>
#include <stdexcept>

// Collects the filter values for a shipping report and hands them to reports_, which prepares the
// data before the form prints or previews it. Construction builds the controls and the handlers,
// and FormShow fills the company list and the departure date. The current record of Q_Empresa is
// the shared state: the combo box moves it, and both the load-list search and the print handler
// read the company code from it, not from the combo box. Row numbers and combo indexes must
// therefore stay the same.
QPointer<TF_RRelatorioEmbarqueRastreabilidade_v2> F_RRelatorioEmbarqueRastreabilidade_v2;

namespace {

// A magnifying glass of 11 x 12 pixels for the search button.
QIcon searchGlyph() {
    // A new QPixmap holds undefined pixels, so the transparent fill has to come before any
    // drawing.
    QPixmap pixmap(11, 12);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 128), 1.4));
    p.drawEllipse(QRectF(1, 1, 6.5, 6.5));
    p.setPen(QPen(QColor(0, 0, 128), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(7.3, 7.8), QPointF(9.8, 10.6));
    return QIcon(pixmap);
}

// No layout manages these labels, so adjustSize gives each one the size of its text before it is
// moved to its fixed place. The parent owns the label.
QLabel *label(QWidget *parent, const char *name, const QString &text, int left, int top) {
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->adjustSize();
    l->move(left, top);
    return l;
}

// Returns the widget it was given, with its own type, so that createControls can create, name,
// position and assign a control in one expression.
template <class W>
W *place(W *widget, const char *name, const QRect &geometry) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(geometry);
    return widget;
}

// The data module's connection: the one DBSync binds and closes the queries of.
zdb::Database &libraryDatabase() {
    // Runs from the constructor's initialiser list, so without a data module the constructor
    // throws before any control or query of this form exists.
    if (DataModule_Library == nullptr || DataModule_Library->Database1 == nullptr) {
        throw std::runtime_error("A biblioteca não está inicializada: não há módulo de dados.");
    }
    return *DataModule_Library->Database1;
}

} // namespace

// Q_Empresa only gets its alias and statement here; FormShow opens it. createControls must run
// before connectHandlers, which connects to the controls through the member pointers. As a child
// of the form, the query is freed with it.
TF_RRelatorioEmbarqueRastreabilidade_v2::TF_RRelatorioEmbarqueRastreabilidade_v2(QWidget *owner)
    : TF_Print_Form5(owner, QStringLiteral("F_RRelatorioEmbarqueRastreabilidade_v2"))
    , reports_(libraryDatabase()) {
    setWindowTitle(QStringLiteral("R206 - Relatório de Embarque Rastreabilidade"));
    setClientSize(490, 236);
    Q_Empresa = new zdb::Query(this);
    Q_Empresa->setObjectName(QStringLiteral("Q_Empresa"));
    Q_Empresa->setAliasName(QStringLiteral("Data_Base"));
    Q_Empresa->sql().setLines(r206::empresaStatement());
    createControls();
    connectHandlers();
}

// reports_ is a member and goes first; the controls and Q_Empresa are children and go afterwards,
// in the base class's destructor.
TF_RRelatorioEmbarqueRastreabilidade_v2::~TF_RRelatorioEmbarqueRastreabilidade_v2() = default;

void TF_RRelatorioEmbarqueRastreabilidade_v2::createControls() {
    Label2 = label(this, "Label2", QStringLiteral("Empresa"), 62, 73);
    DBLookupComboBox1 = place(new QComboBox(this), "DBLookupComboBox1", QRect(107, 70, 309, 21));
    Label1 = label(this, "Label1", QStringLiteral("Data Saída"), 48, 98);
    ZovoviDateTimeEdit1 =
        place(new zelta::DateMaskEdit(this), "ZovoviDateTimeEdit1", QRect(107, 95, 140, 21));
    Label3 = label(this, "Label3", QStringLiteral("Romaneio"), 55, 123);
    edRomaneio = place(new zelta::TNumEdit(this), "edRomaneio", QRect(107, 120, 70, 21));
    edRomaneio->setAlignment(Qt::AlignRight);
    // Load-list numbers are whole, which also lets edRomaneioExit compare the value with 0
    // exactly.
    edRomaneio->setDecimals(0);
    edRomaneio->setShowSeparator(true);
    b_romaneio = place(new QToolButton(this), "b_romaneio", QRect(179, 120, 21, 21));
    b_romaneio->setIcon(searchGlyph());
    b_romaneio->setIconSize(QSize(11, 12));
    b_romaneio->setAutoRaise(true);
    // The button never takes the focus, so it is missing from the tab chain below and
    // b_romaneioClick puts the focus on the number field itself.
    b_romaneio->setFocusPolicy(Qt::NoFocus);
    b_romaneio->setToolTip(QStringLiteral("Pesquisar romaneios (F3)"));
    lbRomaneio = place(new QLabel(QStringLiteral("< Todos >"), this), "lbRomaneio",
                       QRect(203, 124, 295, 13));
    lbRomaneio->setFont(zui::formFont(11, true));
    QPalette navy = lbRomaneio->palette();
    navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
    lbRomaneio->setPalette(navy);
    Label6 = label(this, "Label6", QStringLiteral("Rastreabilidade nº:"), 14, 146);
    EdtRastreabilidade = place(new QLineEdit(this), "EdtRastreabilidade", QRect(107, 143, 166, 21));
    EdtRastreabilidade->setMaxLength(25);
    Label5 = label(this, "Label5", QStringLiteral("Emitido em"), 279, 146);
    EdtDataEmissao =
        place(new zelta::DateMaskEdit(this), "EdtDataEmissao", QRect(335, 143, 85, 21));
    Label4 = label(this, "Label4", QStringLiteral("Certificado nº:"), 37, 171);
    EdtCertificado = place(new QLineEdit(this), "EdtCertificado", QRect(107, 168, 166, 21));
    EdtCertificado->setMaxLength(25);
    Label7 = label(this, "Label7", QStringLiteral("Modelo Impressão"), 13, 203);
    rbOpcaoSIF =
        place(new QRadioButton(QStringLiteral("SIF"), this), "rbOpcaoSIF", QRect(107, 200, 47, 17));
    rbOpcaoConferencia = place(new QRadioButton(QStringLiteral("Conferência"), this),
                               "rbOpcaoConferencia", QRect(180, 200, 110, 17));
    // The group makes the two layouts exclusive. With SIF checked at the start, exactly one is
    // always chosen, so B_ImprimeClick needs to ask only one of the buttons.
    auto *model = new QButtonGroup(this);
    model->addButton(rbOpcaoSIF);
    model->addButton(rbOpcaoConferencia);
    rbOpcaoSIF->setChecked(true);

    QWidget *order[] = {DBLookupComboBox1, ZovoviDateTimeEdit1, edRomaneio, EdtRastreabilidade,
                        EdtDataEmissao,    EdtCertificado,      rbOpcaoSIF, rbOpcaoConferencia};
    // setTabOrder links one pair at a time, so the loop starts at 1 and joins each control to the
    // one before it: eight controls give seven links. A new input belongs in the array at its
    // place on the form.
    for (size_t i = 1; i < std::size(order); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
}

void TF_RRelatorioEmbarqueRastreabilidade_v2::connectHandlers() {
    using Self = TF_RRelatorioEmbarqueRastreabilidade_v2;
    // Both buttons run B_ImprimeClick, which tells them apart by the sender; the base class's
    // guard sits in front of it.
    B_Visualiza->setOnClick(static_cast<TF_Print_Form5 *>(this), &TF_Print_Form5::B_ImprimeClick);
    zui::connect(b_romaneio, &QToolButton::clicked, this, &Self::b_romaneioClick);
    zui::connect(edRomaneio, &zelta::TNumEdit::exited, this, &Self::edRomaneioExit);
    // The key travels by reference, so a change made by the handler would reach the control. The
    // lambda calls dispatch itself, because this is a callback and not a signal that zui::connect
    // could take.
    edRomaneio->setOnKeyDown([this](int &key, Qt::KeyboardModifiers shift) {
        zui::dispatch(edRomaneio, [&] { edRomaneioKeyDown(edRomaneio, key, shift); });
    });
    // QComboBox emits activated only for a choice by the user, so filling the list or calling
    // setCurrentIndex does not run this handler.
    zui::connect(DBLookupComboBox1, &QComboBox::activated, this, &Self::DBLookupComboBox1Change);
}

bool TF_RRelatorioEmbarqueRastreabilidade_v2::clocksTooFarApart(zelta::DateTime server,
                                                                zelta::DateTime local) {
    return server - 0.125 > local || server + 0.125 < local;
}

// The form must have been created with new, since both ways end in its deletion. After a modal
// call the caller's pointer is dangling, even when only the warning was shown.
void TF_RRelatorioEmbarqueRastreabilidade_v2::ShowReportForm(bool Modal) {
    if (!Modal) {
        // Set before show, so that closing the window deletes the form; no caller waits for it
        // here.
        setAttribute(Qt::WA_DeleteOnClose);
        show();
        return;
    }
    // Freed on every way out, errors of the clock query included.
    std::unique_ptr<TF_RRelatorioEmbarqueRastreabilidade_v2> self(this);
    // The server is asked first and the local clock read right after it, so the time the query
    // takes counts towards the difference.
    const zelta::DateTime server = serverClock();
    const zelta::DateTime local = localClock();
    if (clocksTooFarApart(server, local)) {
        zui::messageDlg(QStringLiteral("Data/hora do servidor é muito diferente do computador "
                                       "local."),
                        zui::MsgDlgType::Warning, zui::MsgDlgButton::OK);
        return;
    }
    showModal();
}

// Virtual like localClock, so a subclass can supply the times that ShowReportForm compares.
zelta::DateTime TF_RRelatorioEmbarqueRastreabilidade_v2::serverClock() {
    return GetDataServidor();
}

zelta::DateTime TF_RRelatorioEmbarqueRastreabilidade_v2::localClock() {
    return zelta::now();
}

void TF_RRelatorioEmbarqueRastreabilidade_v2::FormShow(QObject *Sender) {
    TF_Print_Form5::FormShow(Sender);
    {
        zui::WaitCursor wait;
        // Closing first makes the open run the statement again, so each showing lists the
        // companies as they are now.
        Q_Empresa->close();
        Q_Empresa->open();
        fillCompanyList();
    }
    // Comes after the fill, because selectCompany searches the combo box items. The wait cursor
    // has ended with its block by then.
    selectCompany(GetEmpresaAtual());
    ZovoviDateTimeEdit1->setDate(QDate::currentDate());
}

// Adds one item per record in record order, so item index and row number are equal; selectCompany
// and DBLookupComboBox1Change pass the index straight to moveTo. Sorting or filtering the items
// would select the wrong company. Each item carries the company code as its data.
void TF_RRelatorioEmbarqueRastreabilidade_v2::fillCompanyList() {
    DBLookupComboBox1->clear();
    zdb::Field &name = Q_Empresa->fieldByName(QStringLiteral("razao_social"));
    zdb::Field &code = Q_Empresa->fieldByName(QStringLiteral("codigo_empresa"));
    for (int row = 0; row < Q_Empresa->recordCount(); ++row) {
        DBLookupComboBox1->addItem(name.asStringAt(row), code.valueAt(row));
    }
    // Puts the query on a defined record, so a company is current even when selectCompany then
    // finds no match.
    if (Q_Empresa->recordCount() > 0) {
        Q_Empresa->first();
    }
}

// Moves Q_Empresa to the company and shows it; a company not in the list shows no text and
// leaves Q_Empresa where it is.
void TF_RRelatorioEmbarqueRastreabilidade_v2::selectCompany(const QVariant &code) {
    const int index =
        code.isNull() ? -1 : DBLookupComboBox1->findData(code.toDouble(), Qt::UserRole);
    DBLookupComboBox1->setCurrentIndex(index);
    if (index >= 0) {
        // setCurrentIndex does not emit activated, so the query has to be moved here by hand.
        Q_Empresa->moveTo(index);
    }
}

void TF_RRelatorioEmbarqueRastreabilidade_v2::DBLookupComboBox1Change(QObject *) {
    const int index = DBLookupComboBox1->currentIndex();
    // An index of -1 means no selection, and the upper bound keeps moveTo within the records.
    if (index >= 0 && index < Q_Empresa->recordCount()) {
        Q_Empresa->moveTo(index);
    }
}

// The date enters the statement as a quoted literal with its own quotes doubled: 1'2 becomes
// '1''2', so a quote cannot end the literal early. The company code goes in unquoted and must be
// numeric text.
QString TF_RRelatorioEmbarqueRastreabilidade_v2::loadListStatement(const QString &dateText,
                                                                   const QString &companyText) {
    QString literal = dateText;
    literal.replace(u'\'', QStringLiteral("''"));
    return QStringLiteral("select /*PRG# 351*/ r.sequencial_romaneio \"Romaneio\", TRUNC(r.data) "
                          "\"Data\", re.nome \"Região de Venda\"") +
           QStringLiteral(" from zelta_ven.romaneio r, zelta_fin.regiao_venda re where "
                          "r.sequencial_regiao_venda = re.sequencial_regiao_venda   and "
                          "r.data_saida = ") +
           u'\'' + literal + u'\'' + QStringLiteral("  and r.codigo_empresa = ") + companyText;
}

void TF_RRelatorioEmbarqueRastreabilidade_v2::b_romaneioClick(QObject *) {
    // Whichever field was being edited loses the focus here, before the date text is read for the
    // statement.
    edRomaneio->setFocus();
    // An empty company list leaves the code empty: the database then refuses the statement.
    const QString company =
        Q_Empresa->active() && !Q_Empresa->isEmpty()
            ? Q_Empresa->fieldByName(QStringLiteral("codigo_empresa")).asString()
            : QString();
    const QVariant chosen =
        searchLoadList(loadListStatement(ZovoviDateTimeEdit1->dateText(), company));
    // An invalid and a null answer both mean that nothing was chosen, and the number and region
    // then stay as they were.
    if (chosen.isValid() && !chosen.isNull()) {
        edRomaneio->setValue(chosen.toDouble());
        // Looks the region up at once, without waiting for the user to leave the number field.
        edRomaneioExit(b_romaneio);
    }
}

// Virtual, so a subclass can answer the search without opening the dialog.
QVariant TF_RRelatorioEmbarqueRastreabilidade_v2::searchLoadList(const QString &statement) {
    return F_PesquisaGlobal5->Open(statement, 1, 1, 1, pgWordSearch, QString());
}

void TF_RRelatorioEmbarqueRastreabilidade_v2::edRomaneioExit(QObject *) {
    const double romaneio = edRomaneio->value();
    if (romaneio == 0) {
        return;
    }
    // Joins the load list to its sales region and fetches the region name for the typed number.
    // When nothing is found the label is emptied, so it does not keep the region of another
    // number.
    const QVariant region = GetValorCampo(
        QStringLiteral("zelta_ven.romaneio ro, zelta_fin.regiao_venda rv"),
        QStringLiteral("rv.nome"), QStringLiteral("ro.sequencial_romaneio"),
        QStringLiteral("rv.sequencial_regiao_venda = ro.sequencial_regiao_venda"), romaneio);
    lbRomaneio->setText(region.isNull() ? QString() : region.toString());
}

void TF_RRelatorioEmbarqueRastreabilidade_v2::edRomaneioKeyDown(QObject *, int &Key,
                                                                Qt::KeyboardModifiers) {
    if (Key == Qt::Key_F3) {
        // Clicking the button in code emits clicked, so F3 takes the same path as the mouse,
        // through b_romaneioClick.
        b_romaneio->click();
    }
}

// The base class's handler runs first, then the fields are copied into one parameter set, so
// reports_ needs no access to the controls. Without an open, filled company list the company code
// is 0.
void TF_RRelatorioEmbarqueRastreabilidade_v2::B_ImprimeClick(QObject *Sender) {
    TF_Print_Form5::B_ImprimeClick(Sender);
    r206::PrintParameters p;
    p.codigoEmpresa = Q_Empresa->active() && !Q_Empresa->isEmpty()
                          ? Q_Empresa->fieldByName(QStringLiteral("codigo_empresa")).asFloat()
                          : 0;
    p.sequencialRomaneio = edRomaneio->value();
    p.model = rbOpcaoSIF->isChecked() ? r206::PrintModel::Sif : r206::PrintModel::Conferencia;
    p.rastreabilidade = EdtRastreabilidade->text();
    p.dataEmissao = EdtDataEmissao->dateText();
    p.certificado = EdtCertificado->text();
    bool hasRows = false;
    {
        zui::WaitCursor wait;
        // Must run before Relatorio() is used below. The block ends the wait cursor before a
        // message or preview appears.
        hasRows = reports_.prepare(p);
    }
    if (!hasRows) {
        zui::messageDlg(r206::noDataMessage(), zui::MsgDlgType::Information, zui::MsgDlgButton::OK);
        // The code below relies on this call not returning: it uses the report without looking at
        // hasRows again.
        zui::silentAbort();
    }
    zreport::Report &report = *reports_.Relatorio();
    // Only the print button sends straight to the printer; any other sender gets the preview.
    if (Sender == B_Imprime) {
        report.settings().output.allowFileOutput = true;
        report.setDeviceType(zreport::DeviceType::Printer);
        sendReport(report);
        return;
    }
    Preview(Sender, &report);
}

QWidget *TF_RRelatorioEmbarqueRastreabilidade_v2::previewOwner() {
    return this; // the form owns its preview
}
