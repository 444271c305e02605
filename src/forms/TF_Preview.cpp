// The report preview window.
#include "forms/TF_Preview.h"

#include "controls/TNumEdit.h"
#include "forms/NumberConversion.h"
#include "forms/PreviewGlyphs.h"
#include "forms/WindowShortcuts.h"
#include "platform/report/Report.h"
#include "platform/reportui/PageView.h"
#include "platform/reportui/Viewer.h"
#include "platform/ui/Application.h"
#include "platform/ui/FormControls.h"
#include "platform/ui/WaitCursor.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

// Shows one report in a modal window. Execute() attaches the report to the viewer and opens the
// window; the show event resets the state, and the page box's first focus generates the pages.
// From then on the viewer drives the page box and the status line through its signals, while
// buttons, keys and the zoom list drive the viewer. Closing goes through done(), which stops the
// generation, and the report is detached before Execute() returns. This pointer turns null by
// itself when the window is destroyed.
QPointer<TF_Preview> F_Preview;

namespace {

const QColor kNavy(0, 0, 128);

// Callers pass an empty rectangle when a layout is to place the frame. The object name also
// matters for styling: ToolBar1's style sheet selects its frame by that name.
QFrame *panel(QWidget *parent, const char *name, QRect geometry, bool lowered) {
    auto *frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    frame->setGeometry(geometry);
    frame->setFrameStyle(lowered ? QFrame::Panel | QFrame::Sunken : QFrame::NoFrame);
    return frame;
}

QLabel *label(QWidget *parent, const char *name, const QString &caption, QPoint at,
              const QColor &color, bool bold) {
    auto *text = new QLabel(caption, parent);
    text->setObjectName(QLatin1String(name));
    text->move(at);
    QPalette palette = text->palette();
    palette.setColor(QPalette::WindowText, color);
    text->setPalette(palette);
    if (bold) {
        text->setFont(zui::formFont(11, true));
    }
    // Labels made here sit at fixed points outside any layout, so they must size themselves, and
    // only after the font is final.
    text->adjustSize();
    return text;
}

// Tool-bar button: glyph above a bold navy caption.
QToolButton *toolBarButton(QWidget *parent, const char *name, int left, const QString &caption,
                           const QString &hint, zelta::PreviewGlyph glyph) {
    // Each button is 65 wide, so callers step `left` by 65: Sair at 0, Imprime at 65, and the
    // divider follows at 130.
    return zui::captionedSpeedButton(parent, name, QRect(left, 0, 65, 50), caption, hint,
                                     zelta::previewGlyph(glyph, 24), 24);
}

QAction *separator(QMenu *menu, const char *name) {
    QAction *action = menu->addSeparator();
    action->setObjectName(QLatin1String(name));
    return action;
}

} // namespace

TF_Preview::TF_Preview(QWidget *owner)
    : zui::Form(owner, QStringLiteral("F_Preview"), QStringLiteral("Visualização")) {
    setFont(zui::formFont(11, false));
    resize(979, 692);
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Must come before the layout and tab-order calls below, which use the bar, the page box and
    // the zoom list it creates.
    createToolBar();
    layout->addWidget(ToolBar1);

    ppViewer1 = new zreport::Viewer(this);
    ppViewer1->setObjectName(QStringLiteral("ppViewer1"));
    zreport::PageView *box = ppViewer1->scrollBox();
    box->setDeadSpace(30);
    box->setPageColor(palette().color(QPalette::Base));
    ppViewer1->setZoomPercentage(100);
    // Set after the percentage so that page width is what holds at the end. It matches the first
    // item of the zoom list, which FormShow selects.
    ppViewer1->setZoomSetting(zreport::ZoomSetting::PageWidth);
    // The stretch of 1 gives the viewer all the height left by the fixed tool bar (55) and status
    // panel (15).
    layout->addWidget(ppViewer1, 1);

    Panel1 = panel(this, "Panel1", QRect(), false);
    Panel1->setFixedHeight(15);
    L_Status = label(Panel1, "L_Status", QStringLiteral("..."), QPoint(11, 2), Qt::black, true);
    L_Status->setFixedHeight(13);
    layout->addWidget(Panel1);

    // The page box first, so that it has the focus when the window opens.
    setTabOrder(NumEdit1, ZovoviComboBox1);
    setTabOrder(ZovoviComboBox1, box);

    createPopupMenu();
    // Last, because it connects controls and menu actions that the steps above create.
    connectHandlers();
}

