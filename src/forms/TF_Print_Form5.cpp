// The report-parameter form base class.
#include "forms/TF_Print_Form5.h"

#include "forms/EnterNavigation.h"
#include "forms/FocusRemoval.h"
#include "forms/TF_Preview.h"
#include "forms/ToolBarGlyphs.h"
#include "platform/i18n/Translator.h"
#include "platform/report/OutputJob.h"
#include "platform/report/Report.h"
#include "platform/reportui/WidgetDevices.h"
#include "platform/ui/Application.h"
#include "platform/ui/FormControls.h"
#include "platform/ui/KeyPreview.h"
#include "platform/ui/SilentAbort.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QShowEvent>

namespace {

// Runs a derived form's view and print handlers behind a guard and carries its report to an output
// device. The derived form binds its handlers first; doCreate() then registers the translations,
// and FormCreate puts the guard in front of those handlers. A click takes the focus from the
// edited field, checks BotaoClicado and runs the saved handler. That handler can call Preview or
// sendReport, which for the screen opens a TF_Preview and waits until it closes.
const QString kDispatcherLink = QStringLiteral("DataModule_Library.siLangDispatcher_Main");

// The Portuguese text does double duty: it is the first translation and the value the property
// must still have for the entry to be used.
struct TranslatedText {
    const char *component; // empty for the form
    const char *property;
    const char16_t *portuguese, *spanish, *english;
};

// B_Exportar has no entry: it is never translated.
const TranslatedText kTexts[] = {
    {"", "windowTitle", u"Relatorio", u"Reporte", u"Report"},
    {"B_Visualiza", "text", u"&Visualiza", u"&Ver", u"&View"},
    {"B_Imprime", "text", u"&Imprime", u"&Imprime", u"&Print"},
    {"B_Envia", "text", u"&Envia", u"&Envia", u"&Send"},
    {"B_Sair", "text", u"&Sair", u"&Salir", u"E&xit"},
    {"B_Visualiza", "toolTip", u"Exibir o relatório em vídeo", u"Vea el informe en video",
     u"View the report on video"},
    {"B_Imprime", "toolTip", u"Imprimir o relatório", u"Imprimir el informe", u"Print the report"},
    {"B_Envia", "toolTip", u"Enviar E-mail", u"Enviar correo", u"Send E-mail"},
    {"B_Sair", "toolTip", u"Fechar a janela", u"Cierre la ventana", u"Close the window"},
};

} // namespace

TF_Print_Form5::TF_Print_Form5(QWidget *owner, const QString &componentName)
    : zui::Form(owner, componentName, QStringLiteral("Relatorio"))
    , zelta::PrintFormExports(this) {
    setFont(zui::formFont());
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
    setClientSize(481, 199);
    setCentredOnScreen(true);
    // Single fixed border, system menu only. The customised hints keep Qt from adding its
    // default buttons; equal minimum and maximum sizes are what window managers read as "not
    // sizeable".
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint |
                   Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(false);

    Panel_ToolBar = new zelta::ToolBarPanel(this);
    Panel_TopToolBar = Panel_ToolBar->topStrip();
    ToolBar1 = Panel_ToolBar->toolBar();
    Bevel_Panel = Panel_ToolBar->bevel();

    using zelta::ToolBarButton;
    using zelta::ToolBarGlyph;
    using zelta::toolBarGlyph;
    B_Visualiza = new ToolBarButton(
        ToolBar1, QStringLiteral("B_Visualiza"), QStringLiteral("&Visualiza"),
        QStringLiteral("Exibir o relatório em vídeo"), toolBarGlyph(ToolBarGlyph::View));
    B_Imprime = new ToolBarButton(ToolBar1, QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                                  QStringLiteral("Imprimir o relatório"),
                                  toolBarGlyph(ToolBarGlyph::Print));
    B_Exportar =
        new ToolBarButton(ToolBar1, QStringLiteral("B_Exportar"), QStringLiteral("E&xportar"),
                          QStringLiteral("Exportar"), toolBarGlyph(ToolBarGlyph::Export));
    B_Envia = new ToolBarButton(ToolBar1, QStringLiteral("B_Envia"), QStringLiteral("&Envia"),
                                QStringLiteral("Enviar E-mail"), toolBarGlyph(ToolBarGlyph::Send));
    B_Sair = new ToolBarButton(ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                               QStringLiteral("Fechar a janela"), toolBarGlyph(ToolBarGlyph::Exit));
    for (ToolBarButton *button : {B_Visualiza, B_Imprime, B_Exportar, B_Envia, B_Sair}) {
        ToolBar1->addControl(button);
    }
    B_Exportar->setVisible(false);
    B_Envia->setVisible(false);
    ToolButton1 = ToolBar1->addDivider(QStringLiteral("ToolButton1"));
    // These defaults do nothing. They stand until a derived form binds its own, and FormCreate
    // saves whichever are bound by then.
    B_Visualiza->setOnClick(this, &TF_Print_Form5::B_VisualizaClick);
    B_Imprime->setOnClick(this, &TF_Print_Form5::B_ImprimeClick);
    // Closing is not wrapped by FormCreate, so it works without taking the focus from a field or
    // checking BotaoClicado.
    B_Sair->setOnClick(this, &TF_Print_Form5::B_SairClick);

    printer_ = new QPrinter();
    PrintDialog1 = new QPrintDialog(printer_, this);
    PrintDialog1->setObjectName(QStringLiteral("PrintDialog1"));
    PrintDialog1->setOptions(QAbstractPrintDialog::PrintPageRange);

    siLang_F_Print_Form5 = new zi18n::Translator(
        this, QStringLiteral("siLang_F_Print_Form5"),
        {QStringLiteral("Portuguese"), QStringLiteral("Spanish"), QStringLiteral("English")});

    // The key is passed by reference, so enterNavigation receives the key event's own character
    // and not a copy.
    new zui::KeyPreview(this, [this](QChar &key) { FormKeyPress(this, key); });
}

