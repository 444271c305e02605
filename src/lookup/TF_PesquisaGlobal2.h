// TF_PesquisaGlobal2: the predecessor of the current lookup dialog, with the same search panel
// and the search button inside it. It differs from TF_PesquisaGlobal5 in that its operator list
// starts with "Contendo", a ROWID column stays in the grid and in the column list, a search
// never accepts a row by itself, there is no order column, and Enter anywhere in the panel
// searches. One instance lives for the library's life.
#pragma once

#include "lookup/PgStyle.h"
#include "lookup/WordSearchForm.h"

class QPushButton;

class TF_PesquisaGlobal2 : public zlookup::WordSearchForm {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget *owner);

    // Runs the dialog modally on `sql` and returns the value of column `resultField` (from 1)
    // of the accepted row, or null when the user cancelled.
    QVariant Open(const QString &sql, int resultField, int defaultField, int defaultOperator,
                  pgStyle style);

    // Handlers, run through the application object's dispatch point.
    void FormShow(QObject *Sender);
    void B_PesquisaClick(QObject *Sender);
    void DBGrid1KeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void Pesquisar1Click(QObject *Sender);
    void Localizar1Click(QObject *Sender);

    // Components, by their component names.
    QPushButton *B_Pesquisa = nullptr;

protected:
    void buildContents() override;
    void showEvent(QShowEvent *event) override;
};

// The one instance, created at load and freed by LibExit.
extern TF_PesquisaGlobal2 *F_PesquisaGlobal2;
