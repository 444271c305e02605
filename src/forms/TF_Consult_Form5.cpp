// The consultation-form base class.
#include "forms/TF_Consult_Form5.h"

#include "forms/FocusRemoval.h"
#include "forms/ToolBarGlyphs.h"
#include "platform/db/Query.h"
#include "platform/grid/DBGrid.h"
#include "platform/ui/SilentAbort.h"
#include "platform/ui/WaitCursor.h"

#include <QPrintDialog>
#include <QPrinter>

namespace {

// The form's own work is sorting: CliqueTitulo treats a line holding the first marker as the start
// of the ordering and rewrites the SQL from there on. A query with no such line gets both markers
// on its first sort. The next sort then finds the ORDER BY marker and cuts there, so neither
// marker piles up.
const QString kOrderByMarker = QStringLiteral("/* Clausula ORDER BY */");
const QString kWhereMarker = QStringLiteral("/* Clausula WHERE */");

} // namespace

TF_Consult_Form5::TF_Consult_Form5(QWidget *owner, const QString &componentName)
    : TF_Single_Form5(owner, componentName) {
    setWindowTitle(QStringLiteral("F_Consult_Form5"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    B_Sair->setToolTip(QStringLiteral("Fechar a janela"));

    using zelta::ToolBarButton;
    using zelta::ToolBarGlyph;
    using zelta::toolBarGlyph;
    ToolButton1 = ToolBar1->addDivider(QStringLiteral("ToolButton1"));
    B_Localiza = new ToolBarButton(
        ToolBar1, QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"),
        QStringLiteral("Localiza um registro"), toolBarGlyph(ToolBarGlyph::Search));
    B_Localiza->setShowHint(false); // follows its parent, which shows none
    b_detalhe = new ToolBarButton(
        ToolBar1, QStringLiteral("b_detalhe"), QStringLiteral("&Detalhes"),
        QStringLiteral("Exibir detalhes do item selecionado"), toolBarGlyph(ToolBarGlyph::Details));
    b_imprime = new ToolBarButton(ToolBar1, QStringLiteral("b_imprime"), QStringLiteral("&Imprime"),
                                  QStringLiteral("Imprimir os dados da consulta"),
                                  toolBarGlyph(ToolBarGlyph::Print));
    b_grafico = new ToolBarButton(ToolBar1, QStringLiteral("b_grafico"), QStringLiteral("&Gráfico"),
                                  QStringLiteral("Exibir o gráfico da consulta"),
                                  toolBarGlyph(ToolBarGlyph::Chart));
    // Added to the bar with the others so that it keeps its place, but nothing in this class shows
    // it.
    b_grafico->setVisible(false);
    for (ToolBarButton *button : {B_Localiza, b_detalhe, b_imprime, b_grafico}) {
        ToolBar1->addControl(button);
    }
    // The pointer to a virtual member is resolved when called, so a derived form's override runs
    // without binding the button again.
    B_Localiza->setOnClick(this, &TF_Consult_Form5::B_LocalizaClick);

    printer_ = new QPrinter();
    PrintDialog1 = new QPrintDialog(printer_, this);
    PrintDialog1->setObjectName(QStringLiteral("PrintDialog1"));
    PrintDialog1->setOptions({});
}

TF_Consult_Form5::~TF_Consult_Form5() {
    // The dialog holds a pointer to the printer, so it goes first. Deleting it here also takes it
    // off the form's child list; the printer is no QObject and has no parent to free it.
    delete PrintDialog1;
    delete printer_;
}

void TF_Consult_Form5::B_LocalizaClick(QObject *) {
    if (!zelta::removeFocus(*this)) {
        zui::silentAbort(); // the field's exit handler refused; the search must not run
    }
}

void TF_Consult_Form5::CliqueTitulo(const zgrid::Column &Column) {
    const zui::WaitCursor busy;
    const QString field = Column.fieldName();
    zgrid::DBGrid *grid = Column.grid();
    zdb::Query *query = grid != nullptr ? grid->dataSet() : nullptr;
    if (query == nullptr) {
        return;
    }
    zdb::SqlLines &sql = query->sql();
    int marker = -1; // the last marker line wins
    for (int line = 0; line < sql.count(); ++line) {
        if (sql.at(line).contains(kOrderByMarker)) {
            marker = line;
        }
    }
    // The previous ordering goes; a query that had none gets the WHERE marker line first.
    QStringList lines =
        marker >= 0 ? sql.lines().mid(0, marker) : QStringList(sql.lines()) << kWhereMarker;
    // The field name is a quoted identifier with its inner quotes doubled: Nome gives ORDER BY
    // "Nome", and a"b gives ORDER BY "a""b".
    lines << kOrderByMarker
          << QStringLiteral("ORDER BY \"%1\"")
                 .arg(QString(field).replace(u'"', QStringLiteral("\"\"")));
    sql.setLines(lines); // closes the query
    query->open();
}
