// The SQL of a query as a list of lines. An entry may itself hold line breaks (a caller's
// statement added as one line). Every change is reported to the owning query, which closes
// and re-reads its parameters.
#pragma once

#include "platform/db/Export.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace zdb {

class ZDB_EXPORT SqlLines {
public:
    explicit SqlLines(std::function<void()> changed = {})
        : changed_(std::move(changed)) {}

    int count() const { return static_cast<int>(lines_.size()); }
    bool isEmpty() const { return lines_.isEmpty(); }
    const QString &at(int index) const { return lines_.at(index); }
    const QStringList &lines() const { return lines_; }
    // Index of the first entry equal to `line`, -1 when none.
    int indexOf(const QString &line) const { return static_cast<int>(lines_.indexOf(line)); }

    void add(const QString &line);
    void insert(int index, const QString &line); // 0 <= index <= count()
    void set(int index, const QString &line);
    void removeAt(int index);
    void clear();
    void setLines(const QStringList &lines);

    // Every entry followed by CR LF, as one text.
    QString text() const;
    // Replaces the entries by the lines of `text` (CR LF, LF or CR; a final break adds none).
    void setText(const QString &text);

private:
    void touched() {
        if (changed_) {
            changed_();
        }
    }

    QStringList lines_;
    std::function<void()> changed_;
};

} // namespace zdb
