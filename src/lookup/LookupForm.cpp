// Shared frame of the single-value lookup dialogs.
#include "lookup/LookupForm.h"

#include "lookup/LookupGrid.h"
#include "lookup/PopupMenuKeys.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/DrawnPixmap.h"
#include "platform/ui/FormControls.h"

#include <QAction>
#include <QFrame>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

namespace zlookup {

namespace {

const QColor kNavy(0, 0, 128);

QIcon glyphIcon(LookupGlyph glyph, int sizePx) {
    return QIcon(zui::drawnPixmap(sizePx, 2, [glyph](QPainter &p, double s) {
        switch (glyph) {
        case LookupGlyph::Ok: {
            p.setPen(QPen(QColor(0, 128, 0), s / 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            QPainterPath tick;
            tick.moveTo(s * 0.18, s * 0.55);
            tick.lineTo(s * 0.42, s * 0.78);
            tick.lineTo(s * 0.84, s * 0.24);
            p.drawPath(tick);
            break;
        }
        case LookupGlyph::Cancel:
            p.setPen(QPen(QColor(192, 0, 0), s / 7, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(s * 0.24, s * 0.24), QPointF(s * 0.76, s * 0.76));
            p.drawLine(QPointF(s * 0.76, s * 0.24), QPointF(s * 0.24, s * 0.76));
            break;
        case LookupGlyph::Search:
            p.setPen(QPen(kNavy, s / 10));
            p.setBrush(QColor(200, 225, 255));
            p.drawEllipse(QRectF(s * 0.14, s * 0.14, s * 0.5, s * 0.5));
            p.setPen(QPen(QColor(90, 60, 20), s / 7, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(s * 0.6, s * 0.6), QPointF(s * 0.86, s * 0.86));
            break;
        }
    }));
}

} // namespace

LookupForm::LookupForm(QWidget *owner, const QString &componentName,
                       const QString &pesquisarCaption)
    : zui::Form(owner, componentName, QStringLiteral("Pesquisa "))
    , Query(new zdb::Query(this))
    , pesquisarCaption_(pesquisarCaption) {
    setFont(zui::formFont(11, false));
    Query->setObjectName(QStringLiteral("Query"));
    Query->setAliasName(QStringLiteral("Data_Base"));
}

void LookupForm::buildContents() {
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);

    ToolBar1 = new QFrame(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setFixedHeight(52);
    ToolBar1->setStyleSheet(QStringLiteral(
        "QFrame#ToolBar1 { background: white; border-bottom: 1px solid palette(mid); }"));
    B_OK = toolBarButton("B_OK", 0, QStringLiteral("&OK"), QStringLiteral("Confirmar a escolha"),
                         LookupGlyph::Ok);
    B_Cancela = toolBarButton("B_Cancela", 65, QStringLiteral("&Cancela"),
                              QStringLiteral("Cancelar a pesquisa"), LookupGlyph::Cancel);
    ToolButton1 = new QFrame(ToolBar1);
    ToolButton1->setObjectName(QStringLiteral("ToolButton1"));
    ToolButton1->setGeometry(130, 4, 8, 42);
    ToolButton1->setFrameStyle(QFrame::VLine | QFrame::Sunken);
    layout_->addWidget(ToolBar1);

    DBGrid1 = new LookupGrid(Query, this);
    layout_->addWidget(DBGrid1, 1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Pesquisar1 =
        zui::menuItem(PopupMenu1, "Pesquisar1", pesquisarCaption_, QKeySequence(Qt::Key_F3));
    PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N1"));
    OK1 = zui::menuItem(PopupMenu1, "OK1", QStringLiteral("OK"), QKeySequence(Qt::Key_Return));
    Cancela1 = zui::menuItem(PopupMenu1, "Cancela1", QStringLiteral("Cancela"),
                             QKeySequence(Qt::Key_Escape));
    keys_ = new PopupMenuKeys(this);

    zui::connect(B_OK, &QToolButton::clicked, this, &LookupForm::B_OKClick);
    zui::connect(B_Cancela, &QToolButton::clicked, this, &LookupForm::B_CancelaClick);
    zui::connect(DBGrid1, &LookupGrid::dblClick, this, &LookupForm::DBGrid1DblClick);
    zui::connect(OK1, &QAction::triggered, this, &LookupForm::OK1Click);
    zui::connect(Cancela1, &QAction::triggered, this, &LookupForm::Cancela1Click);
}

QToolButton *LookupForm::toolBarButton(const char *name, int leftPx, const QString &caption,
                                       const QString &hint, LookupGlyph glyph) {
    return zui::captionedSpeedButton(ToolBar1, name, QRect(leftPx, 0, 65, 50), caption, hint,
                                     glyphIcon(glyph, 24), 24);
}

void LookupForm::B_OKClick(QObject *) {
    setModalResult(zui::mrOk);
}

void LookupForm::B_CancelaClick(QObject *) {
    setModalResult(zui::mrCancel);
}

void LookupForm::DBGrid1DblClick(QObject *Sender) {
    B_OKClick(Sender);
}

void LookupForm::OK1Click(QObject *Sender) {
    B_OKClick(Sender);
}

void LookupForm::Cancela1Click(QObject *Sender) {
    B_CancelaClick(Sender);
}

void LookupForm::reject() {
    setModalResult(zui::mrCancel);
}

QVariant LookupForm::currentValue(int resultField) {
    if (!Query->active() || Query->isEmpty()) {
        return {};
    }
    return Query->field(resultField - 1).value();
}

} // namespace zlookup
