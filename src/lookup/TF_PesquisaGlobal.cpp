// The first-generation single-value lookup dialog and its title-click sort.
#include "lookup/TF_PesquisaGlobal.h"

#include "lookup/LookupGrid.h"
#include "lookup/LookupSql.h"
#include "lookup/PopupMenuKeys.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/FormControls.h"
#include "platform/ui/MessageDlg.h"
#include "platform/ui/SilentAbort.h"
#include "platform/ui/WaitCursor.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include <stdexcept>

// Runs a modal search over a statement the caller has already placed in Query, and re-sorts a
// grid's query by a clicked title. Open makes sure the widgets exist, shows the form and reads the
// accepted row before it closes the query. Showing the form leads to FormShow, which empties the
// search box, binds the pattern and opens the query; the button and both menu items later bind it
// again and reopen. SortGridByColumn stands outside the class and needs only a grid whose query is
// open.
TF_PesquisaGlobal *F_PesquisaGlobal = nullptr;

namespace {

QRadioButton *radio(QWidget *parent, const char *name, const QString &caption,
                    const QString &hint) {
    auto *button = new QRadioButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(hint);
    return button;
}

} // namespace

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget *owner)
    : LookupForm(owner, QStringLiteral("F_PesquisaGlobal"), QStringLiteral("&Pesquisar")) {
    resize(426, 336);
}

