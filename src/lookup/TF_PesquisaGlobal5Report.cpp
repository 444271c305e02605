// The multi-selection lookup dialog.
#include "lookup/TF_PesquisaGlobal5Report.h"

#include "lookup/KeyDownHandler.h"
#include "lookup/LookupGrid.h"
#include "lookup/PopupMenuKeys.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/DrawnPixmap.h"
#include "platform/ui/MessageDlg.h"
#include "platform/ui/SilentAbort.h"
#include "platform/ui/WaitCursor.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

// Lets the user pick one or several rows of a caller's SELECT and returns one column of them as a
// list of strings. The caller fills parametrosPesquisa and calls Open, which wraps the statement,
// binds its fields to the grid and shows the form; FormShow then runs a first search. Ticks are
// cached edits of the SEL field, made in the grid, by the marking buttons or by a double click,
// and fillResult reads them after accepting. The parameters go back to their defaults when a
// lookup ends, so they must be filled before each Open.
TF_PesquisaGlobal5Report *F_PesquisaGlobal5Report = nullptr;

using zlookup::SelectionGrid;

namespace {

// In multiple selection the caller's statement has to supply this field, as mark and fillResult
// find it by name. Field names are upper-cased before they are compared with it.
const QString kSel = QStringLiteral("SEL");

// The selection buttons' pictures: a ticked box, an empty box, and one of each.
QIcon markIcon(int ticked, int boxes) {
    return QIcon(zui::drawnPixmap(20, 2, [ticked, boxes](QPainter &p, double) {
        const qreal side = boxes == 1 ? 14 : 10;
        for (int b = 0; b < boxes; ++b) {
            // A single box is 14 units wide and runs from 3 to 17. Two boxes are 10 wide and run
            // from 1 to 11 and from 9 to 19, so the second is drawn over a corner of the first.
            const QRectF box(boxes == 1 ? 3 : 1 + b * 8, boxes == 1 ? 3 : 1 + b * 8, side, side);
            p.setPen(QPen(QColor(0, 0, 128), 1.2));
            p.setBrush(Qt::white);
            p.drawRect(box);
            // The first boxes get the ticks: with one tick and two boxes, only the upper left one
            // is ticked.
            if (b < ticked) {
                p.setPen(QPen(QColor(0, 128, 0), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                p.drawPolyline(QPolygonF({box.topLeft() + QPointF(side * 0.2, side * 0.55),
                                          box.topLeft() + QPointF(side * 0.42, side * 0.8),
                                          box.topLeft() + QPointF(side * 0.85, side * 0.2)}));
            }
        }
    }));
}

QToolButton *pictureButton(QWidget *parent, const char *name, const QString &hint,
                           const QIcon &icon) {
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(hint);
    button->setIcon(icon);
    button->setIconSize(QSize(20, 20));
    button->setFixedSize(28, 28);
    return button;
}

QCheckBox *checkBox(QWidget *parent, const char *name, const QString &caption) {
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

// An integer from a parameter; -1 when it holds none.
int asIndex(const QVariant &value) {
    bool ok = false;
    // A text such as "2" converts too, while an invalid variant or other text leaves ok false.
    const int n = value.toInt(&ok);
    return ok ? n : -1;
}

} // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget *owner)
    : WordSearchForm(owner, QStringLiteral("F_PesquisaGlobal5Report"), QStringLiteral("&Localizar"),
                     zlookup::operatorItems(), QStringLiteral("Localizar")) {
    resize(526, 380);
    // Ticks are edits of the fetched rows, never written back.
    Query->setCachedUpdates(true);

    // Created at once: a creation step run later, when first shown, would reset the
    // parameters a caller has just filled.
    afterConstruction();
}

void TF_PesquisaGlobal5Report::buildContents() {
    WordSearchForm::buildContents();
    B_Localiza = toolBarButton("B_Localiza", 138, QStringLiteral("&Localizar"), QString(),
                               zlookup::LookupGlyph::Search);
    B_Localiza->setEnabled(false);

    // This dialog's grid takes the place of the plain one.
    layout_->removeWidget(DBGrid1);
    delete DBGrid1;
    // The inherited pointer is cleared so that it does not dangle. In this dialog it stays null,
    // and code that needs the grid must use cxGrid1.
    DBGrid1 = nullptr;
    cxGrid1 = new SelectionGrid(Query, this);
    layout_->addWidget(cxGrid1, 1);
    cxGrid1->onCustomDrawCell = [this](zlookup::CellCanvas &canvas,
                                       const zlookup::CellViewInfo &info, bool &done) {
        cxGrid1DBTableView1CustomDrawCell(cxGrid1, canvas, info, done);
    };

    // Panel5 on the left: the lists and the search box, the situation boxes under them;
    // Panel3, the case buttons, stays on the right.
    auto *left = new QVBoxLayout;
    left->setSpacing(4);
    auto *searchRow = new QHBoxLayout;
    for (QWidget *w : {static_cast<QWidget *>(ComboBox1), static_cast<QWidget *>(ComboBox2),
                       static_cast<QWidget *>(Word_Search)}) {
        // A widget belongs in one layout at a time, so each leaves the panel's layout before it
        // joins the row. Only the search box takes the spare width.
        panelLayout_->removeWidget(w);
        searchRow->addWidget(w, w == Word_Search ? 1 : 0);
    }
    ComboBox1->setMinimumWidth(110);
    pnlAtivo = new QFrame(Panel1);
    pnlAtivo->setObjectName(QStringLiteral("pnlAtivo"));
    auto *situation = new QHBoxLayout(pnlAtivo);
    situation->setContentsMargins(0, 0, 0, 0);
    chkAtivos = checkBox(pnlAtivo, "chkAtivos", QStringLiteral("Ativos"));
    chkInativos = checkBox(pnlAtivo, "chkInativos", QStringLiteral("Inativos"));
    chkAtivos->setChecked(true);
    situation->addWidget(chkAtivos);
    situation->addWidget(chkInativos);
    situation->addStretch(1);
    left->addLayout(searchRow);
    left->addWidget(pnlAtivo);
    panelLayout_->insertLayout(0, left, 1);

    pnlMultiplasSelecao = new QFrame(this);
    pnlMultiplasSelecao->setObjectName(QStringLiteral("pnlMultiplasSelecao"));
    pnlMultiplasSelecao->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto *marks = new QHBoxLayout(pnlMultiplasSelecao);
    marks->setContentsMargins(4, 3, 4, 3);
    b_SelecionarTodos = pictureButton(pnlMultiplasSelecao, "b_SelecionarTodos",
                                      QStringLiteral("Selecionar Todos"), markIcon(1, 1));
    b_DesmarcarTodos = pictureButton(pnlMultiplasSelecao, "b_DesmarcarTodos",
                                     QStringLiteral("Desmarcar Todos"), markIcon(0, 1));
    b_InverterSelecao = pictureButton(pnlMultiplasSelecao, "b_InverterSelecao",
                                      QStringLiteral("Inverter Seleção"), markIcon(1, 2));
    marks->addWidget(b_SelecionarTodos);
    marks->addWidget(b_DesmarcarTodos);
    marks->addWidget(b_InverterSelecao);
    marks->addStretch(1);
    layout_->addWidget(pnlMultiplasSelecao);

    // Word_SearchKeyDown sees a key after the menus do: filters installed later run first.
    new zlookup::KeyDownHandler(Word_Search, [this](int &Key, Qt::KeyboardModifiers Shift) {
        Word_SearchKeyDown(Word_Search, Key, Shift);
    });
    keys_->setPopupMenu(this, PopupMenu1);
    keys_->setPopupMenu(cxGrid1, PopupMenu1);
    keys_->setPopupMenu(Word_Search, PopupMenu2);
    keys_->watchChildren();

    using Self = TF_PesquisaGlobal5Report;
    zui::connect(B_Localiza, &QToolButton::clicked, this, &Self::B_LocalizaClick);
    // Connected to clicked and not to toggled: FormShow sets the boxes with setChecked, which does
    // not emit clicked, so resetting them starts no extra search.
    zui::connect(chkAtivos, &QCheckBox::clicked, this, [this](bool) { chkAtivosClick(chkAtivos); });
    zui::connect(chkInativos, &QCheckBox::clicked, this,
                 [this](bool) { chkInativosClick(chkInativos); });
    zui::connect(cxGrid1, &SelectionGrid::dblClick, this,
                 [this] { cxGrid1DBTableView1DblClick(cxGrid1); });
    zui::connect(b_SelecionarTodos, &QToolButton::clicked, this, &Self::b_SelecionarTodosClick);
    zui::connect(b_DesmarcarTodos, &QToolButton::clicked, this, &Self::b_DesmarcarTodosClick);
    zui::connect(b_InverterSelecao, &QToolButton::clicked, this, &Self::b_InverterSelecaoClick);
    zui::connect(Word_Search, &QLineEdit::textChanged, this,
                 [this](const QString &) { Word_SearchChange(Word_Search); });
    zui::connect(Pesquisar1, &QAction::triggered, this, &Self::Pesquisar1Click);
    zui::connect(Localizar1, &QAction::triggered, this, &Self::Localizar1Click);
}

void TF_PesquisaGlobal5Report::doCreate() {
    FormCreate(this);
}

void TF_PesquisaGlobal5Report::FormCreate(QObject *) {
    InicializaParametros();
}

// The numbers count from 1: result column 1, search column 2, operator 3. Clearing the statement
// and the situation field keeps one lookup's settings out of the next.
void TF_PesquisaGlobal5Report::InicializaParametros() {
    TParametrosPesquisa &p = parametrosPesquisa;
    p.utilizaMultiplasSelecao = false;
    p.nomeCampoAtivo.clear();
    p.ResultField = 1;
    p.DefaultField = 2;
    p.DefaultOperator = 3;
    p.Style = pgWordSearch;
    p.Sql.clear();
}

bool TF_PesquisaGlobal5Report::situationShown() const {
    // isHidden tells whether the panel itself was hidden. isVisible would be false while the form
    // is not on screen, and Open asks before showing it.
    return !pnlAtivo->isHidden();
}

// Wraps the caller's statement as the derived table T, so that conditions and ordering can name
// its result columns. The lines are set anew each time, which drops the conditions of the previous
// search; otherwise they would pile up. The statement stands inside parentheses and so must not
// end in a semicolon.
void TF_PesquisaGlobal5Report::MontaConsulta() {
    Query->close();
    Query->sql().setLines({QStringLiteral("SELECT T.*  FROM ("), parametrosPesquisa.Sql,
                           QStringLiteral(") T "), zlookup::kWhereMarker.toString(),
                           zlookup::kOrderByMarker.toString()});
    zui::WaitCursor hourglass; // a caller's query may take a while
    Query->open();
}

std::unique_ptr<QStringList> TF_PesquisaGlobal5Report::Open() {
    // This stands outside the try block, so a failure to build the form reaches the caller, unlike
    // the later ones.
    ensureContents();
    std::unique_ptr<QStringList> list;
    TParametrosPesquisa &p = parametrosPesquisa;
    try {
        const bool multi = p.utilizaMultiplasSelecao;
        pnlMultiplasSelecao->setVisible(multi);
        cxGrid1->setColumnShown(SelectionGrid::kCheckColumn, multi);

        // Without a name from the caller, the text ATIVO in the statement, in upper or lower case,
        // turns the situation filter on.
        if (p.nomeCampoAtivo.isEmpty() && p.Sql.toUpper().contains(QLatin1String("ATIVO"))) {
            p.nomeCampoAtivo = QStringLiteral("ATIVO");
        }
        // The panel's state is what situationShown reads, so it has to be set before the test
        // below and before any search.
        pnlAtivo->setVisible(!p.nomeCampoAtivo.isEmpty());
        // Bindings of the last lookup are dropped first, since the new statement may have fewer
        // fields or others.
        cxGrid1->unbindAll();
        if (situationShown()) {
            cxGrid1->bindColumn(SelectionGrid::columnIndex(QStringLiteral("grdAtivo")),
                                p.nomeCampoAtivo);
        }

        MontaConsulta();

        B_Localiza->setVisible(true);
        Panel1->setVisible(true);
        Pesquisar1->setEnabled(true);

        // The names come from the open result, so this has to follow MontaConsulta.
        const QStringList names = Query->fieldNames();
        ComboBox1->clear();
        ComboBox1->addItems(names);
        QString situationEntry;
        QString selEntry;
        for (int i = 0; i < names.size(); ++i) {
            const QString upper = names[i].toUpper();
            // Only the result's name is upper-cased here, so a caller has to give nomeCampoAtivo
            // in upper case.
            if (!p.nomeCampoAtivo.isEmpty() && upper == p.nomeCampoAtivo) {
                situationEntry = names[i];
            }
            if (multi) {
                if (upper == kSel) {
                    selEntry = names[i];
                }
                // In multiple selection field i goes to column i, so SEL must be the statement's
                // first field to land in the check box column: SEL, CODIGO, NOME fill columns 0, 1
                // and 2.
                cxGrid1->bindColumn(i, names[i]);
            } else {
                // Here column 0 is hidden and the fields start one further on: CODIGO, NOME fill
                // columns 1 and 2.
                cxGrid1->bindColumn(i + 1, names[i]);
            }
        }

        if (!situationEntry.isEmpty()) {
            // The situation has its own check boxes, so it is not offered as a search column.
            ComboBox1->removeItem(ComboBox1->findText(situationEntry, Qt::MatchFixedString));
        }
        const int n = ComboBox1->count();
        // SEL is still counted in n, hence the one less. SEL, CODIGO, NOME, ATIVO leave n at 3, so
        // columns 1 and 2 show and column 3, bound to ATIVO, is hidden. This relies on the
        // situation field coming last in the statement.
        const int lastShown = multi ? n - 1 : n;
        for (int c = 1; c <= SelectionGrid::kLastDataColumn; ++c) {
            cxGrid1->setColumnShown(c, c <= lastShown);
        }
        if (multi) {
            cxGrid1->setHeaderText(SelectionGrid::kCheckColumn, QLatin1String(""));
        }

        cxGrid1->setAutoWidth(n <= 3);
        if (!selEntry.isEmpty()) {
            // Removed only now because the counts above include it.
            ComboBox1->removeItem(ComboBox1->findText(selEntry, Qt::MatchFixedString));
        }

        const int field = asIndex(p.DefaultField);
        // DefaultField counts the entries that are left: with CODIGO and NOME in the list, 2
        // selects index 1, NOME. A number out of range selects nothing.
        ComboBox1->setCurrentIndex(field >= 1 && field <= ComboBox1->count() ? field - 1 : -1);
        selectOperator(asIndex(p.DefaultOperator));
        setTag(1);

        if (showModal() == zui::mrOk) {
            list = std::make_unique<QStringList>();
            // The values must be read before the parameters are reset, as fillResult uses them,
            // and before the query is closed.
            fillResult(*list);
            InicializaParametros();
        }
        Query->close();
    } catch (const std::exception &) {
        // No message: the caller sees no list, or the values read before the failure.
        InicializaParametros();
    }
    return list;
}

void TF_PesquisaGlobal5Report::fillResult(QStringList &list) {
    const int resultField = asIndex(parametrosPesquisa.ResultField);
    if (!parametrosPesquisa.utilizaMultiplasSelecao) {
        // ResultField counts from 1 and field indexes from 0, so 1 reads field 0.
        list << Query->field(resultField - 1).asString();
        return;
    }
    Query->first();
    const int rows = Query->recordCount();
    if (rows == 1) {
        // SEL is field 0 in this mode, so ResultField is already the right index: 1 reads the
        // field after SEL. A lone row is returned whether it is ticked or not.
        list << Query->field(resultField).asString();
        return;
    }
    const zdb::Field &sel = Query->fieldByName(kSel);
    const zdb::Field &value = Query->field(resultField);
    // The values are read by row number without moving the current row, so the list follows the
    // query's order and not the order sorted on screen. A null SEL counts as not ticked.
    for (int r = 0; r < rows; ++r) {
        if (!sel.isNullAt(r) && sel.asIntegerAt(r) == 1) {
            list << value.asStringAt(r);
        }
    }
}

void TF_PesquisaGlobal5Report::showEvent(QShowEvent *event) {
    WordSearchForm::showEvent(event);
    zui::dispatch(this, [this] { FormShow(this); });
}

void TF_PesquisaGlobal5Report::FormShow(QObject *Sender) {
    Word_Search->setFocus();
    // The text of the last use is kept and selected, so typing replaces it, while the situation
    // boxes start again with only active rows.
    Word_Search->selectAll();
    chkInativos->setChecked(false);
    chkAtivos->setChecked(true);
    // Keeps the search below from accepting a single row at once, which would close the dialog
    // before the user has seen it.
    firstSearch_ = true;
    try {
        B_LocalizaClick(Sender);
    } catch (...) {
        // B_LocalizaClick ends with a quiet abort whenever the count is not one, so this path is
        // an ordinary one. If the flag stayed set, later searches would not accept a lone row.
        firstSearch_ = false;
        throw;
    }
    firstSearch_ = false;
}

void TF_PesquisaGlobal5Report::FormCloseQuery(QObject *, bool &CanClose) {
    // After accepting, the parameters are kept because Open still needs them to read the result;
    // it resets them itself.
    if (result() != zui::mrOk) {
        InicializaParametros();
    }
    CanClose = true;
}

void TF_PesquisaGlobal5Report::done(int result) {
    // Set before the dispatch because FormCloseQuery reads result() to tell accepting from
    // cancelling.
    setResult(result);
    bool canClose = true;
    zui::dispatch(this, [&] { FormCloseQuery(this, canClose); });
    if (canClose) {
        WordSearchForm::done(result);
    }
}

void TF_PesquisaGlobal5Report::B_LocalizaClick(QObject *Sender) {
    // Tested before the query is touched, so the rows on screen stay when the search is refused.
    if (situationShown() && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
        zui::messageDlg(QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"),
                        zui::MsgDlgType::Information, zui::MsgDlgButton::OK, this);
        zui::silentAbort();
    }
    // Starts again from the bare statement, so the search line and situation line of the last
    // search are gone before new ones are written.
    MontaConsulta();
    {
        zui::WaitCursor hourglass;
        setSearchLine();
        // With ATIVO as the field, the active box alone adds " AND ATIVO = 1 ", the inactive box
        // alone " AND ATIVO = 0 ", and both add an empty line, which limits nothing. The leading
        // AND relies on a condition standing before it.
        if (situationShown()) {
            const QString &column = parametrosPesquisa.nomeCampoAtivo;
            const bool active = chkAtivos->isChecked();
            const bool inactive = chkInativos->isChecked();
            // After the ORDER BY marker, a comment, so it goes on with the WHERE line.
            Query->sql().add(active && inactive ? QString()
                             : active           ? QStringLiteral(" AND ") + column + " = 1 "
                                                : QStringLiteral(" AND ") + column + " = 0 ");
        }
        // The statement was changed after MontaConsulta opened it, so it is run again to apply the
        // conditions.
        Query->close();
        Query->open();
    }
    const int rows = Query->recordCount();
    // A lone row is accepted at once, except in the search FormShow makes.
    if (rows == 1 && !firstSearch_) {
        B_OKClick(Sender);
        return;
    }
    if (rows > 0) {
        Query->first();
    }
    // Only the first search with exactly one row returns normally from here; with none or several
    // the command ends quietly.
    if (rows != 1) {
        zui::silentAbort();
    }
}

// Clearing the only ticked box also comes here and brings up the message that asks for a
// situation.
void TF_PesquisaGlobal5Report::chkAtivosClick(QObject *Sender) {
    B_LocalizaClick(Sender);
}

void TF_PesquisaGlobal5Report::chkInativosClick(QObject *Sender) {
    B_LocalizaClick(Sender);
}

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1DblClick(QObject *Sender) {
    if (!Query->active() || Query->isEmpty()) {
        return;
    }
    if (parametrosPesquisa.utilizaMultiplasSelecao) {
        Query->edit();
        // The row is ticked, not toggled, so the result holds it together with the rows ticked
        // earlier. The edit has to be posted before the form accepts, so that fillResult finds the
        // value.
        Query->fieldByName(kSel).setAsInteger(1);
        Query->post();
    }
    B_OKClick(Sender);
}

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1CustomDrawCell(
    QObject *, zlookup::CellCanvas &canvas, const zlookup::CellViewInfo &viewInfo, bool &done) {
    // Selection goes before the situation colour, so a selected inactive row is white on blue and
    // not red.
    if (viewInfo.selected) {
        canvas.fontColor = Qt::white;
        canvas.brush = QColor(10, 36, 106);
    } else if (situationShown() &&
               cxGrid1->displayText(SelectionGrid::columnIndex(QStringLiteral("grdAtivo")),
                                    viewInfo.recordIndex) != QLatin1String("1")) {
        canvas.fontColor = Qt::red;
    } else {
        canvas.fontColor = Qt::black;
    }
    // False lets the grid go on to paint the cell with these colours.
    done = false;
}

// Sets SEL on the rows of the grid one by one, moving the query's current row as it goes and then
// returning to where the user was.
void TF_PesquisaGlobal5Report::mark(Marking how) {
    if (!Query->active() || Query->isEmpty()) {
        return;
    }
    const zdb::Bookmark remembered = Query->bookmark();
    // The list of rows is made once, before the first edit, so a view sorted on SEL can reorder
    // itself without a row being missed or visited twice.
    for (int row : cxGrid1->rowsInGridOrder()) {
        Query->moveTo(row);
        zdb::Field &sel = Query->fieldByName(kSel);
        const bool ticked = !sel.isNull() && sel.asInteger() != 0;
        Query->edit();
        // Invert turns a null or 0 into 1, and 1 into 0; the other two ignore the old value.
        sel.setAsInteger(how == Marking::All ? 1 : how == Marking::None ? 0 : (ticked ? 0 : 1));
        Query->post();
    }
    // The remembered place is checked first, and if it no longer holds, the query stays on the
    // last row marked.
    if (Query->bookmarkValid(remembered)) {
        Query->gotoBookmark(remembered);
    }
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick(QObject *) {
    mark(Marking::All);
}

void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick(QObject *) {
    mark(Marking::None);
}

void TF_PesquisaGlobal5Report::b_InverterSelecaoClick(QObject *) {
    mark(Marking::Invert);
}

void TF_PesquisaGlobal5Report::Word_SearchChange(QObject *) {
    B_Localiza->setEnabled(!Word_Search->text().isEmpty());
}

void TF_PesquisaGlobal5Report::Word_SearchKeyDown(QObject *Sender, int &Key,
                                                  Qt::KeyboardModifiers) {
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
        // Calls the handler directly, so Enter searches even while the box is empty and the button
        // is disabled.
        B_LocalizaClick(Sender);
    }
}

void TF_PesquisaGlobal5Report::Pesquisar1Click(QObject *Sender) {
    B_LocalizaClick(Sender);
}

void TF_PesquisaGlobal5Report::Localizar1Click(QObject *Sender) {
    B_LocalizaClick(Sender);
    // Only an accepted search gets this far, and accepting may already have closed the dialog, so
    // the grid takes the focus only if the form is still shown.
    if (isVisible()) {
        cxGrid1->setFocus();
    }
}
