// The parameter list of a statement and the reading of ':name' tokens from its text.
#include "platform/db/Params.h"

#include "platform/db/DatabaseError.h"

#include <algorithm>

namespace zdb {

namespace {

bool isNameChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

bool sameName(const QString &a, const QString &b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Index just past a quoted run that opens at `start` with `quote`; a doubled quote inside
// stands for itself. An unterminated run ends the text.
qsizetype skipQuoted(const QString &sql, qsizetype start, QChar quote) {
    qsizetype i = start + 1;
    while (i < sql.size()) {
        if (sql[i] == quote) {
            if (i + 1 < sql.size() && sql[i + 1] == quote) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return sql.size();
}

} // namespace

Param *Params::find(const QString &name) {
    for (auto &p : items_) {
        if (sameName(p->name(), name)) {
            return p.get();
        }
    }
    return nullptr;
}

const Param *Params::find(const QString &name) const {
    return const_cast<Params *>(this)->find(name);
}

Param &Params::byName(const QString &name) {
    if (Param *p = find(name)) {
        return *p;
    }
    throw DatabaseError(QStringLiteral("Parâmetro '%1' não encontrado.").arg(name));
}

void Params::assignNames(const QStringList &names) {
    std::vector<std::unique_ptr<Param>> next;
    next.reserve(static_cast<size_t>(names.size()));
    for (const QString &name : names) {
        auto old = std::find_if(items_.begin(), items_.end(),
                                [&](const auto &p) { return p && sameName(p->name(), name); });
        if (old != items_.end()) {
            next.push_back(std::move(*old));
        } else {
            next.push_back(std::make_unique<Param>(name));
        }
    }
    items_ = std::move(next);
}

Param &Params::add(const QString &name) {
    if (Param *p = find(name)) {
        return *p;
    }
    items_.push_back(std::make_unique<Param>(name));
    return *items_.back();
}

namespace {

// Index just past a PostgreSQL escape string E'...' whose quote is at `quote`: a backslash
// escapes the next character, and a doubled quote stands for itself.
qsizetype skipEscapeString(const QString &sql, qsizetype quote) {
    qsizetype i = quote + 1;
    while (i < sql.size()) {
        if (sql[i] == u'\\') {
            i += 2;
        } else if (sql[i] == u'\'') {
            if (i + 1 < sql.size() && sql[i + 1] == u'\'') {
                i += 2;
                continue;
            }
            return i + 1;
        } else {
            ++i;
        }
    }
    return sql.size();
}

// Index just past a PostgreSQL dollar-quoted literal ($$...$$ or $tag$...$tag$) opening at
// `start`; `start` itself when no such literal opens there ($1 is a marker, not a quote).
qsizetype skipDollarQuoted(const QString &sql, qsizetype start) {
    qsizetype j = start + 1;
    if (j < sql.size() && sql[j].isDigit()) {
        return start;
    }
    while (j < sql.size() && (sql[j].isLetterOrNumber() || sql[j] == u'_')) {
        ++j;
    }
    if (j >= sql.size() || sql[j] != u'$') {
        return start;
    }
    const QStringView tag = QStringView(sql).mid(start, j - start + 1);
    const qsizetype end = sql.indexOf(tag, j + 1);
    return end < 0 ? sql.size() : end + tag.size();
}

// Calls `name(start, end)` for every ':name' token of `sql` (start at the colon, end just
// past the name), skipping literals, quoted identifiers, comments, ":=" and "::"; with
// `lexicon` Postgres also its escape strings and dollar-quoted literals.
template <typename OnName>
void scanParamNames(const QString &sql, SqlLexicon lexicon, OnName name) {
    const bool postgres = lexicon == SqlLexicon::Postgres;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        const bool wordStart = i == 0 || !isNameChar(sql[i - 1]);
        if (c == u'\'' || c == u'"') {
            i = skipQuoted(sql, i, c);
        } else if (postgres && wordStart && (c == u'E' || c == u'e') && i + 1 < n &&
                   sql[i + 1] == u'\'') {
            i = skipEscapeString(sql, i + 1);
        } else if (postgres && wordStart && c == u'$') {
            const qsizetype end = skipDollarQuoted(sql, i);
            i = end == i ? i + 1 : end;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            const qsizetype end = sql.indexOf(u'\n', i);
            i = end < 0 ? n : end + 1;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (c == u':' && i + 1 < n && sql[i + 1] == u':') {
            i += 2;
        } else if (c == u':' && i + 1 < n && isNameChar(sql[i + 1])) {
            qsizetype end = i + 1;
            while (end < n && isNameChar(sql[end])) {
                ++end;
            }
            name(i, end);
            i = end;
        } else {
            ++i;
        }
    }
}

} // namespace

QStringList parseParamNames(const QString &sql) {
    QStringList names;
    scanParamNames(sql, SqlLexicon::Oracle, [&](qsizetype start, qsizetype end) {
        const QString name = sql.mid(start + 1, end - start - 1);
        const bool seen = std::any_of(names.cbegin(), names.cend(),
                                      [&](const QString &s) { return sameName(s, name); });
        if (!seen) {
            names << name;
        }
    });
    return names;
}

PositionalStatement positionalMarkers(const QString &sql) {
    PositionalStatement out;
    qsizetype copied = 0;
    scanParamNames(sql, SqlLexicon::Oracle, [&](qsizetype start, qsizetype end) {
        out.text += QStringView(sql).mid(copied, start - copied);
        out.text += u'?';
        out.occurrences << sql.mid(start + 1, end - start - 1);
        copied = end;
    });
    out.text += QStringView(sql).mid(copied);
    return out;
}

NumberedStatement numberedMarkers(const QString &sql) {
    NumberedStatement out;
    qsizetype copied = 0;
    scanParamNames(sql, SqlLexicon::Postgres, [&](qsizetype start, qsizetype end) {
        const QString name = sql.mid(start + 1, end - start - 1);
        qsizetype number = 0;
        while (number < out.names.size() && !sameName(out.names[number], name)) {
            ++number;
        }
        if (number == out.names.size()) {
            out.names << name;
        }
        out.text += QStringView(sql).mid(copied, start - copied);
        out.text += u'$' + QString::number(number + 1);
        copied = end;
    });
    out.text += QStringView(sql).mid(copied);
    return out;
}

} // namespace zdb
