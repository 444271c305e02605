// TF_PesquisaGlobal5Report: the lookup dialog that returns a list. The caller fills
// parametrosPesquisa and calls Open; the dialog offers the search panel of the current lookup,
// an optional filter on an active/inactive situation column (inactive rows drawn in red) and,
// when asked for, a check-box column on the caller's SEL column with which the user picks
// several rows. Ticks are edits of the fetched rows only: every search rebuilds the query and
// starts again from the SEL values the caller's SQL returns. The parameters go back to their
// reset values after every use.
#pragma once

#include "lookup/PgStyle.h"
#include "lookup/SelectionGrid.h"
#include "lookup/WordSearchForm.h"

#include <QVariant>

#include <memory>

class QCheckBox;

struct TParametrosPesquisa {
    QString Sql;
    QVariant ResultField = 1;
    // Counted in the column list after SEL and the situation column are removed.
    QVariant DefaultField = 2;
    QVariant DefaultOperator = 3; // "Contendo"
    QString nomeCampoAtivo;       // upper case; empty for none
    pgStyle Style = pgWordSearch; // kept for the caller; the panel is always offered
    bool utilizaMultiplasSelecao = false;
};

class TF_PesquisaGlobal5Report final : public zlookup::WordSearchForm {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget *owner);

    TParametrosPesquisa parametrosPesquisa;

    // Runs the dialog on parametrosPesquisa. The list (the caller's to keep) holds the accepted
    // row's value, or with multi-selection the ticked rows' values in the query's order (the
    // only row when there is one, ticked or not). No list when the user cancelled or the
    // dialog could not be built: a failing SQL, or more columns than the grid takes.
    std::unique_ptr<QStringList> Open();

    // Rebuilds the query from parametrosPesquisa.Sql, unfiltered, and opens it.
    void MontaConsulta();
    void InicializaParametros();

    // Handlers, run through the application object's dispatch point.
    void FormCreate(QObject *Sender);
    void FormShow(QObject *Sender);
    void FormCloseQuery(QObject *Sender, bool &CanClose);
    void B_LocalizaClick(QObject *Sender);
    void chkAtivosClick(QObject *Sender);
    void chkInativosClick(QObject *Sender);
    void cxGrid1DBTableView1DblClick(QObject *Sender);
    void cxGrid1DBTableView1CustomDrawCell(QObject *Sender, zlookup::CellCanvas &canvas,
                                           const zlookup::CellViewInfo &viewInfo, bool &done);
    void b_SelecionarTodosClick(QObject *Sender);
    void b_DesmarcarTodosClick(QObject *Sender);
    void b_InverterSelecaoClick(QObject *Sender);
    void Word_SearchChange(QObject *Sender);
    void Word_SearchKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void Pesquisar1Click(QObject *Sender);
    void Localizar1Click(QObject *Sender);

    void done(int result) override;

    // Components, by their component names.
    QToolButton *B_Localiza = nullptr;
    zlookup::SelectionGrid *cxGrid1 = nullptr;
    QFrame *pnlAtivo = nullptr;
    QCheckBox *chkAtivos = nullptr;
    QCheckBox *chkInativos = nullptr;
    QFrame *pnlMultiplasSelecao = nullptr;
    QToolButton *b_SelecionarTodos = nullptr;
    QToolButton *b_DesmarcarTodos = nullptr;
    QToolButton *b_InverterSelecao = nullptr;

protected:
    void buildContents() override;
    void doCreate() override;
    void showEvent(QShowEvent *event) override;

private:
    enum class Marking { All, None, Invert };
    void mark(Marking how);
    bool situationShown() const;
    void fillResult(QStringList &list);

    bool firstSearch_ = false; // the show step's search, which never accepts
};

// The one instance, created at load and freed by LibExit.
extern TF_PesquisaGlobal5Report *F_PesquisaGlobal5Report;
