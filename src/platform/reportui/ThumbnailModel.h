// Page thumbnails for the viewer's side strip: one row per generated page, whose picture is
// drawn only when a view asks for it (a list view asks for the rows it shows) and kept in a
// small cache.
#pragma once

#include "platform/report/PagePainter.h"

#include <QAbstractListModel>
#include <QCache>
#include <QImage>

#include <functional>

namespace zreport {

struct Page;

class ThumbnailModel : public QAbstractListModel {
    Q_OBJECT
public:
    using PageLookup = std::function<const Page *(int row)>;

    ThumbnailModel(PageLookup lookup, QObject *parent = nullptr);

    static constexpr int kWidthPx = 96;

    void reset();                 // no pages
    void setPageCount(int count); // pages generated so far

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    int renderCount() const { return renders_; } // pictures drawn so far

private:
    QImage render(const Page &page) const;

    PageLookup lookup_;
    int count_{0};
    mutable QCache<int, QImage> cache_;
    mutable PagePainter painter_;
    mutable int renders_{0};
};

} // namespace zreport