void TF_Preview::createToolBar() {
    ToolBar1 = panel(this, "ToolBar1", QRect(), false);
    ToolBar1->setFixedHeight(55);
    ToolBar1->setStyleSheet(QStringLiteral(
        "QFrame#ToolBar1 { background: white; border-bottom: 1px solid palette(mid); }"));
    B_Sair = toolBarButton(ToolBar1, "B_Sair", 0, QStringLiteral("&Sair"),
                           QStringLiteral("Fechar a janela"), zelta::PreviewGlyph::Exit);
    B_Imprime = toolBarButton(ToolBar1, "B_Imprime", 65, QStringLiteral("&Imprime"),
                              QStringLiteral("Imprimir o relatório"), zelta::PreviewGlyph::Print);
    ToolButton7 = panel(ToolBar1, "ToolButton7", QRect(130, 4, 8, 42), false);
    // Replaces the frameless style given by panel(), turning the 8-pixel frame into a vertical
    // divider line.
    ToolButton7->setFrameStyle(QFrame::VLine | QFrame::Sunken);
    Panel4 = panel(ToolBar1, "Panel4", QRect(138, 0, 543, 50), false);
    createPaging(Panel4);
    createZoom(Panel4);
}

// Lays the group out by hand in 155 pixels: buttons at 7 and 34, the page box from 61 to 95, then
// buttons at 98 and 125, the last ending at 150. Widening one control means moving those after it.
void TF_Preview::createPaging(QWidget *parent) {
    Panel2 = panel(parent, "Panel2", QRect(0, 0, 155, 49), true);
    Label2 = label(Panel2, "Label2", QStringLiteral("Paginação"), QPoint(53, 2), kNavy, false);
    using zelta::PreviewGlyph;
    SpeedButton3 = zui::speedButton(Panel2, "SpeedButton3", QRect(7, 20, 25, 25),
                                    QStringLiteral("Primeira página"),
                                    zelta::previewGlyph(PreviewGlyph::First, 16));
    SpeedButton4 = zui::speedButton(Panel2, "SpeedButton4", QRect(34, 20, 25, 25),
                                    QStringLiteral("Página anterior"),
                                    zelta::previewGlyph(PreviewGlyph::Prior, 16));
    NumEdit1 = new zelta::TNumEdit(Panel2);
    NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    NumEdit1->setGeometry(61, 19, 34, 24);
    NumEdit1->setToolTip(QStringLiteral("Ir para a página ..."));
    NumEdit1->setFont(zui::formFont(13, true));
    NumEdit1->setAlignment(Qt::AlignHCenter);
    // Page numbers are whole: NumEdit1Exit turns this value into text and then into an integer.
    NumEdit1->setDecimals(0);
    NumEdit1->setShowSeparator(true);
    NumEdit1->setValue(1);
    SpeedButton5 = zui::speedButton(Panel2, "SpeedButton5", QRect(98, 20, 25, 25),
                                    QStringLiteral("Próxima página"),
                                    zelta::previewGlyph(PreviewGlyph::Next, 16));
    SpeedButton6 = zui::speedButton(Panel2, "SpeedButton6", QRect(125, 20, 25, 25),
                                    QStringLiteral("Última página"),
                                    zelta::previewGlyph(PreviewGlyph::Last, 16));
}

