// The current single-value lookup dialog.
#include "lookup/TF_PesquisaGlobal5.h"

#include "lookup/KeyDownHandler.h"
#include "lookup/LookupGrid.h"
#include "lookup/PopupMenuKeys.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/SilentAbort.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

// Searches a caller's SELECT and lets the row count decide what follows. The tool button, Enter in
// the search box and the menu items all lead to B_LocalizaClick, which accepts a lone row and
// otherwise keeps the dialog open. Open passes the statement to the inherited openLookup, and when
// Query opens, QueryAfterOpen sets the grid's hidden columns again. Showing the form only places
// the focus.
TF_PesquisaGlobal5 *F_PesquisaGlobal5 = nullptr;

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget *owner)
    : WordSearchForm(owner, QStringLiteral("F_PesquisaGlobal5"), QStringLiteral("&Localizar"),
                     zlookup::operatorItems(), QStringLiteral("Localizar")) {
    resize(540, 438);
}

void TF_PesquisaGlobal5::buildContents() {
    WordSearchForm::buildContents();
    B_Localiza = toolBarButton("B_Localiza", 138, QStringLiteral("&Localizar"), QString(),
                               zlookup::LookupGlyph::Search);
    // Word_SearchChange runs only when the text changes, so the state that fits the empty box is
    // set here.
    B_Localiza->setEnabled(false);

    // Word_SearchKeyDown sees a key after the menus do: filters installed later run first.
    new zlookup::KeyDownHandler(Word_Search, [this](int &Key, Qt::KeyboardModifiers Shift) {
        Word_SearchKeyDown(Word_Search, Key, Shift);
    });
    keys_->setPopupMenu(this, PopupMenu1);
    keys_->setPopupMenu(DBGrid1, PopupMenu1);
    keys_->setPopupMenu(Word_Search, PopupMenu2);
    keys_->watchChildren();

    Query->setAfterOpen([this](zdb::Query &q) { QueryAfterOpen(q); });
    zui::connect(B_Localiza, &QToolButton::clicked, this, &TF_PesquisaGlobal5::B_LocalizaClick);
    zui::connect(Word_Search, &QLineEdit::textChanged, this,
                 [this](const QString &) { Word_SearchChange(Word_Search); });
    zui::connect(Pesquisar1, &QAction::triggered, this, &TF_PesquisaGlobal5::Pesquisar1Click);
    zui::connect(Localizar1, &QAction::triggered, this, &TF_PesquisaGlobal5::Localizar1Click);
}

QVariant TF_PesquisaGlobal5::Open(const QString &sql, int resultField, int defaultField,
                                  int defaultOperator, pgStyle style, const QString &orderField) {
    ensureContents();
    const bool wordSearch = style == pgWordSearch;
    // B_Localiza is null until buildContents has run, so this has to follow ensureContents.
    B_Localiza->setVisible(wordSearch);
    return openLookup(sql, orderField, wordSearch, resultField, defaultField, true,
                      defaultOperator);
}

void TF_PesquisaGlobal5::showEvent(QShowEvent *event) {
    WordSearchForm::showEvent(event);
    zui::dispatch(this, [this] { FormShow(this); });
}

void TF_PesquisaGlobal5::FormShow(QObject *) {
    // Tag 1 puts the focus in the search box, with the text kept from the last use selected so
    // that typing replaces it; any other tag puts it in the grid.
    if (tag() == 1) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus();
    }
}

void TF_PesquisaGlobal5::Word_SearchChange(QObject *) {
    B_Localiza->setEnabled(!Word_Search->text().isEmpty());
}

void TF_PesquisaGlobal5::B_LocalizaClick(QObject *Sender) {
    applySearch();
    const int rows = Query->recordCount();
    if (rows == 1) {
        B_OKClick(Sender);
        return;
    }
    if (rows > 1) {
        Query->first();
    }
    // With no row or several, the command ends here, so code after a call to this handler runs
    // only when a row was accepted.
    zui::silentAbort();
}

void TF_PesquisaGlobal5::Word_SearchKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers) {
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
        B_LocalizaClick(Sender);
    }
}

void TF_PesquisaGlobal5::QueryAfterOpen(zdb::Query &DataSet) {
    for (int i = 0; i < DataSet.fieldCount(); ++i) {
        // Each column is set either way, not just hidden: if ROWID was column 0 of one statement
        // and another field is column 0 of the next, that column must show again. The name is
        // compared in upper case, so its spelling in the SELECT does not matter.
        DBGrid1->setColumnHidden(i,
                                 DataSet.field(i).fieldName().toUpper() == QLatin1String("ROWID"));
    }
    DBGrid1->showCurrentRow();
}

void TF_PesquisaGlobal5::Pesquisar1Click(QObject *Sender) {
    B_LocalizaClick(Sender);
}

void TF_PesquisaGlobal5::Localizar1Click(QObject *Sender) {
    B_LocalizaClick(Sender);
    // An accepted row may have closed the dialog by now, and a hidden form's grid should not be
    // given the focus.
    if (isVisible()) {
        DBGrid1->setFocus();
    }
}
