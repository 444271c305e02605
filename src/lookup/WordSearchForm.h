// The lookup dialogs with a search panel on one column (the current dialog and its
// predecessor): the panel with the column list, the operator list, the search box and the case
// buttons; the SQL wrapped around the caller's statement with its WHERE and ORDER BY marker
// lines; the search that rewrites the WHERE line with the bound search value; the title click
// that rewrites the ORDER BY line. Each dialog adds its own Open, search button and key rules.
#pragma once

#include "lookup/LookupForm.h"
#include "lookup/LookupSql.h"

class QComboBox;
class QHBoxLayout;
class QLineEdit;
class QRadioButton;

namespace zlookup {

class WordSearchForm : public LookupForm {
    Q_OBJECT
public:
    // The comparison part of the WHERE line for an operator item and a value; the value itself
    // goes to the bound parameter when the search runs.
    QString Predicado(const QString &operador, const QString &valor) const;

    void DBGrid1TitleClick(int column);

    // Components, by their component names.
    QFrame *Panel1 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QComboBox *ComboBox2 = nullptr;
    QLineEdit *Word_Search = nullptr;
    QRadioButton *RadioMaiuscula = nullptr;
    QRadioButton *RadioMinuscula = nullptr;
    QRadioButton *RadioIdentico = nullptr;
    QMenu *PopupMenu2 = nullptr;
    QAction *Localizar1 = nullptr;

protected:
    WordSearchForm(QWidget *owner, const QString &componentName, const QString &pesquisarCaption,
                   const QStringList &operators, const QString &localizarCaption);

    void buildContents() override;

    // Closes the query and puts the caller's statement inside the dialog's SQL.
    void buildQuery(const QString &sql, const QString &orderField);
    // What every Open does: runs the caller's statement inside the dialog's SQL with the
    // hourglass, shows the search panel for a word search with its column (fillColumnList) and
    // operator chosen, shows the dialog and closes the query; the value of `resultField` in the
    // accepted row, else null.
    QVariant openLookup(const QString &sql, const QString &orderField, bool wordSearch,
                        int resultField, int defaultField, bool dropRowid, int defaultOperator);
    // Fills the column list from the open query and selects entry `defaultField` (from 1, in
    // the full list); with `dropRowid` then removes a ROWID entry, keeping the selection on the
    // column chosen before (none when it was ROWID or out of the list).
    void fillColumnList(int defaultField, bool dropRowid);
    // Selects operator `defaultOperator` (from 1); none when out of the list.
    void selectOperator(int defaultOperator);
    // Replaces the WHERE line by the one the panel describes and reopens the query, with the
    // hourglass until it is open. A failure leaves the query closed with that line in its SQL.
    void applySearch();
    // The WHERE line and the bound value of applySearch, without opening the query.
    void setSearchLine();

    QHBoxLayout *panelLayout_ = nullptr;

private:
    CaseMode caseMode() const;

    QStringList operators_;
    QString localizarCaption_;
};

} // namespace zlookup
