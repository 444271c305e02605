// TF_Consult_Form5: the consultation form. To the single form it adds the search, detail, print
// and chart buttons (only Localizar has a handler here: it takes the focus from the field being
// edited so that its exit handling runs before the search), a print dialog and sorting a grid
// by a click on a column title.
#pragma once

#include "forms/TF_Single_Form5.h"

class QPrintDialog;
class QPrinter;

namespace zgrid {
class Column;
}

class TF_Consult_Form5 : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Consult_Form5(QWidget *owner,
                              const QString &componentName = QStringLiteral("F_Consult_Form5"));
    ~TF_Consult_Form5() override;

    // Components, by their component names.
    QFrame *ToolButton1;
    zelta::ToolBarButton *B_Localiza;
    zelta::ToolBarButton *b_detalhe;
    zelta::ToolBarButton *b_imprime;
    zelta::ToolBarButton *b_grafico;
    QPrintDialog *PrintDialog1;

    // Handlers.
    virtual void B_LocalizaClick(QObject *Sender);
    // Sorts the column's grid by the column: the query's SQL loses its previous ordering and
    // gets "ORDER BY" the column's field, then opens again. Derived forms bind a grid's
    // titleClick to it.
    virtual void CliqueTitulo(const zgrid::Column &Column);

private:
    QPrinter *printer_; // PrintDialog1's
};