void TF_Preview::createZoom(QWidget *parent) {
    Panel3 = panel(parent, "Panel3", QRect(158, 0, 138, 49), true);
    Label3 = label(Panel3, "Label3", QStringLiteral("Zoom"), QPoint(51, 3), kNavy, false);
    ZovoviComboBox1 = new QComboBox(Panel3);
    ZovoviComboBox1->setObjectName(QStringLiteral("ZovoviComboBox1"));
    ZovoviComboBox1->setGeometry(7, 21, 124, 22);
    ZovoviComboBox1->setToolTip(QStringLiteral("Zoom"));
    ZovoviComboBox1->setEditable(false);
    ZovoviComboBox1->setFont(zui::formFont(11, false)); // the style may give combo boxes their own
    // ZovoviComboBox1Change finds the chosen zoom by comparing these texts with its own table, so
    // an item renamed or added here needs the same text there or choosing it changes no zoom. Page
    // width must stay first, as FormShow selects index 0.
    ZovoviComboBox1->addItems({QStringLiteral("Largura da Página"),
                               QStringLiteral("Página Inteira"), QStringLiteral("Tamanho Normal"),
                               QStringLiteral("10%"), QStringLiteral("25%"), QStringLiteral("50%"),
                               QStringLiteral("75%"), QStringLiteral("100%"),
                               QStringLiteral("150%")});
}

void TF_Preview::createPopupMenu() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Imprime1 = zui::menuItem(PopupMenu1, "Imprime1", QStringLiteral("Imprime"),
                             QKeySequence(Qt::CTRL | Qt::Key_P));
    N1 = separator(PopupMenu1, "N1");
    Irparapgina1 = zui::menuItem(PopupMenu1, "Irparapgina1", QStringLiteral("Ir para página ..."),
                                 QKeySequence(Qt::CTRL | Qt::Key_G));
    Zoom1 = zui::menuItem(PopupMenu1, "Zoom1", QStringLiteral("Zoom"),
                          QKeySequence(Qt::CTRL | Qt::Key_Z));
    N3 = separator(PopupMenu1, "N3");
    Sair1 =
        zui::menuItem(PopupMenu1, "Sair1", QStringLiteral("Sair"), QKeySequence(Qt::Key_Escape));
    // The window's own actions: their shortcuts hold while any of its controls has the focus.
    addActions({Imprime1, Irparapgina1, Zoom1, Sair1});
    new zelta::WindowShortcuts(this, {Imprime1, Irparapgina1, Zoom1, Sair1});
}

void TF_Preview::connectHandlers() {
    zui::connect(NumEdit1, &zelta::TNumEdit::entered, this, &TF_Preview::NumEdit1Enter);
    zui::connect(NumEdit1, &zelta::TNumEdit::exited, this, &TF_Preview::NumEdit1Exit);
    // The key handler is a plain callback rather than a signal, so it calls the dispatch point
    // itself. The key travels by reference all the way to NumEdit1KeyDown.
    NumEdit1->setOnKeyDown([this](int &key, Qt::KeyboardModifiers shift) {
        zui::dispatch(NumEdit1, [&] { NumEdit1KeyDown(NumEdit1, key, shift); });
    });
    zui::connect(SpeedButton3, &QToolButton::clicked, this, &TF_Preview::SpeedButton3Click);
    zui::connect(SpeedButton4, &QToolButton::clicked, this, &TF_Preview::SpeedButton4Click);
    zui::connect(SpeedButton5, &QToolButton::clicked, this, &TF_Preview::SpeedButton5Click);
    zui::connect(SpeedButton6, &QToolButton::clicked, this, &TF_Preview::SpeedButton6Click);
    zui::connect(ppViewer1, &zreport::Viewer::pageChanged, this, &TF_Preview::ppViewer1PageChange);
    zui::connect(ppViewer1, &zreport::Viewer::statusChanged, this,
                 &TF_Preview::ppViewer1StatusChange);
    // Qt emits activated only when the user picks an item, even the current one again, and not
    // when code sets the index.
    zui::connect(ZovoviComboBox1, &QComboBox::activated, this, &TF_Preview::ZovoviComboBox1Change);
    zui::connect(B_Imprime, &QToolButton::clicked, this, &TF_Preview::B_ImprimeClick);
    zui::connect(B_Sair, &QToolButton::clicked, this, &TF_Preview::B_SairClick);
    zui::connect(Imprime1, &QAction::triggered, this, &TF_Preview::Imprime1Click);
    zui::connect(Sair1, &QAction::triggered, this, &TF_Preview::Sair1Click);
    zui::connect(Irparapgina1, &QAction::triggered, this, &TF_Preview::Irparapgina1Click);
    zui::connect(Zoom1, &QAction::triggered, this, &TF_Preview::Zoom1Click);
    // Pages laid out after the first come from the event loop: their errors have no caller.
    ppViewer1->setErrorHandler([this](std::exception_ptr error) {
        // Rethrowing makes the stored exception the current one, which the handler called in the
        // catch block works on.
        try {
            std::rethrow_exception(error);
        } catch (...) {
            zui::handleCurrentException(ppViewer1);
        }
    });
}

