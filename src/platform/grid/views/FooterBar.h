// The footer row of a grid view: one cell per column, under the view, as wide as the
// column above it and following its resizing and horizontal scrolling. A cell holds a text set
// by whoever computes its summary, or the footer's own count of the view's rows.
#pragma once

#include <QMap>
#include <QWidget>

class QTableView;

namespace zgrid {

class FooterBar : public QWidget {
    Q_OBJECT
public:
    explicit FooterBar(QTableView *view, QWidget *parent = nullptr);

    void setText(int column, const QString &text);
    QString text(int column) const { return texts_.value(column); }
    // Under `column`, the number of rows of the view's model in the display format `format`
    // ("Total:,0"), kept as rows come and go. The model must be set on the view first.
    void setCountSummary(int column, const QString &format);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void updateCounts();

    QTableView *view_;
    QMap<int, QString> texts_;        // column -> text
    QMap<int, QString> countFormats_; // column -> format of its row count
};

} // namespace zgrid
