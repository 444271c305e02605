// Splitting an Oracle script into statements, skipping literals, quoted names and comments.
#include "hostdb/schema/SqlScript.h"

namespace hostdb {

namespace {

// Drops whole-line "--" comments and blank lines at the statement's start.
QString withoutLeadingComments(const QString &statement) {
    QStringList lines = statement.split(u'\n');
    while (!lines.isEmpty()) {
        const QString first = lines.front().trimmed();
        if (!first.isEmpty() && !first.startsWith(QStringLiteral("--"))) {
            break;
        }
        lines.pop_front();
    }
    return lines.join(u'\n').trimmed();
}

} // namespace

QStringList splitSqlScript(const QString &script) {
    enum class State { Code, Literal, QuotedName, LineComment, BlockComment };
    State state = State::Code;
    QStringList out;
    QString current;
    const auto finish = [&] {
        const QString statement = withoutLeadingComments(current);
        if (!statement.isEmpty()) {
            out << statement;
        }
        current.clear();
    };
    for (qsizetype i = 0; i < script.size(); ++i) {
        const QChar c = script[i];
        const QChar next = i + 1 < script.size() ? script[i + 1] : QChar();
        switch (state) {
        case State::Code:
            if (c == u';') {
                finish();
                continue;
            }
            if (c == u'\'') {
                state = State::Literal;
            } else if (c == u'"') {
                state = State::QuotedName;
            } else if (c == u'-' && next == u'-') {
                state = State::LineComment;
            } else if (c == u'/' && next == u'*') {
                state = State::BlockComment;
            }
            break;
        case State::Literal: // '' inside a literal closes and reopens it: same result
            if (c == u'\'') {
                state = State::Code;
            }
            break;
        case State::QuotedName:
            if (c == u'"') {
                state = State::Code;
            }
            break;
        case State::LineComment:
            if (c == u'\n') {
                state = State::Code;
            }
            break;
        case State::BlockComment:
            if (c == u'*' && next == u'/') {
                current += c;
                current += next;
                ++i;
                state = State::Code;
                continue;
            }
            break;
        }
        current += c;
    }
    finish();
    return out;
}

} // namespace hostdb
