// The single-form base class.
#include "forms/TF_Single_Form5.h"

#include "forms/EnterNavigation.h"
#include "forms/ToolBarGlyphs.h"
#include "forms/WindowShortcuts.h"
#include "frame/SharedRoutines.h"
#include "platform/ui/Application.h"
#include "platform/ui/KeyPreview.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QShowEvent>

// Gives a form its exit paths and runs its life-cycle handlers. The constructor only builds and
// binds; doCreate, showEvent and doDestroy later call the virtual FormCreate, FormShow and
// FormDestroy, when a derived form's overrides can be reached. Esc triggers Sair1, which clicks
// B_Sair, whose handler closes the form, so rebinding B_Sair changes both ways out. formDestroyed_
// keeps the destructor from repeating FormDestroy after a release.
TF_Single_Form5::TF_Single_Form5(QWidget *owner, const QString &componentName)
    : TF_Global_Form5(owner, componentName) {
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
    // Sizeable, with system menu and minimise.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    B_Sair = new zelta::ToolBarButton(ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                                      QStringLiteral("Fechar a tela"),
                                      zelta::toolBarGlyph(zelta::ToolBarGlyph::Exit));
    ToolBar1->addControl(B_Sair);
    B_Sair->setOnClick(this, &TF_Single_Form5::B_SairClick);

    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    Sair1 = new QAction(QStringLiteral("&Sair"), this);
    Sair1->setObjectName(QStringLiteral("Sair1"));
    Sair1->setShortcut(QKeySequence(Qt::Key_Escape));
    PopupMenu3->addAction(Sair1);
    addAction(Sair1);
    zui::connect(Sair1, &QAction::triggered, this, &TF_Single_Form5::Sair1Click);
    // Esc works ahead of whatever control has the focus.
    new zelta::WindowShortcuts(this, {Sair1});

    new zui::KeyPreview(this, [this](QChar &key) { FormKeyPress(this, key); });
}

TF_Single_Form5::~TF_Single_Form5() {
    // Deleted without being released: only this class's step can still run.
    if (!formDestroyed_) {
        formDestroyed_ = true;
        TF_Single_Form5::FormDestroy(this);
    }
}

void TF_Single_Form5::doCreate() {
    FormCreate(this);
}

void TF_Single_Form5::doDestroy() {
    // Set before the handler runs, so the destructor skips its own call even if an override
    // raises.
    formDestroyed_ = true;
    FormDestroy(this);
}

void TF_Single_Form5::showEvent(QShowEvent *event) {
    TF_Global_Form5::showEvent(event);
    // Spontaneous show events come from the window system, as when a minimised window is restored;
    // FormShow answers only those the program causes.
    if (!event->spontaneous()) {
        FormShow(this);
    }
}

void TF_Single_Form5::contextMenuEvent(QContextMenuEvent *event) {
    PopupMenu3->popup(event->globalPos());
}

void TF_Single_Form5::FormCreate(QObject *) {
    // Events already waiting are handled before the flag is set, so code they run still sees its
    // earlier value.
    zui::Application::processMessages();
    vFormularioCriado = true;
}

void TF_Single_Form5::FormShow(QObject *) {
    vNomeFormularioAtivo = objectName();
}

void TF_Single_Form5::FormDestroy(QObject *) {
    vNomeFormularioAtivo.clear();
}

void TF_Single_Form5::B_SairClick(QObject *) {
    close();
}

void TF_Single_Form5::Sair1Click(QObject *) {
    // click() does nothing on a disabled button, so disabling B_Sair also stops Esc and the menu
    // item.
    B_Sair->click();
}

void TF_Single_Form5::FormKeyPress(QObject *, QChar &Key) {
    zelta::enterNavigation(*this, Key);
}
