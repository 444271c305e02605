// Statement kinds of PostgreSQL's SQL by their first word.
#include "platform/db/PostgresNativeTranslator.h"

#include <QRegularExpression>

namespace zdb {

namespace {

// The first word after blanks, comments and opening parentheses, upper-cased.
QString firstWord(const QString &sql) {
    qsizetype i = 0;
    const qsizetype n = sql.size();
    for (;;) {
        while (i < n && (sql[i].isSpace() || sql[i] == u'(')) {
            ++i;
        }
        if (sql.mid(i, 2) == u"--") {
            const qsizetype end = sql.indexOf(u'\n', i);
            i = end < 0 ? n : end + 1;
        } else if (sql.mid(i, 2) == u"/*") {
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else {
            break;
        }
    }
    qsizetype end = i;
    while (end < n && (sql[end].isLetter() || sql[end] == u'_')) {
        ++end;
    }
    return sql.mid(i, end - i).toUpper();
}

bool isOneOf(const QString &word, std::initializer_list<const char16_t *> words) {
    for (const char16_t *w : words) {
        if (word == QStringView(w)) {
            return true;
        }
    }
    return false;
}

// A query that only reads, unless it locks rows (FOR UPDATE/SHARE, which hold until the
// transaction ends) or writes through a data-modifying WITH.
bool onlyReads(const QString &sql, const QString &word) {
    static const QRegularExpression locks(QStringLiteral("\\bFOR\\s+(NO\\s+KEY\\s+)?(UPDATE|SHARE)"
                                                         "\\b|\\bFOR\\s+KEY\\s+SHARE\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression writes(QStringLiteral("\\b(INSERT|UPDATE|DELETE|MERGE)\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    if (locks.match(sql).hasMatch()) {
        return false;
    }
    return word != u"WITH" || !writes.match(sql).hasMatch();
}

} // namespace

Translation PostgresNativeTranslator::translate(const QString &sql, const Params &) {
    Translation t;
    t.statements << sql;
    const QString word = firstWord(sql);
    if (isOneOf(word, {u"CREATE", u"ALTER", u"DROP", u"TRUNCATE", u"COMMENT", u"GRANT", u"REVOKE",
                       u"REINDEX", u"CLUSTER", u"VACUUM", u"ANALYZE"})) {
        t.commitsFirst = true;
    } else if (isOneOf(word, {u"SELECT", u"WITH", u"VALUES", u"TABLE"})) {
        t.onlyReads = onlyReads(sql, word);
        t.changesData = !t.onlyReads;
    } else {
        // SHOW, SET, EXPLAIN, transaction control and the like change no data; anything
        // else (INSERT, UPDATE, DELETE, MERGE, CALL, DO, LOCK, COPY ...) may.
        t.changesData =
            !isOneOf(word, {u"SHOW", u"SET", u"RESET", u"EXPLAIN", u"BEGIN", u"START", u"COMMIT",
                            u"END", u"ROLLBACK", u"SAVEPOINT", u"RELEASE", u"LISTEN", u"UNLISTEN",
                            u"NOTIFY", u"DISCARD", u"DEALLOCATE", u"PREPARE", u""});
    }
    return t;
}

} // namespace zdb
