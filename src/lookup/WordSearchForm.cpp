// Search panel, WHERE rewrite and ORDER BY rewrite of the word-search lookup dialogs.
#include "lookup/WordSearchForm.h"

#include "lookup/LookupGrid.h"
#include "lookup/PopupMenuKeys.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/FormControls.h"
#include "platform/ui/WaitCursor.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zlookup {

namespace {

// Builds the search panel, runs the caller's statement behind it and turns the panel's choices
// into SQL. openLookup opens the wrapped statement, fills the panel from its columns and then
// blocks in the modal dialog; applySearch and the title click edit the SQL text held by Query and
// reopen it. That text is the shared state: each rewrites its own line, so a sort keeps the last
// search and a search keeps the last sort. buildContents has to run before the rest, which uses
// the widgets it creates.
QRadioButton *radio(QWidget *parent, const char *name, const QString &caption) {
    auto *button = new QRadioButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

} // namespace

WordSearchForm::WordSearchForm(QWidget *owner, const QString &componentName,
                               const QString &pesquisarCaption, const QStringList &operators,
                               const QString &localizarCaption)
    : LookupForm(owner, componentName, pesquisarCaption)
    , operators_(operators)
    , localizarCaption_(localizarCaption) {}

void WordSearchForm::buildContents() {
    // The inherited layout_ and DBGrid1 are used further down, so the base contents come first.
    LookupForm::buildContents();
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panelLayout_ = new QHBoxLayout(Panel1);
    panelLayout_->setContentsMargins(6, 6, 6, 6);
    panelLayout_->setSpacing(6);

    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setMinimumWidth(130);
    ComboBox2 = new QComboBox(Panel1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    // Item order matters: selectOperator picks by position, while the search passes on the item's
    // text.
    ComboBox2->addItems(operators_);
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    Word_Search->setMinimumWidth(120);
    auto *cases = new QVBoxLayout;
    cases->setSpacing(0);
    RadioMaiuscula = radio(Panel1, "RadioMaiuscula", QStringLiteral("&Maiúsculas"));
    RadioMinuscula = radio(Panel1, "RadioMinuscula", QStringLiteral("Mi&núsculas"));
    RadioIdentico = radio(Panel1, "RadioIdentico", QStringLiteral("&Idêntico"));
    // Radio buttons under one parent exclude each other, so one is always checked from here on;
    // this choice matches the fallback in caseMode.
    RadioMaiuscula->setChecked(true);
    cases->addWidget(RadioMaiuscula);
    cases->addWidget(RadioMinuscula);
    cases->addWidget(RadioIdentico);
    panelLayout_->addWidget(ComboBox1);
    panelLayout_->addWidget(ComboBox2);
    panelLayout_->addWidget(Word_Search, 1);
    panelLayout_->addLayout(cases);
    layout_->insertWidget(1, Panel1);

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Localizar1 =
        zui::menuItem(PopupMenu2, "Localizar1", localizarCaption_, QKeySequence(Qt::Key_Return));

    zui::connect(DBGrid1, &LookupGrid::titleClick, this,
                 [this](int column) { DBGrid1TitleClick(column); });
}

QString WordSearchForm::Predicado(const QString &operador, const QString &valor) const {
    return predicate(operador, valor).comparison;
}

CaseMode WordSearchForm::caseMode() const {
    if (RadioMinuscula->isChecked()) {
        return CaseMode::Lower;
    }
    if (RadioIdentico->isChecked()) {
        return CaseMode::Exact;
    }
    return CaseMode::Upper;
}

// Replaces the whole text, so a WHERE or ORDER BY line rewritten by an earlier search or title
// click is gone.
void WordSearchForm::buildQuery(const QString &sql, const QString &orderField) {
    Query->close();
    Query->sql().setLines(wrappedSql(sql, orderField));
}

QVariant WordSearchForm::openLookup(const QString &sql, const QString &orderField, bool wordSearch,
                                    int resultField, int defaultField, bool dropRowid,
                                    int defaultOperator) {
    buildQuery(sql, orderField);
    {
        // The inner block ends the hourglass before the dialog is shown; otherwise it would last
        // until the user closed it.
        zui::WaitCursor hourglass; // a caller's query may take a while
        Query->open();
    }
    Panel1->setVisible(wordSearch);
    Pesquisar1->setEnabled(wordSearch);
    if (wordSearch) {
        // Needs the open query, whose field names become the entries.
        fillColumnList(defaultField, dropRowid);
        selectOperator(defaultOperator);
    }
    setTag(wordSearch ? 1 : 0);

    QVariant result;
    if (showModal() == zui::mrOk) {
        // Read before the close below, while the query still stands on the accepted row. On cancel
        // the result stays a null QVariant.
        result = currentValue(resultField);
    }
    Query->close();
    return result;
}

void WordSearchForm::fillColumnList(int defaultField, bool dropRowid) {
    ComboBox1->clear();
    ComboBox1->addItems(Query->fieldNames());
    // Counts from 1: with three columns, 2 selects index 1, while 0 or 4 selects nothing.
    ComboBox1->setCurrentIndex(
        defaultField >= 1 && defaultField <= ComboBox1->count() ? defaultField - 1 : -1);
    if (dropRowid) {
        for (int i = 0; i < ComboBox1->count(); ++i) {
            if (ComboBox1->itemText(i).toUpper() == QLatin1String("ROWID")) {
                // With ROWID, NOME, CIDADE and default 2, NOME is selected at index 1; removing
                // index 0 moves it to index 0, still selected. If ROWID itself was selected, Qt
                // would move the selection to a neighbour, hence the reset to -1.
                const bool wasSelected = ComboBox1->currentIndex() == i;
                ComboBox1->removeItem(i);
                if (wasSelected) {
                    ComboBox1->setCurrentIndex(-1);
                }
                break;
            }
        }
    }
}

void WordSearchForm::selectOperator(int defaultOperator) {
    ComboBox2->setCurrentIndex(
        defaultOperator >= 1 && defaultOperator <= ComboBox2->count() ? defaultOperator - 1 : -1);
}

void WordSearchForm::applySearch() {
    zui::WaitCursor hourglass;
    setSearchLine();
    Query->open();
}

void WordSearchForm::setSearchLine() {
    const SearchClause clause = searchClause(ComboBox1->currentText(), ComboBox2->currentText(),
                                             Word_Search->text(), caseMode());
    // The text goes in before the parameter is looked up by name, so the value is bound to the
    // statement about to be opened.
    Query->sql().setLines(withWhereLine(Query->sql().lines(), clause.line));
    Query->paramByName(kSearchParam.toString()).setAsString(clause.parameter);
}

void WordSearchForm::DBGrid1TitleClick(int column) {
    zui::WaitCursor hourglass;
    // Taken before the SQL changes, while the fields still describe the result on screen.
    const QString fieldName = Query->field(column).fieldName();
    Query->sql().setLines(withOrderBy(Query->sql().lines(), fieldName));
    Query->open();
}

} // namespace zlookup