void TF_PesquisaGlobal::buildContents() {
    // The base step comes first: the code below uses layout_, keys_, DBGrid1 and PopupMenu1, which
    // this class does not create itself.
    LookupForm::buildContents();
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto *panel = new QVBoxLayout(Panel1);
    panel->setContentsMargins(6, 4, 6, 6);
    panel->setSpacing(4);
    auto *modes = new QHBoxLayout;
    Label1 = new QLabel(QStringLiteral("Modo de Pesquisa:"), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    RadioButton1 = radio(Panel1, "RadioButton1", QStringLiteral("Conteúdo"),
                         QStringLiteral("Considera o conteúdo do campo para executar a pesquisa"));
    RadioButton2 = radio(Panel1, "RadioButton2", QStringLiteral("Iniciado por"),
                         QStringLiteral("Considera o início do campo para executar a pesquisa"));
    RadioButton3 = radio(Panel1, "RadioButton3", QStringLiteral("Finalizado por"),
                         QStringLiteral("Considera o final do campo para executar a pesquisa"));
    // FormShow clears the typed text but not this choice, so a mode the user picks stays for the
    // next showing.
    RadioButton1->setChecked(true);
    modes->addWidget(Label1);
    modes->addWidget(RadioButton1);
    modes->addWidget(RadioButton2);
    modes->addWidget(RadioButton3);
    modes->addStretch(1);
    auto *line = new QHBoxLayout;
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    B_Pesquisa = new QPushButton(QStringLiteral("&Pesquisar"), Panel1);
    B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
    // In a dialog an auto-default button can be pressed by Enter; with this off, Enter is left to
    // the menu item.
    B_Pesquisa->setAutoDefault(false);
    line->addWidget(Word_Search, 1);
    line->addWidget(B_Pesquisa);
    panel->addLayout(modes);
    panel->addLayout(line);
    layout_->insertWidget(1, Panel1);

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Pesquisar2 = zui::menuItem(PopupMenu2, "Pesquisar2", QStringLiteral("&Localizar"),
                               QKeySequence(Qt::Key_Return));

    // The form has no menu of its own: F3, Enter and Esc of PopupMenu1 act in the grid only.
    keys_->setPopupMenu(DBGrid1, PopupMenu1);
    keys_->setPopupMenu(Panel1, PopupMenu2);
    keys_->watchChildren();

    zui::connect(B_Pesquisa, &QPushButton::clicked, this, &TF_PesquisaGlobal::B_PesquisaClick);
    zui::connect(Pesquisar1, &QAction::triggered, this, &TF_PesquisaGlobal::Pesquisar1Click);
    zui::connect(Pesquisar2, &QAction::triggered, this, &TF_PesquisaGlobal::Pesquisar2Click);
    zui::connect(DBGrid1, &zlookup::LookupGrid::titleClick, this,
                 [this](int column) { DBGrid1TitleClick(column); });
}

QVariant TF_PesquisaGlobal::Open() {
    ensureContents();
    QVariant result;
    if (showModal() == zui::mrOk) {
        // The fields are read here because the query is closed below. After a cancel the result
        // stays a null variant.
        result = currentValue(ResultField);
        if (Query->active()) {
            Results.clear();
            for (int i = 0; i < Query->fieldCount(); ++i) {
                Results << Query->field(i).value();
            }
        }
    }
    Query->close();
    return result;
}

QVariant TF_PesquisaGlobal::GetResults(int index) const {
    // With three stored columns, 1 to 3 are valid and 0 or 4 throws; while Results is empty every
    // index throws.
    if (index < 1 || index > Results.size()) {
        throw std::out_of_range("Coluna " + std::to_string(index) +
                                " fora dos resultados da pesquisa.");
    }
    return Results.at(index - 1);
}

void TF_PesquisaGlobal::showEvent(QShowEvent *event) {
    if (QScreen *display = screen()) {
        // The frame's size counts the title bar and borders, so the whole window is centred, in
        // the area left free by task bars.
        QRect frame = frameGeometry();
        frame.moveCenter(display->availableGeometry().center());
        move(frame.topLeft());
    }
    LookupForm::showEvent(event);
    zui::dispatch(this, [this] { FormShow(this); });
}

void TF_PesquisaGlobal::FormShow(QObject *) {
    Pesquisar1->setEnabled(WordSearch);
    Word_Search->clear();
    if (WordSearch) {
        Panel1->show();
        Word_Search->setFocus();
        // The parameter has to be bound before the query opens below. The box was just cleared, so
        // the pattern is "%%", or "%" for the other two modes, and LIKE matches every non-null
        // text.
        setWordSearchParam();
    } else {
        Panel1->hide();
        DBGrid1->setFocus();
    }
    zui::WaitCursor hourglass;
    Query->close();
    Query->open();
}

// Typing abc gives "%ABC%" by default, "ABC%" with RadioButton2 and "%ABC" with RadioButton3.
void TF_PesquisaGlobal::setWordSearchParam() {
    const QString text = zlookup::trimBlanks(zlookup::upperAscii(Word_Search->text()));
    QString pattern;
    if (RadioButton2->isChecked()) {
        pattern = text + u'%';
    } else if (RadioButton3->isChecked()) {
        pattern = u'%' + text;
    } else {
        pattern = u'%' + text + u'%';
    }
    Query->paramByName(QStringLiteral("WordSearch")).setAsString(pattern);
}

void TF_PesquisaGlobal::B_PesquisaClick(QObject *) {
    setWordSearchParam();
    Query->close();
    Query->open();
}

void TF_PesquisaGlobal::Pesquisar1Click(QObject *Sender) {
    B_PesquisaClick(Sender);
}

void TF_PesquisaGlobal::Pesquisar2Click(QObject *Sender) {
    B_PesquisaClick(Sender);
    // Reached only when the search raised nothing; after a failure the focus stays in the panel.
    DBGrid1->setFocus();
}

void TF_PesquisaGlobal::DBGrid1TitleClick(int column) {
    SortGridByColumn(DBGrid1, column);
}

void SortGridByColumn(zlookup::LookupGrid *grid, int column) {
    zdb::Query *query = grid->query();
    // Columns count from 0 here. A closed query or a column outside the result leaves the
    // statement as it is.
    if (query == nullptr || !query->active() || column < 0 || column >= query->fieldCount()) {
        return;
    }
    // Both texts are copied while the query is still open: the old statement for putting back, the
    // field name for the new order.
    const QString old = query->sql().text();
    const QString fieldName = query->field(column).fieldName();
    // The parameters keep their values: the rewritten statement has the same names.
    try {
        zui::WaitCursor hourglass;
        query->close();
        query->sql().setLines({zlookup::toggledOrderBy(old, fieldName)});
        query->open();
        return;
    } catch (const zui::SilentAbort &) {
        // A quiet abort is passed on, so that it is not taken for a failed sort and reported
        // below.
        throw;
    } catch (const std::exception &) {
    }
    // The wait cursor ended with the try block, so the message appears under the normal one.
    zui::messageDlg(QStringLiteral("Erro no filtro!"), zui::MsgDlgType::Error,
                    zui::MsgDlgButton::OK, grid->window());
    {
        zui::WaitCursor hourglass;
        query->close();
        query->sql().setText(old);
        // If the old statement fails to open too, its own exception goes to the caller and the
        // quiet abort is not reached.
        query->open();
    }
    zui::silentAbort();
}
