// The root of the parameter and consultation form family.
#include "forms/TF_Global_Form5.h"

#include "forms/ToolBarButton.h"
#include "platform/ui/FormControls.h"

// Builds the frame that derived forms fill: font, white text colour, fixed-size window, then the
// tool bar. The panel makes the strip, the bar and the bevel itself, and the members only point at
// its parts. The separator is added here, before a derived constructor can add buttons, so it
// stays first on the bar.
TF_Global_Form5::TF_Global_Form5(QWidget *owner, const QString &componentName)
    : zui::Form(owner, componentName, QStringLiteral("<Inserir um Título>")) {
    setFont(zui::formFont());
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, Qt::white);
    setPalette(colours);
    setClientSize(398, 210);
    // Single fixed border: not sizeable, no maximise box.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(false);
    setCentredOnScreen(true);

    Panel_ToolBar = new zelta::ToolBarPanel(this);
    Panel_TopToolBar = Panel_ToolBar->topStrip();
    ToolBar1 = Panel_ToolBar->toolBar();
    Bevel_Panel = Panel_ToolBar->bevel();
    Panel_Separator_1 = new QFrame(ToolBar1);
    Panel_Separator_1->setObjectName(QStringLiteral("Panel_Separator_1"));
    Panel_Separator_1->setFixedSize(1, 26);
    ToolBar1->addControl(Panel_Separator_1);
}
