// TF_PesquisaGlobal5: the lookup dialog the R206 load-list search uses. It runs a caller's
// SELECT, lets the user search on one column and re-sort by a title, and returns one column of
// the row the user accepts. A search that finds exactly one row accepts it at once. A ROWID
// column of the caller's query is carried in the rows but neither shown nor offered for search.
// One instance lives for the library's life; the search text, the case mode and the search
// button's enabled state carry over from one use to the next.
#pragma once

#include "lookup/PgStyle.h"
#include "lookup/WordSearchForm.h"

class TF_PesquisaGlobal5 : public zlookup::WordSearchForm {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget *owner);

    // Runs the dialog modally on `sql` (a SELECT without a trailing semicolon) and returns the
    // value of column `resultField` (from 1) of the accepted row, or null when the user
    // cancelled. `defaultField` and `defaultOperator` (from 1) choose the column and operator
    // the search starts on; `orderField` names a result column to order by, or is empty.
    // A failing `sql` raises its database error before the dialog shows.
    QVariant Open(const QString &sql, int resultField, int defaultField, int defaultOperator,
                  pgStyle style, const QString &orderField);

    // Handlers, run through the application object's dispatch point.
    void FormShow(QObject *Sender);
    void B_LocalizaClick(QObject *Sender);
    void Word_SearchChange(QObject *Sender);
    void Word_SearchKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void QueryAfterOpen(zdb::Query &DataSet);
    void Pesquisar1Click(QObject *Sender);
    void Localizar1Click(QObject *Sender);

    // Components, by their component names.
    QToolButton *B_Localiza = nullptr;

protected:
    void buildContents() override;
    void showEvent(QShowEvent *event) override;
};

// The one instance, created at load and freed by LibExit.
extern TF_PesquisaGlobal5 *F_PesquisaGlobal5;
