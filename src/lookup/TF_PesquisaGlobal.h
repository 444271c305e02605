// TF_PesquisaGlobal: the first-generation lookup dialog, whose query the caller prepares
// itself. The caller writes a complete SELECT into Query, sets ResultField and WordSearch, and
// calls Open. With WordSearch the statement carries the bound parameter :WordSearch, which the
// search panel fills with a LIKE pattern of the typed text; a title click toggles the order by
// that column (SortGridByColumn). On accepting, every column of the row is kept in Results.
#pragma once

#include "lookup/LookupForm.h"

#include <QVariantList>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zlookup {
class LookupGrid;
}

class TF_PesquisaGlobal : public zlookup::LookupForm {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget *owner);

    // Shows the dialog modally; the value of column ResultField (from 1) of the accepted row,
    // or null when the user cancelled.
    QVariant Open();
    // Column `index` (from 1) of the last accepted row. Throws std::out_of_range outside.
    QVariant GetResults(int index) const;

    // Set by the caller before Open.
    int ResultField = 1;
    bool WordSearch = false;
    // Every column of the last accepted row, in order; kept when the user cancels.
    QVariantList Results;

    // Handlers, run through the application object's dispatch point.
    void FormShow(QObject *Sender);
    void B_PesquisaClick(QObject *Sender);
    void DBGrid1TitleClick(int column);
    void Pesquisar1Click(QObject *Sender);
    void Pesquisar2Click(QObject *Sender);

    // Components, by their component names.
    QFrame *Panel1 = nullptr;
    QLabel *Label1 = nullptr;
    QRadioButton *RadioButton1 = nullptr;
    QRadioButton *RadioButton2 = nullptr;
    QRadioButton *RadioButton3 = nullptr;
    QLineEdit *Word_Search = nullptr;
    QPushButton *B_Pesquisa = nullptr;
    QMenu *PopupMenu2 = nullptr;
    QAction *Pesquisar2 = nullptr;

protected:
    void buildContents() override;
    void showEvent(QShowEvent *event) override;

private:
    void setWordSearchParam();
};

// Re-sorts the grid's query by `column`, ascending, or descending when it was ascending on that
// column already; the filter and the parameters stay. When the new statement fails, tells the
// user "Erro no filtro!", puts the old statement back and ends the command quietly.
void SortGridByColumn(zlookup::LookupGrid *grid, int column);

// The one instance, created at load and freed by LibExit.
extern TF_PesquisaGlobal *F_PesquisaGlobal;
