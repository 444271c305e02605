// The tool-bar strip the form family shares: the white panel across the top of the form
// (Panel_ToolBar, 37 high), its top margin strip (Panel_TopToolBar, 5 high), the tool bar
// (ToolBar1, 30 high from the top 5) and the rule under it (Bevel_Panel, the bottom 3). The
// tool bar lines its controls up from the left in the order they were added, hidden ones
// taking no room.
#pragma once

#include <QFrame>

class QBoxLayout;

namespace zelta {

class ToolBar : public QFrame {
    Q_OBJECT
public:
    explicit ToolBar(QWidget *parent);

    // Appends a control (a button, a divider) after the last one.
    void addControl(QWidget *control);
    // Puts a control at `index` in the order, 0 being the leftmost.
    void insertControl(int index, QWidget *control);
    // A divider 8 wide, appended.
    QFrame *addDivider(const QString &componentName);

private:
    QBoxLayout *row_;
};

class ToolBarPanel : public QFrame {
    Q_OBJECT
public:
    static constexpr int kHeight = 37;

    // Made at the top of `form`, which gets a column layout: the panel, then the client area.
    explicit ToolBarPanel(QWidget *form);

    QFrame *topStrip() const { return top_; }
    ToolBar *toolBar() const { return toolBar_; }
    QFrame *bevel() const { return bevel_; }

    // Makes `control` fill the form under the tool bar as the form resizes.
    void setClientControl(QWidget *control);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QFrame *top_;
    ToolBar *toolBar_;
    QFrame *bevel_;
    QBoxLayout *formLayout_;
};

} // namespace zelta
