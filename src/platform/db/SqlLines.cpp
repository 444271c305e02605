// Editing the SQL lines of a query; every change reaches the query.
#include "platform/db/SqlLines.h"

#include "platform/db/DatabaseError.h"

namespace zdb {

namespace {

void checkIndex(int index, int limit) {
    if (index < 0 || index > limit) {
        throw DatabaseError(
            QStringLiteral("Índice de linha SQL fora dos limites (%1).").arg(index));
    }
}

} // namespace

void SqlLines::add(const QString &line) {
    lines_.append(line);
    touched();
}

void SqlLines::insert(int index, const QString &line) {
    checkIndex(index, count());
    lines_.insert(index, line);
    touched();
}

void SqlLines::set(int index, const QString &line) {
    checkIndex(index, count() - 1);
    lines_[index] = line;
    touched();
}

void SqlLines::removeAt(int index) {
    checkIndex(index, count() - 1);
    lines_.removeAt(index);
    touched();
}

void SqlLines::clear() {
    lines_.clear();
    touched();
}

void SqlLines::setLines(const QStringList &lines) {
    lines_ = lines;
    touched();
}

QString SqlLines::text() const {
    QString out;
    for (const QString &line : lines_) {
        out += line;
        out += QLatin1String("\r\n");
    }
    return out;
}

void SqlLines::setText(const QString &text) {
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(u'\r', u'\n');
    if (t.endsWith(u'\n')) {
        t.chop(1);
    }
    lines_ = t.isEmpty() && text.isEmpty() ? QStringList() : t.split(u'\n');
    touched();
}

} // namespace zdb
