// The words the dialect's parser gives a meaning to. Which of them Oracle reserves (so that
// they can never name a table, a column or an alias) is data of the keyword table, not
// scattered through the parser.
#pragma once

#include <string_view>

namespace zdb::oracle {

enum class Keyword {
    None, // an ordinary identifier
    // reserved by Oracle
    All,
    Alter,
    And,
    Any,
    As,
    Asc,
    Between,
    By,
    Char,
    Check,
    Connect,
    Create,
    Date,
    Default,
    Delete,
    Desc,
    Distinct,
    Drop,
    Else,
    Exists,
    For,
    From,
    Group,
    Having,
    Identified,
    In,
    Increment,
    Index,
    Insert,
    Integer,
    Intersect,
    Into,
    Is,
    Like,
    Minus,
    Not,
    Null,
    Number,
    Of,
    On,
    Or,
    Order,
    Prior,
    Rowid,
    Rownum,
    Select,
    Session,
    Set,
    Start,
    Sysdate,
    Table,
    Then,
    To,
    Union,
    Unique,
    Update,
    User,
    Values,
    Varchar,
    Varchar2,
    Where,
    With,
    OtherReserved, // reserved, without a meaning of its own here
    // not reserved: usable as names, meaningful in their place
    Begin,
    Cache,
    Case,
    Commit,
    Constraint,
    Cross,
    Currval,
    Cycle,
    Declare,
    End,
    Escape,
    First,
    Foreign,
    Full,
    Inner,
    Join,
    Key,
    Last,
    Left,
    Maxvalue,
    Minvalue,
    Natural,
    Nextval,
    Nocache,
    Nocycle,
    Nomaxvalue,
    Nominvalue,
    Noorder,
    Nulls,
    Outer,
    Primary,
    References,
    Right,
    Role,
    Rollback,
    Sequence,
    Using,
    When,
    Work,
};

struct KeywordInfo {
    Keyword keyword = Keyword::None;
    bool reserved = false; // Oracle's reserved words: never an identifier or alias
    bool joins = false;    // starts a join or a clause: never taken as an implicit alias
};

// Looks a word up case-insensitively; an ordinary identifier gives Keyword::None.
KeywordInfo lookupKeyword(std::string_view word);

} // namespace zdb::oracle