// The report must be attached before the window is shown, because the pages are generated from
// inside the modal loop, once the page box gets the focus.
void TF_Preview::Execute(zreport::Report *report) {
    ppViewer1->setReport(report);
    // The report may go before this window, which is only released: let go of it on return.
    struct Detach {
        zreport::Viewer *viewer;
        // Runs on every way out, also when showModal() throws.
        ~Detach() { viewer->setReport(nullptr); }
    } detach{ppViewer1};
    setWindowState(windowState() | Qt::WindowMaximized);
    showModal();
}

// Closing a QDialog ends here whether it came from the button, the Escape shortcut or the title
// bar, so this is the one place to stop the generation. It stops before the base class ends the
// modal loop.
void TF_Preview::done(int result) {
    // Nothing is laid out for a window no one sees.
    ppViewer1->cancelGeneration();
    zui::Form::done(result);
}

void TF_Preview::showEvent(QShowEvent *event) {
    zui::Form::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Treating them as a new showing would clear Executed and generate the report again.
    if (!event->spontaneous()) {
        FormShow(this);
    }
}

void TF_Preview::contextMenuEvent(QContextMenuEvent *event) {
    PopupMenu1->popup(event->globalPos());
}

void TF_Preview::FormShow(QObject *) {
    // Arms NumEdit1Enter, so the next time the page box gets the focus the pages are generated.
    Executed = false;
    // Keeps the list's change signals from going out while the index is put back to page width.
    const QSignalBlocker quiet(ZovoviComboBox1);
    ZovoviComboBox1->setCurrentIndex(0);
}

void TF_Preview::NumEdit1Enter(QObject *) {
    // The box gets the focus many times in one showing, as after a zoom choice or Ctrl+G; only the
    // first may generate.
    if (Executed) {
        return;
    }
    const zui::WaitCursor busy; // while page 1 is laid out; the rest follow in the event loop
    ppViewer1->generate();
    // Set only after generate() returns: if it throws, the flag stays false and the next entry
    // tries again.
    Executed = true;
}

// Leaving the box goes to the page typed in it. The Enter key calls this too, so the page changes
// without the focus moving.
void TF_Preview::NumEdit1Exit(QObject *) {
    ppViewer1->gotoPage(zelta::strToInt(zelta::floatToStr(NumEdit1->value())));
}

void TF_Preview::NumEdit1KeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift) {
    zreport::ScrollBarAccess v = ppViewer1->verticalBar();
    zreport::ScrollBarAccess h = ppViewer1->horizontalBar();
    // The scroll position that shows the page's foot: with a range of 1400 and a client height of
    // 900 it is 500. It is worked out at each call, since changing the page may change the range.
    const auto bottom = [&] { return v.range() - ppViewer1->clientHeight(); };
    // Keys of the numeric keypad carry an extra modifier, which is masked out so that Ctrl with
    // the keypad's End or Home counts too. Ctrl+Shift does not.
    const bool onlyCtrl = (Shift & ~Qt::KeypadModifier) == Qt::ControlModifier;
    switch (Key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        NumEdit1Exit(Sender);
        break;
    case Qt::Key_PageUp:
        // At the top of a page, Page Up moves to the foot of the previous one, so reading
        // backwards goes on without a jump. Elsewhere it scrolls up ten steps. Page Down mirrors
        // this.
        if (v.position() == 0) {
            ppViewer1->priorPage();
            // The order matters: bottom() must measure the page just reached, not the one left.
            v.setPosition(bottom());
        } else {
            v.setPosition(v.position() - 10 * v.increment());
        }
        break;
    case Qt::Key_PageDown:
        if (v.position() == bottom()) {
            ppViewer1->nextPage();
            v.setPosition(0);
        } else {
            v.setPosition(v.position() + 10 * v.increment());
        }
        break;
    case Qt::Key_End:
        // With Ctrl, End and Home move through the report; without it they move within the current
        // page.
        if (onlyCtrl) {
            ppViewer1->lastPage();
        } else {
            v.setPosition(bottom());
        }
        break;
    case Qt::Key_Home:
        if (onlyCtrl) {
            ppViewer1->firstPage();
        } else {
            v.setPosition(0);
        }
        break;
    case Qt::Key_Left:
        h.setPosition(h.position() - h.increment());
        break;
    case Qt::Key_Up:
        v.setPosition(v.position() - v.increment());
        break;
    case Qt::Key_Right:
        h.setPosition(h.position() + h.increment());
        break;
    case Qt::Key_Down:
        v.setPosition(v.position() + v.increment());
        break;
    default:
        break;
    }
}