TF_Print_Form5::~TF_Print_Form5() {
    // The dialog points at the printer and so goes first; the printer has no parent that would
    // free it.
    delete PrintDialog1;
    delete printer_;
}

// Must run after the derived form has set its captions and bound its handlers, since both steps
// read what they find at that moment.
void TF_Print_Form5::doCreate() {
    createTranslator();
    FormCreate(this);
}

void TF_Print_Form5::createTranslator() {
    // A text the derived layout changed is the derived form's own: the base table leaves it be.
    for (const TranslatedText &t : kTexts) {
        const QString name = QLatin1String(t.component);
        QObject *target = name.isEmpty() ? this : findChild<QObject *>(name);
        const QString portuguese = QString::fromUtf16(t.portuguese);
        // A control the form lacks is skipped as well. If a derived form captions B_Imprime
        // "&Gera", its text entry is left out, while its hint entry still applies if the hint is
        // unchanged.
        if (target == nullptr || target->property(t.property).toString() != portuguese) {
            continue;
        }
        siLang_F_Print_Form5->addText(
            name, t.property,
            {portuguese, QString::fromUtf16(t.spanish), QString::fromUtf16(t.english)});
    }
    siLang_F_Print_Form5->setCarriesMessageDlgTexts(true);
    siLang_F_Print_Form5->setDispatcherName(kDispatcherLink);
}

void TF_Print_Form5::showEvent(QShowEvent *event) {
    zui::Form::showEvent(event);
    // Only shows asked for by the program count; restoring a minimised window does not run
    // FormShow again.
    if (!event->spontaneous()) {
        FormShow(this);
    }
}

void TF_Print_Form5::FormCreate(QObject *) {
    zui::Application::processMessages();
    // Saves the bound handlers before the guarded ones replace them. This may happen only once: a
    // second run would save the guard as its own handler, and each click would then abort on
    // BotaoClicado. A handler bound to a button later replaces the guard.
    EventoVisualizaFilho = B_Visualiza->onClick();
    EventoImprimeFilho = B_Imprime->onClick();
    B_Visualiza->setOnClick(this, &TF_Print_Form5::VisualizaProtegido);
    B_Imprime->setOnClick(this, &TF_Print_Form5::ImprimeProtegido);
    BotaoClicado = false;
}

void TF_Print_Form5::FormShow(QObject *) {}

void TF_Print_Form5::B_VisualizaClick(QObject *) {}

void TF_Print_Form5::B_ImprimeClick(QObject *) {}

void TF_Print_Form5::B_SairClick(QObject *) {
    close();
}

void TF_Print_Form5::ToolButton6Click(QObject *) {
    close();
}

void TF_Print_Form5::B_ConfiguraClick(QObject *) {
    PrintDialog1->exec(); // the choice is not used here
}

void TF_Print_Form5::FormKeyPress(QObject *, QChar &Key) {
    zelta::enterNavigation(*this, Key);
}

// The preview belongs to the application's window, not to this form. Without an application object
// it has no owner.
QWidget *TF_Print_Form5::previewOwner() {
    zui::Application *app = zui::Application::instance();
    return app != nullptr ? app->window() : nullptr;
}

void TF_Print_Form5::Preview(QObject *, zreport::Report *Report) {
    // The device is chosen before the job is made, so that the report goes to the screen function
    // set in sendReport. The report must not be null.
    Report->setDeviceType(zreport::DeviceType::Screen);
    sendReport(*Report);
}

bool TF_Print_Form5::sendReport(zreport::Report &Report) {
    zreport::OutputJob job(Report);
    zreport::WidgetDevices::install(job, this);
    // Runs inside job.run(), so the report and the job outlive the preview. It returns true once
    // the window closes, whatever the user did there.
    job.setScreen([this](zreport::OutputJob &shown) {
        // A guarded pointer, because the window may be destroyed while its modal loop runs;
        // Release then finds null and does nothing. Otherwise the window is released on return and
        // also when Execute() throws.
        const QPointer<TF_Preview> window = new TF_Preview(previewOwner());
        F_Preview = window;
        struct Release {
            const QPointer<TF_Preview> &window;
            ~Release() {
                if (!window.isNull()) {
                    window->release();
                }
            }
        } release{window};
        window->Execute(&shown.report());
        return true;
    });
    return job.run();
}

void TF_Print_Form5::VisualizaProtegido(QObject *Sender) {
    runGuarded(Sender, EventoVisualizaFilho);
}

void TF_Print_Form5::ImprimeProtegido(QObject *Sender) {
    runGuarded(Sender, EventoImprimeFilho);
}

// The focus is removed first, so that the field being edited runs its exit handling before the
// report reads its value.
void TF_Print_Form5::runGuarded(QObject *Sender,
                                const zelta::ToolBarButton::ClickHandler &handler) {
    if (!zelta::removeFocus(*this)) {
        zui::silentAbort(); // the field's exit handler raised: the click ends here
    }
    // One flag serves both buttons: while a report is being viewed, a click on print that arrives
    // through the event loop is dropped, and so is a second click on view.
    if (BotaoClicado) {
        zui::silentAbort();
    }
    BotaoClicado = true;
    // Made only after the check above, so a refused click cannot clear the flag of the one still
    // running. It resets the flag also when the handler throws, or the buttons would stay dead.
    struct Reset {
        bool &flag;
        ~Reset() { flag = false; }
    } reset{BotaoClicado};
    if (handler) {
        const zelta::ToolBarButton::ClickHandler saved = handler; // survives a rebinding
        saved(Sender);
    }
}
