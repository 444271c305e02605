// What the three single-value lookup dialogs share: the white tool bar with OK and Cancela, the
// query on Data_Base with its grid, the grid's popup menu with the search, accept and cancel
// items, and the modal results. Accepting sets OK, cancelling (the button, Esc, the title bar)
// sets Cancel; a dialog reads its result from the query's current row.
#pragma once

#include "platform/ui/Form.h"

#include <QFont>
#include <QKeySequence>
#include <QVariant>

class QAction;
class QFrame;
class QMenu;
class QToolButton;
class QVBoxLayout;

namespace zdb {
class Query;
}

namespace zlookup {

class LookupGrid;
class PopupMenuKeys;

enum class LookupGlyph { Ok, Cancel, Search };

class LookupForm : public zui::Form {
    Q_OBJECT
public:
    // Handlers, run through the application object's dispatch point.
    void B_OKClick(QObject *Sender);
    void B_CancelaClick(QObject *Sender);
    void DBGrid1DblClick(QObject *Sender);
    void OK1Click(QObject *Sender);
    void Cancela1Click(QObject *Sender);

    // Closing by the title bar counts as cancelling.
    void reject() override;

    // The form's general-purpose tag.
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // Components, by their component names.
    zdb::Query *const Query;
    QFrame *ToolBar1;
    QToolButton *B_OK;
    QToolButton *B_Cancela;
    QFrame *ToolButton1; // divider
    LookupGrid *DBGrid1;
    QMenu *PopupMenu1;
    QAction *Pesquisar1;
    QAction *OK1;
    QAction *Cancela1;

protected:
    // `pesquisarCaption` is the caption of the F3 item, which differs between the dialogs.
    LookupForm(QWidget *owner, const QString &componentName, const QString &pesquisarCaption);

    // Value of column `resultField` (from 1) at the current row; null when the field is null,
    // when the query is closed (a failed search) or holds no row.
    QVariant currentValue(int resultField);

    // A flat tool-bar button: glyph above a bold navy caption.
    QToolButton *toolBarButton(const char *name, int leftPx, const QString &caption,
                               const QString &hint, LookupGlyph glyph);

    QVBoxLayout *layout_; // tool bar, then what the dialog adds, then the grid
    PopupMenuKeys *keys_;

private:
    int tag_ = 0;
};

} // namespace zlookup
