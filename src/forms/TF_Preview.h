// The report preview window: shows a report generated to the screen, with page navigation
// (buttons, the page-number box and the keyboard), a zoom list, printing, closing and a status
// line fed by the viewer. A caller creates it, hands `Execute` a report whose device is the
// screen, and releases it after it closes. The pages are generated once per showing, when the
// page box first takes the focus, and show as they arrive.
#pragma once

#include "platform/ui/Form.h"

#include <QPointer>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QToolButton;

namespace zreport {
class Report;
class Viewer;
} // namespace zreport

namespace zelta {
class TNumEdit;
}

class TF_Preview : public zui::Form {
    Q_OBJECT
public:
    explicit TF_Preview(QWidget *owner);

    // Shows `report` modally; returns when the window closes. The report outlives the window.
    void Execute(zreport::Report *report);

    bool executed() const { return Executed; }

    // Handlers, run through the application object's dispatch point.
    void FormShow(QObject *Sender);
    void NumEdit1Enter(QObject *Sender);
    void NumEdit1Exit(QObject *Sender);
    void NumEdit1KeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void SpeedButton3Click(QObject *Sender);
    void SpeedButton4Click(QObject *Sender);
    void SpeedButton5Click(QObject *Sender);
    void SpeedButton6Click(QObject *Sender);
    void ppViewer1PageChange(QObject *Sender);
    void ppViewer1StatusChange(QObject *Sender);
    void ZovoviComboBox1Change(QObject *Sender);
    void B_ImprimeClick(QObject *Sender);
    void Imprime1Click(QObject *Sender);
    void B_SairClick(QObject *Sender);
    void Sair1Click(QObject *Sender);
    void Irparapgina1Click(QObject *Sender);
    void Zoom1Click(QObject *Sender);

    // Components, by their component names.
    QFrame *ToolBar1;
    QToolButton *B_Sair;
    QToolButton *B_Imprime;
    QFrame *ToolButton7;
    QFrame *Panel4;
    QFrame *Panel2;
    QLabel *Label2;
    QToolButton *SpeedButton3;
    QToolButton *SpeedButton4;
    zelta::TNumEdit *NumEdit1;
    QToolButton *SpeedButton5;
    QToolButton *SpeedButton6;
    QFrame *Panel3;
    QLabel *Label3;
    QComboBox *ZovoviComboBox1;
    zreport::Viewer *ppViewer1;
    QFrame *Panel1;
    QLabel *L_Status;
    QMenu *PopupMenu1;
    QAction *Imprime1;
    QAction *N1;
    QAction *Irparapgina1;
    QAction *Zoom1;
    QAction *N3;
    QAction *Sair1;

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void createToolBar();
    void createPaging(QWidget *parent);
    void createZoom(QWidget *parent);
    void createPopupMenu();
    void connectHandlers();

    bool Executed = false; // the report was generated into the viewer since the last showing
};

// The preview window while one lives.
extern QPointer<TF_Preview> F_Preview;
