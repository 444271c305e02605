// The second-generation single-value lookup dialog.
#include "lookup/TF_PesquisaGlobal2.h"

#include "lookup/KeyDownHandler.h"
#include "lookup/LookupGrid.h"
#include "lookup/PopupMenuKeys.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

// Lets the user search a caller's statement and accept one row, with the search button placed
// inside the panel. Open hands the statement to the inherited openLookup and returns its value; on
// showing, the form is centred and FormShow picks the starting focus. The button and both menu
// items end in B_PesquisaClick, which applies the search, while Enter in the grid accepts the row.
TF_PesquisaGlobal2 *F_PesquisaGlobal2 = nullptr;

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget *owner)
    : WordSearchForm(owner, QStringLiteral("F_PesquisaGlobal2"), QStringLiteral("&Pesquisar"),
                     zlookup::operatorItemsContendoFirst(), QStringLiteral("&Localizar")) {
    resize(705, 440);
}

void TF_PesquisaGlobal2::buildContents() {
    WordSearchForm::buildContents();
    B_Pesquisa = new QPushButton(QStringLiteral("&Pesquisar"), Panel1);
    B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
    B_Pesquisa->setAutoDefault(false);
    panelLayout_->addWidget(B_Pesquisa);

    // DBGrid1KeyDown sees a key after the menus do: filters installed later run first.
    new zlookup::KeyDownHandler(DBGrid1, [this](int &Key, Qt::KeyboardModifiers Shift) {
        DBGrid1KeyDown(DBGrid1, Key, Shift);
    });
    // The form and the grid share PopupMenu1 and the panel has PopupMenu2, so what a key does
    // depends on where the focus is.
    keys_->setPopupMenu(this, PopupMenu1);
    keys_->setPopupMenu(DBGrid1, PopupMenu1);
    keys_->setPopupMenu(Panel1, PopupMenu2);
    keys_->watchChildren();

    zui::connect(B_Pesquisa, &QPushButton::clicked, this, &TF_PesquisaGlobal2::B_PesquisaClick);
    zui::connect(Pesquisar1, &QAction::triggered, this, &TF_PesquisaGlobal2::Pesquisar1Click);
    zui::connect(Localizar1, &QAction::triggered, this, &TF_PesquisaGlobal2::Localizar1Click);
}

QVariant TF_PesquisaGlobal2::Open(const QString &sql, int resultField, int defaultField,
                                  int defaultOperator, pgStyle style) {
    ensureContents();
    // There is no order column, so an empty name takes its place. A style other than pgWordSearch
    // switches the word search off.
    return openLookup(sql, QString(), style == pgWordSearch, resultField, defaultField, false,
                      defaultOperator);
}

void TF_PesquisaGlobal2::showEvent(QShowEvent *event) {
    // Centred on the screen, not on the owner.
    if (QScreen *display = screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(display->availableGeometry().center());
        move(frame.topLeft());
    }
    WordSearchForm::showEvent(event);
    zui::dispatch(this, [this] { FormShow(this); });
}

void TF_PesquisaGlobal2::FormShow(QObject *) {
    // isVisibleTo asks about the panel's own state and not whether the form is on screen yet. The
    // enabled test is needed because a disabled box cannot take the focus.
    if (Panel1->isVisibleTo(this) && Word_Search->isEnabled()) {
        Word_Search->setFocus();
    } else {
        DBGrid1->setFocus();
    }
}

void TF_PesquisaGlobal2::B_PesquisaClick(QObject *) {
    applySearch();
}

void TF_PesquisaGlobal2::DBGrid1KeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers) {
    // Qt reports the main Enter key and the keypad's as two different keys, so both are tested.
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
        B_OKClick(Sender);
    }
}

void TF_PesquisaGlobal2::Pesquisar1Click(QObject *Sender) {
    B_PesquisaClick(Sender);
}

void TF_PesquisaGlobal2::Localizar1Click(QObject *Sender) {
    B_PesquisaClick(Sender);
    // The search comes first, so an exception from it leaves the focus in the panel.
    DBGrid1->setFocus();
}
