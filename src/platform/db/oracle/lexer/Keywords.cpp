// The keyword table: Oracle's reserved words plus the non-reserved words the parser reads,
// sorted for binary search.
#include "platform/db/oracle/lexer/Keywords.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace zdb::oracle {
namespace {

struct Entry {
    std::string_view word; // upper case
    Keyword keyword;
    bool reserved;
    bool joins;
};

// One letter a flag keeps the table's columns readable.
// NOLINTBEGIN(readability-identifier-naming)
constexpr bool R = true;  // reserved
constexpr bool N = false; // not reserved
constexpr bool J = true;  // never an implicit alias
constexpr bool A = false; // may be an implicit alias
// NOLINTEND(readability-identifier-naming)

// Sorted by word (checked once at first use).
constexpr std::array kTable = {
    Entry{"ACCESS", Keyword::OtherReserved, R, J},
    Entry{"ADD", Keyword::OtherReserved, R, J},
    Entry{"ALL", Keyword::All, R, J},
    Entry{"ALTER", Keyword::Alter, R, J},
    Entry{"AND", Keyword::And, R, J},
    Entry{"ANY", Keyword::Any, R, J},
    Entry{"AS", Keyword::As, R, J},
    Entry{"ASC", Keyword::Asc, R, J},
    Entry{"AUDIT", Keyword::OtherReserved, R, J},
    Entry{"BEGIN", Keyword::Begin, N, A},
    Entry{"BETWEEN", Keyword::Between, R, J},
    Entry{"BY", Keyword::By, R, J},
    Entry{"CACHE", Keyword::Cache, N, A},
    Entry{"CASE", Keyword::Case, N, J},
    Entry{"CHAR", Keyword::Char, R, J},
    Entry{"CHECK", Keyword::Check, R, J},
    Entry{"CLUSTER", Keyword::OtherReserved, R, J},
    Entry{"COLUMN", Keyword::OtherReserved, R, J},
    Entry{"COMMENT", Keyword::OtherReserved, R, J},
    Entry{"COMMIT", Keyword::Commit, N, A},
    Entry{"COMPRESS", Keyword::OtherReserved, R, J},
    Entry{"CONNECT", Keyword::Connect, R, J},
    Entry{"CONSTRAINT", Keyword::Constraint, N, J},
    Entry{"CREATE", Keyword::Create, R, J},
    Entry{"CROSS", Keyword::Cross, N, J},
    Entry{"CURRENT", Keyword::OtherReserved, R, J},
    Entry{"CURRVAL", Keyword::Currval, N, A},
    Entry{"CYCLE", Keyword::Cycle, N, A},
    Entry{"DATE", Keyword::Date, R, J},
    Entry{"DECIMAL", Keyword::OtherReserved, R, J},
    Entry{"DECLARE", Keyword::Declare, N, A},
    Entry{"DEFAULT", Keyword::Default, R, J},
    Entry{"DELETE", Keyword::Delete, R, J},
    Entry{"DESC", Keyword::Desc, R, J},
    Entry{"DISTINCT", Keyword::Distinct, R, J},
    Entry{"DROP", Keyword::Drop, R, J},
    Entry{"ELSE", Keyword::Else, R, J},
    Entry{"END", Keyword::End, N, J},
    Entry{"ESCAPE", Keyword::Escape, N, J},
    Entry{"EXCLUSIVE", Keyword::OtherReserved, R, J},
    Entry{"EXISTS", Keyword::Exists, R, J},
    Entry{"FILE", Keyword::OtherReserved, R, J},
    Entry{"FIRST", Keyword::First, N, A},
    Entry{"FLOAT", Keyword::OtherReserved, R, J},
    Entry{"FOR", Keyword::For, R, J},
    Entry{"FOREIGN", Keyword::Foreign, N, J},
    Entry{"FROM", Keyword::From, R, J},
    Entry{"FULL", Keyword::Full, N, J},
    Entry{"GRANT", Keyword::OtherReserved, R, J},
    Entry{"GROUP", Keyword::Group, R, J},
    Entry{"HAVING", Keyword::Having, R, J},
    Entry{"IDENTIFIED", Keyword::Identified, R, J},
    Entry{"IMMEDIATE", Keyword::OtherReserved, R, J},
    Entry{"IN", Keyword::In, R, J},
    Entry{"INCREMENT", Keyword::Increment, R, J},
    Entry{"INDEX", Keyword::Index, R, J},
    Entry{"INITIAL", Keyword::OtherReserved, R, J},
    Entry{"INNER", Keyword::Inner, N, J},
    Entry{"INSERT", Keyword::Insert, R, J},
    Entry{"INTEGER", Keyword::Integer, R, J},
    Entry{"INTERSECT", Keyword::Intersect, R, J},
    Entry{"INTO", Keyword::Into, R, J},
    Entry{"IS", Keyword::Is, R, J},
    Entry{"JOIN", Keyword::Join, N, J},
    Entry{"KEY", Keyword::Key, N, A},
    Entry{"LAST", Keyword::Last, N, A},
    Entry{"LEFT", Keyword::Left, N, J},
    Entry{"LEVEL", Keyword::OtherReserved, R, J},
    Entry{"LIKE", Keyword::Like, R, J},
    Entry{"LOCK", Keyword::OtherReserved, R, J},
    Entry{"LONG", Keyword::OtherReserved, R, J},
    Entry{"MAXEXTENTS", Keyword::OtherReserved, R, J},
    Entry{"MAXVALUE", Keyword::Maxvalue, N, A},
    Entry{"MINUS", Keyword::Minus, R, J},
    Entry{"MINVALUE", Keyword::Minvalue, N, A},
    Entry{"MLSLABEL", Keyword::OtherReserved, R, J},
    Entry{"MODE", Keyword::OtherReserved, R, J},
    Entry{"MODIFY", Keyword::OtherReserved, R, J},
    Entry{"NATURAL", Keyword::Natural, N, J},
    Entry{"NEXTVAL", Keyword::Nextval, N, A},
    Entry{"NOAUDIT", Keyword::OtherReserved, R, J},
    Entry{"NOCACHE", Keyword::Nocache, N, A},
    Entry{"NOCOMPRESS", Keyword::OtherReserved, R, J},
    Entry{"NOCYCLE", Keyword::Nocycle, N, A},
    Entry{"NOMAXVALUE", Keyword::Nomaxvalue, N, A},
    Entry{"NOMINVALUE", Keyword::Nominvalue, N, A},
    Entry{"NOORDER", Keyword::Noorder, N, A},
    Entry{"NOT", Keyword::Not, R, J},
    Entry{"NOWAIT", Keyword::OtherReserved, R, J},
    Entry{"NULL", Keyword::Null, R, J},
    Entry{"NULLS", Keyword::Nulls, N, J},
    Entry{"NUMBER", Keyword::Number, R, J},
    Entry{"OF", Keyword::Of, R, J},
    Entry{"OFFLINE", Keyword::OtherReserved, R, J},
    Entry{"ON", Keyword::On, R, J},
    Entry{"ONLINE", Keyword::OtherReserved, R, J},
    Entry{"OPTION", Keyword::OtherReserved, R, J},
    Entry{"OR", Keyword::Or, R, J},
    Entry{"ORDER", Keyword::Order, R, J},
    Entry{"OUTER", Keyword::Outer, N, J},
    Entry{"PCTFREE", Keyword::OtherReserved, R, J},
    Entry{"PRIMARY", Keyword::Primary, N, J},
    Entry{"PRIOR", Keyword::Prior, R, J},
    Entry{"PRIVILEGES", Keyword::OtherReserved, R, J},
    Entry{"PUBLIC", Keyword::OtherReserved, R, J},
    Entry{"RAW", Keyword::OtherReserved, R, J},
    Entry{"REFERENCES", Keyword::References, N, J},
    Entry{"RENAME", Keyword::OtherReserved, R, J},
    Entry{"RESOURCE", Keyword::OtherReserved, R, J},
    Entry{"REVOKE", Keyword::OtherReserved, R, J},
    Entry{"RIGHT", Keyword::Right, N, J},
    Entry{"ROLE", Keyword::Role, N, A},
    Entry{"ROLLBACK", Keyword::Rollback, N, A},
    Entry{"ROW", Keyword::OtherReserved, R, J},
    Entry{"ROWID", Keyword::Rowid, R, J},
    Entry{"ROWNUM", Keyword::Rownum, R, J},
    Entry{"ROWS", Keyword::OtherReserved, R, J},
    Entry{"SELECT", Keyword::Select, R, J},
    Entry{"SEQUENCE", Keyword::Sequence, N, A},
    Entry{"SESSION", Keyword::Session, R, J},
    Entry{"SET", Keyword::Set, R, J},
    Entry{"SHARE", Keyword::OtherReserved, R, J},
    Entry{"SIZE", Keyword::OtherReserved, R, J},
    Entry{"SMALLINT", Keyword::OtherReserved, R, J},
    Entry{"START", Keyword::Start, R, J},
    Entry{"SUCCESSFUL", Keyword::OtherReserved, R, J},
    Entry{"SYNONYM", Keyword::OtherReserved, R, J},
    Entry{"SYSDATE", Keyword::Sysdate, R, J},
    Entry{"TABLE", Keyword::Table, R, J},
    Entry{"THEN", Keyword::Then, R, J},
    Entry{"TO", Keyword::To, R, J},
    Entry{"TRIGGER", Keyword::OtherReserved, R, J},
    Entry{"UID", Keyword::OtherReserved, R, J},
    Entry{"UNION", Keyword::Union, R, J},
    Entry{"UNIQUE", Keyword::Unique, R, J},
    Entry{"UPDATE", Keyword::Update, R, J},
    Entry{"USER", Keyword::User, R, J},
    Entry{"USING", Keyword::Using, N, J},
    Entry{"VALIDATE", Keyword::OtherReserved, R, J},
    Entry{"VALUES", Keyword::Values, R, J},
    Entry{"VARCHAR", Keyword::Varchar, R, J},
    Entry{"VARCHAR2", Keyword::Varchar2, R, J},
    Entry{"VIEW", Keyword::OtherReserved, R, J},
    Entry{"WHEN", Keyword::When, N, J},
    Entry{"WHENEVER", Keyword::OtherReserved, R, J},
    Entry{"WHERE", Keyword::Where, R, J},
    Entry{"WITH", Keyword::With, R, J},
    Entry{"WORK", Keyword::Work, N, A},
};

constexpr bool sorted() {
    for (std::size_t i = 1; i < kTable.size(); ++i) {
        if (!(kTable[i - 1].word < kTable[i].word)) {
            return false;
        }
    }
    return true;
}
static_assert(sorted(), "the keyword table must stay sorted for binary search");

constexpr std::size_t kLongest = 16; // no keyword is longer

} // namespace

KeywordInfo lookupKeyword(std::string_view word) {
    if (word.empty() || word.size() > kLongest) {
        return {};
    }
    char upper[kLongest];
    for (std::size_t i = 0; i < word.size(); ++i) {
        const auto c = static_cast<unsigned char>(word[i]);
        upper[i] = static_cast<char>(c < 0x80 ? std::toupper(c) : c);
    }
    const std::string_view key(upper, word.size());
    const auto it = std::lower_bound(kTable.begin(), kTable.end(), key,
                                     [](const Entry &e, std::string_view k) { return e.word < k; });
    if (it == kTable.end() || it->word != key) {
        return {};
    }
    return {it->keyword, it->reserved, it->joins};
}

} // namespace zdb::oracle