void TF_Preview::SpeedButton3Click(QObject *) {
    ppViewer1->firstPage();
}

void TF_Preview::SpeedButton4Click(QObject *) {
    ppViewer1->priorPage();
}

void TF_Preview::SpeedButton5Click(QObject *) {
    ppViewer1->nextPage();
}

void TF_Preview::SpeedButton6Click(QObject *) {
    ppViewer1->lastPage();
}

// Keeps the box in step with the viewer whatever moved it: the buttons, the keys or a typed
// number.
void TF_Preview::ppViewer1PageChange(QObject *) {
    NumEdit1->setValue(ppViewer1->absolutePageNo());
}

void TF_Preview::ppViewer1StatusChange(QObject *) {
    L_Status->setText(ppViewer1->statusText());
    // The label is outside any layout, so a longer text would be clipped at the old width. Its
    // height stays at the fixed 13.
    L_Status->adjustSize();
}

void TF_Preview::ZovoviComboBox1Change(QObject *) {
    struct Zoom {
        const char16_t *item;
        zreport::ZoomSetting setting;
        int percent; // for the Percentage setting
    };
    using zreport::ZoomSetting;
    // Percentages are used only by the Percentage entries; the 0 of the other two is never read.
    // "Tamanho Normal" and "100%" give the same zoom.
    static const Zoom zooms[] = {
        {u"Largura da Página", ZoomSetting::PageWidth, 0},
        {u"Página Inteira", ZoomSetting::WholePage, 0},
        {u"Tamanho Normal", ZoomSetting::Percentage, 100},
        {u"10%", ZoomSetting::Percentage, 10},
        {u"25%", ZoomSetting::Percentage, 25},
        {u"50%", ZoomSetting::Percentage, 50},
        {u"75%", ZoomSetting::Percentage, 75},
        {u"100%", ZoomSetting::Percentage, 100},
        {u"150%", ZoomSetting::Percentage, 150},
    };
    const QString chosen = ZovoviComboBox1->currentText();
    for (const Zoom &zoom : zooms) {
        if (chosen != QStringView(zoom.item)) {
            continue;
        }
        if (zoom.setting == ZoomSetting::Percentage) {
            // Setting a percentage is enough to leave page-width or whole-page mode; no separate
            // setting is passed.
            ppViewer1->setZoomPercentage(zoom.percent);
        } else {
            ppViewer1->setZoomSetting(zoom.setting);
        }
        break;
    }
    // Gives the keyboard back to the page box, whose key handler scrolls the page. Executed is
    // normally set by now, so entering the box generates nothing.
    NumEdit1->setFocus();
}

void TF_Preview::B_ImprimeClick(QObject *) {
    ppViewer1->print();
}

void TF_Preview::Imprime1Click(QObject *) {
    // Goes through the button so that menu, shortcut and tool bar share one path; a disabled
    // button ignores click(), and so would the menu item.
    B_Imprime->click();
}

void TF_Preview::B_SairClick(QObject *) {
    // Leads to done(), which stops the generation.
    close();
}

void TF_Preview::Sair1Click(QObject *) {
    B_Sair->click();
}

void TF_Preview::Irparapgina1Click(QObject *) {
    // Entering the box runs NumEdit1Enter; the number typed takes effect on Enter or when the
    // focus leaves.
    NumEdit1->setFocus();
}

void TF_Preview::Zoom1Click(QObject *) {
    ZovoviComboBox1->setFocus();
}
