// What the three single-value lookup dialogs share: the white tool bar with OK and Cancela, the
// query on Data_Base with its grid, the grid's popup menu with the search, accept and cancel
// items, and the modal results. Accepting sets OK, cancelling (the button, Esc, the title bar)
// sets Cancel; a dialog reads its result from the query's current row.
//
// The dialogs exist from the library's load, but their widgets are built at their first use
// (an Open, or the first show at the latest): most sessions never open most of them, and
// building a grid sets up the fonts. Until then the component pointers are null.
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
    QFrame *ToolBar1 = nullptr;
    QToolButton *B_OK = nullptr;
    QToolButton *B_Cancela = nullptr;
    QFrame *ToolButton1 = nullptr; // divider
    LookupGrid *DBGrid1 = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *Pesquisar1 = nullptr;
    QAction *OK1 = nullptr;
    QAction *Cancela1 = nullptr;

protected:
    // `pesquisarCaption` is the caption of the F3 item, which differs between the dialogs.
    LookupForm(QWidget *owner, const QString &componentName, const QString &pesquisarCaption);

    void buildContents() override;

    // Value of column `resultField` (from 1) at the current row; null when the field is null,
    // when the query is closed (a failed search) or holds no row.
    QVariant currentValue(int resultField);

    // A flat tool-bar button: glyph above a bold navy caption.
    QToolButton *toolBarButton(const char *name, int leftPx, const QString &caption,
                               const QString &hint, LookupGlyph glyph);

    QVBoxLayout *layout_ = nullptr; // tool bar, then what the dialog adds, then the grid
    PopupMenuKeys *keys_ = nullptr;

private:
    int tag_ = 0;
    QString pesquisarCaption_;
};

} // namespace zlookup
