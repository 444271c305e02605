// The columns a grid view shows over a wider source model: each column names a source column
// by its header text (ignoring case) and gives its own caption, in the view's order. Source
// columns no column names stay hidden; a named column the source lacks shows empty cells.
// Rows, data and resets follow the source.
#pragma once

#include <QAbstractProxyModel>
#include <QString>
#include <QVector>

namespace zgrid {

struct GridColumn {
    QString name;       // component name of the column, e.g. "cxGrid1DBTableView1DATA"
    QString caption;    // header text
    QString sourceName; // header text of the source column (the field name)
};

class ColumnsModel : public QAbstractProxyModel {
    Q_OBJECT
public:
    explicit ColumnsModel(QVector<GridColumn> columns, QObject *parent = nullptr);

    void setSourceModel(QAbstractItemModel *source) override;

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QModelIndex mapToSource(const QModelIndex &proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex &sourceIndex) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    void mapColumns();

    QVector<GridColumn> columns_;
    QVector<int> sourceColumn_; // per column: the source column, -1 when missing
};

} // namespace zgrid
