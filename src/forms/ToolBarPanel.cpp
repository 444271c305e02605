// The form family's tool-bar strip.
#include "forms/ToolBarPanel.h"

#include <QBoxLayout>

namespace zelta {

namespace {

void paintWhite(QWidget *widget) {
    widget->setAutoFillBackground(true);
    QPalette white = widget->palette();
    white.setColor(QPalette::Window, Qt::white);
    widget->setPalette(white);
}

} // namespace

ToolBar::ToolBar(QWidget *parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("ToolBar1"));
    paintWhite(this);
    row_ = new QHBoxLayout(this);
    row_->setContentsMargins(0, 2, 0, 2); // buttons 26 high in a bar of 30
    row_->setSpacing(0);
    row_->addStretch(1);
}

void ToolBar::addControl(QWidget *control) {
    row_->insertWidget(row_->count() - 1, control); // before the closing stretch
}

void ToolBar::insertControl(int index, QWidget *control) {
    row_->insertWidget(qBound(0, index, row_->count() - 1), control);
}

QFrame *ToolBar::addDivider(const QString &componentName) {
    auto *divider = new QFrame(this);
    divider->setObjectName(componentName);
    divider->setFrameStyle(QFrame::VLine | QFrame::Sunken);
    divider->setFixedSize(8, 26);
    addControl(divider);
    return divider;
}

ToolBarPanel::ToolBarPanel(QWidget *form)
    : QFrame(form) {
    setObjectName(QStringLiteral("Panel_ToolBar"));
    setFrameStyle(QFrame::NoFrame);
    setFixedHeight(kHeight);
    paintWhite(this);

    top_ = new QFrame(this);
    top_->setObjectName(QStringLiteral("Panel_TopToolBar"));
    paintWhite(top_);
    toolBar_ = new ToolBar(this);
    bevel_ = new QFrame(this);
    bevel_->setObjectName(QStringLiteral("Bevel_Panel"));
    bevel_->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    bevel_->raise(); // the rule overlaps the tool bar's last pixel, as laid out

    formLayout_ = new QVBoxLayout(form);
    formLayout_->setContentsMargins(0, 0, 0, 0);
    formLayout_->setSpacing(0);
    formLayout_->addWidget(this);
    formLayout_->addStretch(1);
}

void ToolBarPanel::setClientControl(QWidget *control) {
    QLayoutItem *last = formLayout_->itemAt(formLayout_->count() - 1);
    if (last != nullptr && last->spacerItem() != nullptr) {
        delete formLayout_->takeAt(formLayout_->count() - 1);
    }
    formLayout_->addWidget(control, 1);
}

void ToolBarPanel::resizeEvent(QResizeEvent *event) {
    QFrame::resizeEvent(event);
    const int w = width();
    top_->setGeometry(0, 0, w, 5);
    toolBar_->setGeometry(0, 5, w, 30);
    bevel_->setGeometry(0, height() - 3, w, 3);
}

} // namespace zelta
