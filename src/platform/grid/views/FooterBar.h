// The footer row of a grid view: one cell per column, under the view, as wide as the
// column above it and following its resizing and horizontal scrolling. Texts are set per
// column by whoever computes the summaries.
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

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QTableView *view_;
    QMap<int, QString> texts_; // column -> text
};

} // namespace zgrid
