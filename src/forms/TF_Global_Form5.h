// TF_Global_Form5: the root of the parameter and consultation form family. It holds the layout
// only: the white tool-bar strip across the top with the 1-pixel separator panel that starts
// the tool bar. Derived forms add their buttons to ToolBar1 and their controls below the strip.
#pragma once

#include "forms/ToolBarPanel.h"
#include "platform/ui/Form.h"

class TF_Global_Form5 : public zui::Form {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget *owner,
                             const QString &componentName = QStringLiteral("F_Global_Form5"));

    // Components, by their component names.
    zelta::ToolBarPanel *Panel_ToolBar;
    QFrame *Panel_TopToolBar;
    zelta::ToolBar *ToolBar1;
    QFrame *Bevel_Panel;
    QFrame *Panel_Separator_1;

    // Sizes the form so that its client area is w x h.
    void setClientSize(int w, int h) { resize(w, h); }
    // Makes `control` fill the form under the tool bar.
    void setClientControl(QWidget *control) { Panel_ToolBar->setClientControl(control); }
};
