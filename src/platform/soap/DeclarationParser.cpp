// Reader of the declaration notation: statements start in column 0, lines that start with
// blanks continue them. Works on string views of the text; names are copied once into the
// syntax tree.
#include "platform/soap/DeclarationSyntax.h"

#include <map>

namespace zsoap {

// Turns the text of one declaration file into a syntax tree, in a single pass. parseDeclarations()
// makes a Parser, whose run() groups lines into statements, reads the header and then hands each
// statement in turn to the method for its keyword, which adds to file_. Order matters: the header
// decides which statements are allowed, and a namespace statement sets the section and alias that
// later types and references use. References are recorded by name and namespace, not looked up
// here. The first mistake throws a DeclarationError with path and line, so no partial tree is
// returned.
DeclarationError::DeclarationError(const std::string &file, int line, const std::string &message)
    : std::runtime_error(file + ":" + std::to_string(line) + ": " + message) {}

namespace {

// The carriage return counts as blank, so lines ending in CR LF read the same as those ending in
// LF. The line feed is missing because statementsOf() has already cut the text there.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// The result is a view into the same buffer, so it is valid only as long as the text behind it.
std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && isBlank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

bool startsWith(std::string_view s, std::string_view prefix) {
    // substr() clamps to the length of s, so a text shorter than the prefix compares unequal.
    return s.substr(0, prefix.size()) == prefix;
}

// Splits on `sep`, trimming each piece and dropping empty ones.
std::vector<std::string_view> split(std::string_view s, char sep) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    // The loop goes one step past the last character so that the final piece, which has no
    // separator after it, is also stored. With ';' the text "A; ;B" gives A and B.
    for (std::size_t i = 0; i <= s.size(); ++i) {
        if (i == s.size() || s[i] == sep) {
            const std::string_view piece = trim(s.substr(start, i - start));
            if (!piece.empty()) {
                out.push_back(piece);
            }
            start = i + 1;
        }
    }
    return out;
}

// Words separated by blanks; a word may be, or end in, a "quoted text" with blanks.
std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && isBlank(s[i])) {
            ++i;
        }
        if (i >= s.size()) {
            break;
        }
        const std::size_t start = i;
        bool quoted = false;
        // Blanks inside quotes do not end the word, so action="a b" stays one word, with its
        // quotes still in it. A quote that is never closed takes the rest of the text.
        while (i < s.size() && (quoted || !isBlank(s[i]))) {
            if (s[i] == '"') {
                quoted = !quoted;
            }
            ++i;
        }
        out.push_back(s.substr(start, i - start));
    }
    return out;
}

// A piece of a statement with the line it comes from.
struct Piece {
    std::string_view text;
    int line;
};

// The head is the line in column 0 and the continuation holds the indented lines under it. Each
// piece keeps its own line number, so that an error points at the line it is on.
struct Statement {
    Piece head;
    std::vector<Piece> continuation;
};

// Holds the state for one file: the tree being built, the aliases declared so far and the current
// section.
class Parser {
public:
    Parser(std::string path, const NamespaceRoots &roots)
        : roots_(roots) {
        file_.path = std::move(path);
    }

    FileSyntax run(std::string_view text) {
        std::vector<Statement> statements = statementsOf(text);
        // Text with nothing but blank lines and comments also ends up here.
        if (statements.empty()) {
            fail(1, "empty file: expected 'unit NAME' or 'library NAME'");
        }
        // Must come before the other statements, which test file_.isUnit to decide what they
        // accept.
        header(statements.front());
        for (std::size_t i = 1; i < statements.size(); ++i) {
            statement(statements[i]);
        }
        // The tree is moved out, so a parser serves for one run only.
        return std::move(file_);
    }

private:
    // Being noreturn lets methods with a result, such as uriOf(), end in a call to it without a
    // return statement.
    [[noreturn]] void fail(int line, const std::string &message) const {
        throw DeclarationError(file_.path, line, message);
    }

    static std::vector<Statement> statementsOf(std::string_view text) {
        std::vector<Statement> out;
        int lineNo = 0;
        std::size_t pos = 0;
        while (pos <= text.size()) {
            std::size_t end = text.find('\n', pos);
            if (end == std::string_view::npos) {
                end = text.size();
            }
            const std::string_view line = text.substr(pos, end - pos);
            // Counted before blank and comment lines are skipped, so the numbers match the file.
            ++lineNo;
            pos = end + 1;
            const std::string_view body = trim(line);
            // The test is on the trimmed line, so an indented comment is skipped too, and a
            // comment or blank line between continuation lines does not end the statement.
            if (body.empty() || body.front() == '#') {
                continue;
            }
            // The line cannot be empty here, since its trimmed body is not, so front() is valid.
            if (isBlank(line.front())) {
                if (out.empty()) {
                    out.push_back({{body, lineNo}, {}}); // reported as a bad header
                } else {
                    out.back().continuation.push_back({body, lineNo});
                }
            } else {
                out.push_back({{body, lineNo}, {}});
            }
            if (end == text.size()) {
                break;
            }
        }
        return out;
    }

    void header(const Statement &s) {
        const auto w = words(s.head.text);
        if (w.size() != 2 || (w[0] != "unit" && w[0] != "library")) {
            fail(s.head.line, "expected 'unit NAME' or 'library NAME'");
        }
        file_.isUnit = w[0] == "unit";
        file_.name = std::string(w[1]);
        if (!s.continuation.empty()) {
            fail(s.continuation.front().line, "unexpected indented line");
        }
    }

    void statement(const Statement &s) {
        const std::string_view text = s.head.text;
        // The keyword also ends at a colon, because "arrays: A of B" has no blank after its
        // keyword. With no delimiter at all the whole text is the keyword.
        const std::string_view keyword = text.substr(0, text.find_first_of(" \t:"));
        if (keyword == "namespace") {
            namespaceStatement(s);
        } else if (keyword == "aliases") {
            const auto w = words(text);
            if (!file_.isUnit || w.size() != 2 || (w[1] != "all" && w[1] != "none")) {
                fail(s.head.line, "expected 'aliases all' or 'aliases none' in a unit file");
            }
            file_.aliasesAll = w[1] == "all";
        } else if (keyword == "import") {
            const auto w = words(text);
            if (!file_.isUnit || w.size() != 2) {
                fail(s.head.line, "expected 'import LIBRARY' in a unit file");
            }
            // Index -1 marks an import; types put their index in file_.types there. The one list
            // thus keeps imports and types in the order in which they were written.
            file_.order.push_back({-1, std::string(w[1]), s.head.line});
        } else if (keyword == "class" || keyword == "enum") {
            typeStatement(s, keyword == "class" ? TypeKind::Class : TypeKind::Enum);
        } else if (keyword == "array" || keyword == "text") {
            // These two forms fit on one line; a list of arrays over several lines is written with
            // 'arrays:'.
            if (!s.continuation.empty()) {
                fail(s.continuation.front().line, "unexpected indented line");
            }
            if (keyword == "array") {
                // Skips the five letters of "array"; the blank after them is dropped when the rest
                // is split into words.
                arrayDecl(s.head.text.substr(5), s.head.line);
            } else {
                textDecl(s.head);
            }
        } else if (keyword == "arrays") {
            arraysStatement(s);
        } else if (keyword == "interface") {
            interfaceStatement(s);
        } else {
            fail(s.head.line, "unknown statement '" + std::string(keyword) + "'");
        }
    }

    void namespaceStatement(const Statement &s) {
        const auto w = words(s.head.text);
        // Two words return to a section declared earlier, with its URI and its units; the longer
        // form below declares a new one.
        if (w.size() == 2) {
            const auto it = aliases_.find(std::string(w[1]));
            if (it == aliases_.end()) {
                fail(s.head.line, "namespace alias not declared: " + std::string(w[1]));
            }
            switchTo(it->second, s.head.line);
            return;
        }
        // The equals sign has to be a word of its own, so "A=urn:x" without blanks is refused.
        if (w.size() < 4 || w[2] != "=") {
            fail(s.head.line, "expected 'namespace ALIAS = FORM [units U…]'");
        }
        const std::string alias(w[1]);
        // Refusing a second declaration keeps an alias bound to one URI for the whole file, so
        // references already resolved through it agree with later ones.
        if (aliases_.count(alias) != 0) {
            fail(s.head.line, "namespace alias declared twice: " + alias);
        }
        Section section;
        section.uri = uriOf(w[3], s.head.line);
        if (w.size() > 4) {
            // The word 'units' needs at least one name after it, so a section with hasUnits set
            // never has an empty list.
            if (w[4] != "units" || w.size() == 5) {
                fail(s.head.line, "expected 'units U1 U2 …' after the namespace form");
            }
            if (file_.isUnit) {
                fail(s.head.line, "'units' belongs in library files");
            }
            section.hasUnits = true;
            for (std::size_t i = 5; i < w.size(); ++i) {
                section.units.emplace_back(w[i]);
            }
        }
        // Stored for later references and made current at once: the types that follow belong to it
        // without a further statement.
        aliases_[alias] = section;
        switchTo(section, s.head.line);
        if (!s.continuation.empty()) {
            fail(s.continuation.front().line, "unexpected indented line");
        }
    }

    // What a namespace statement sets for the types after it. hasUnits tells a section with a
    // units list from one without.
    struct Section {
        std::string uri;
        bool hasUnits = false;
        std::vector<std::string> units;
    };

    void switchTo(const Section &section, int) {
        // A copy, so current_ does not depend on the entry in aliases_.
        current_ = section;
        haveCurrent_ = true;
    }

    std::string uriOf(std::string_view form, int line) const {
        // The length test refuses a bare "contract:". The form "contract:Orders" becomes the data
        // contract root followed by "/2004/07/Orders".
        if (startsWith(form, "contract:") && form.size() > 9) {
            return roots_.dataContract + "/2004/07/" + std::string(form.substr(9));
        }
        if (startsWith(form, "urn:")) {
            return std::string(form);
        }
        if (form == "arrays") {
            return roots_.serialization + "/2003/10/Serialization/Arrays";
        }
        if (form == "message") {
            return roots_.serialization + "/Message";
        }
        if (form == "service") {
            return roots_.service + "/";
        }
        if (form == "tracking") {
            return roots_.tracking + "/sivirafull/Service.asmx";
        }
        if (form == "meat") {
            return roots_.meatReader + "/";
        }
        if (form == "freight") {
            return roots_.freight;
        }
        fail(line, "unknown namespace form '" + std::string(form) + "'");
    }

    // The reference points into the map, whose entries are not removed and do not move when others
    // are added. An alias must be declared above its first use.
    const std::string &aliasUri(std::string_view alias, int line) const {
        const auto it = aliases_.find(std::string(alias));
        if (it == aliases_.end()) {
            fail(line, "namespace alias not declared: " + std::string(alias));
        }
        return it->second.uri;
    }

    RefSyntax ref(std::string_view text, int line) const {
        RefSyntax r;
        r.text = std::string(text);
        if (text.empty()) {
            fail(line, "missing type");
        }
        // A leading '=' names a class directly, so no namespace is recorded.
        if (text.front() == '=') {
            r.kind = RefSyntax::ByClass;
            r.name = std::string(text.substr(1));
            return r;
        }
        // The last colon splits the text, so what stands before it is the alias even if that holds
        // a colon itself.
        const std::size_t colon = text.rfind(':');
        if (colon != std::string_view::npos) {
            r.kind = RefSyntax::Qualified;
            r.ns = aliasUri(text.substr(0, colon), line);
            r.name = std::string(text.substr(colon + 1));
            return r;
        }
        // Built-in names win over declared ones. A declared type with the same name can only be
        // reached through an alias or with '='.
        r.builtin = builtinFromName(text);
        if (r.builtin != Builtin::None) {
            r.kind = RefSyntax::BuiltinType;
            return r;
        }
        r.kind = RefSyntax::Plain;
        // The namespace is fixed at this point of the file; a later switch of section does not
        // change references already read.
        r.ns = current_.uri;
        r.name = std::string(text);
        return r;
    }

    // Splits "Type!?" into the type and its mark.
    static std::string_view stripMark(std::string_view token, std::string_view &mark) {
        // The longest mark is tried first. If "?" came before it, "Order!?" would lose only the
        // question mark and leave "Order!" as the type.
        for (std::string_view m :
             {std::string_view("!?"), std::string_view("!"), std::string_view("?")}) {
            // The token must be longer than the mark, so a lone "?" is left as it is and never
            // becomes an empty type name.
            if (token.size() > m.size() && token.substr(token.size() - m.size()) == m) {
                mark = m;
                return token.substr(0, token.size() - m.size());
            }
        }
        mark = {};
        return token;
    }

    // No mark means optional, "?" optional and nillable, "!" neither, and "!?" nillable but not
    // optional.
    static std::uint32_t elementFlags(std::string_view mark) {
        if (mark == "?") {
            return IS_OPTN | IS_NLBL;
        }
        if (mark == "!") {
            return 0;
        }
        if (mark == "!?") {
            return IS_NLBL;
        }
        return IS_OPTN;
    }

    static bool isItemName(std::string_view w) {
        // At least one character is needed between the brackets, so "[]" is not an item name.
        return w.size() > 2 && w.front() == '[' && w.back() == ']';
    }

    // Adds a type to file_ from its name and the words after it. The returned reference points
    // into the vector file_.types, so it must not be used after the next call, which may move the
    // elements.
    TypeSyntax &newType(TypeKind kind, std::string_view headWords, int line) {
        if (!haveCurrent_) {
            fail(line, "a declaration needs a 'namespace' statement before it");
        }
        TypeSyntax t;
        t.kind = kind;
        t.ns = current_.uri;
        t.hasUnits = current_.hasUnits;
        t.units = current_.units;
        t.line = line;
        const auto w = words(headWords);
        if (w.empty()) {
            fail(line, "missing type name");
        }
        t.xmlName = std::string(w[0]);
        for (std::size_t i = 1; i < w.size(); ++i) {
            // When nothing follows 'extends', this test fails and the word falls through to the
            // error at the end.
            if (w[i] == "extends" && kind == TypeKind::Class && i + 1 < w.size()) {
                t.hasBase = true;
                // The increment consumes the base's name, which would otherwise be read as the
                // next word.
                t.base = ref(w[++i], line);
            } else if (w[i] == "alias" && (kind == TypeKind::Class || kind == TypeKind::Array)) {
                t.alias = true;
            } else if (w[i].size() > 1 && w[i].front() == '=') {
                t.explicitName = std::string(w[i].substr(1));
            } else if (w[i].size() > 1 && w[i].front() == '@') {
                if (file_.isUnit) {
                    fail(line, "'@units' belongs in library files");
                }
                t.hasUnits = true;
                // The list after '@' replaces the section's units for this type alone; the section
                // itself is unchanged. Blanks separate words, so "@U1,U2" must be written without
                // them.
                t.units.clear();
                for (std::string_view u : split(w[i].substr(1), ',')) {
                    t.units.emplace_back(u);
                }
            } else {
                fail(line, "unexpected word '" + std::string(w[i]) + "' in the declaration of " +
                               t.xmlName);
            }
        }
        // Has to precede the push_back below: the size before it is the index the new type will
        // get.
        file_.order.push_back({static_cast<int>(file_.types.size()), {}, line});
        file_.types.push_back(std::move(t));
        return file_.types.back();
    }

    // "NAME words…: body" with continuation lines; returns the body pieces split by `sep`.
    std::vector<Piece> body(const Statement &s, std::string_view afterKeyword, char sep,
                            std::string_view &headWords) const {
        std::size_t colon = std::string_view::npos;
        for (std::size_t i = 0; i < afterKeyword.size(); ++i) {
            // Only a colon before a blank or the end of the text closes the head, so those in
            // qualified names are passed over. In "Foo extends a:Bar: X int" the first colon is
            // followed by B and skipped, and the body starts after Bar.
            if (afterKeyword[i] == ':' &&
                (i + 1 == afterKeyword.size() || isBlank(afterKeyword[i + 1]))) {
                colon = i;
                break;
            }
        }
        if (colon == std::string_view::npos) {
            fail(s.head.line, "expected ':' after the type's name and words");
        }
        headWords = afterKeyword.substr(0, colon);
        std::vector<Piece> out;
        for (std::string_view p : split(afterKeyword.substr(colon + 1), sep)) {
            out.push_back({p, s.head.line});
        }
        // Each line is split on its own, so the end of a line also ends a piece and needs no
        // separator.
        for (const Piece &c : s.continuation) {
            for (std::string_view p : split(c.text, sep)) {
                out.push_back({p, c.line});
            }
        }
        return out;
    }

    void typeStatement(const Statement &s, TypeKind kind) {
        const std::string_view rest = s.head.text.substr(kind == TypeKind::Class ? 5 : 4);
        std::string_view headWords;
        // Elements of a class are separated by semicolons, values of an enumeration by commas.
        const std::vector<Piece> pieces =
            body(s, rest, kind == TypeKind::Class ? ';' : ',', headWords);
        // The reference stays valid below because reading values and elements adds no type.
        TypeSyntax &t = newType(kind, headWords, s.head.line);
        if (kind == TypeKind::Enum) {
            for (const Piece &p : pieces) {
                if (words(p.text).size() != 1) {
                    fail(p.line, "an enumeration value is one word: '" + std::string(p.text) + "'");
                }
                t.values.emplace_back(p.text);
            }
            // An enumeration needs a value, while a class may have an empty body.
            if (t.values.empty()) {
                fail(s.head.line, "enumeration without values: " + t.xmlName);
            }
            return;
        }
        for (const Piece &p : pieces) {
            t.elements.push_back(element(p));
        }
    }

    ElementSyntax element(const Piece &p) const {
        const auto w = words(p.text);
        if (w.size() < 2) {
            fail(p.line, "expected 'Name Type[mark]' in '" + std::string(p.text) + "'");
        }
        ElementSyntax e;
        e.name = std::string(w[0]);
        e.line = p.line;
        std::string_view mark;
        // The mark is taken off first, or it would become part of the type's name; the call also
        // sets mark for the next line.
        e.type = ref(stripMark(w[1], mark), p.line);
        e.flags = elementFlags(mark);
        // The words after the type may come in any order, and their flags are added to those from
        // the mark.
        for (std::size_t i = 2; i < w.size(); ++i) {
            if (isItemName(w[i])) {
                e.itemName = std::string(w[i].substr(1, w[i].size() - 2));
            } else if (w[i] == "unbounded") {
                e.flags |= IS_UNBD;
            } else if (w[i] == "unqualified") {
                e.flags |= IS_UNQL;
            } else if (w[i] == "ref") {
                e.flags |= IS_REF;
            } else {
                fail(p.line, "unexpected word '" + std::string(w[i]) + "' of element " + e.name);
            }
        }
        return e;
    }

    void arrayDecl(std::string_view text, int line) {
        const auto w = words(text);
        if (w.size() < 3 || w[1] != "of") {
            fail(line, "expected 'ArrayName of ItemType' in '" + std::string(trim(text)) + "'");
        }
        // Rebuilds the head without "of" and the item type, so that newType() sees only what it
        // knows: "Orders of Order alias" becomes "Orders alias". Its views into this local string
        // are copied before the method returns.
        std::string head(w[0]);
        for (std::size_t i = 3; i < w.size(); ++i) {
            head += ' ';
            head += w[i];
        }
        TypeSyntax &t = newType(TypeKind::Array, head, line);
        t.item = ref(w[2], line);
    }

    void arraysStatement(const Statement &s) {
        std::string_view headWords;
        const std::vector<Piece> pieces = body(s, s.head.text.substr(6), ';', headWords);
        // The group has no name or words of its own, so nothing may stand between the keyword and
        // the colon.
        if (!trim(headWords).empty()) {
            fail(s.head.line, "expected 'arrays: A of B; C of D'");
        }
        for (const Piece &p : pieces) {
            // Each piece becomes a separate array type and reports errors with its own line.
            arrayDecl(p.text, p.line);
        }
    }

    void textDecl(const Piece &head) { newType(TypeKind::Text, head.text.substr(4), head.line); }

    static std::string unquote(std::string_view v) {
        // Quotes are removed only as a pair around the whole value; otherwise the value is
        // returned as it is.
        if (v.size() >= 2 && v.front() == '"' && v.back() == '"') {
            return std::string(v.substr(1, v.size() - 2));
        }
        return std::string(v);
    }

    // Replaces each alias in braces by its URI and copies the rest: with alias a for urn:x,
    // "{a}/Get" becomes "urn:x/Get".
    std::string expandAction(std::string_view action, int line) const {
        std::string out;
        std::size_t i = 0;
        while (i < action.size()) {
            if (action[i] == '{') {
                const std::size_t end = action.find('}', i);
                if (end == std::string_view::npos) {
                    fail(line, "unclosed '{' in the action template");
                }
                out += aliasUri(action.substr(i + 1, end - i - 1), line);
                i = end + 1;
            } else {
                out += action[i++];
            }
        }
        return out;
    }

    void interfaceStatement(const Statement &s) {
        if (!file_.isUnit) {
            fail(s.head.line, "interfaces belong in unit files");
        }
        const auto w = words(s.head.text);
        if (w.size() < 3) {
            fail(s.head.line, "expected 'interface NAME {GUID} ns=… encoding=… action=… style=…'");
        }
        InterfaceSyntax i;
        i.name = std::string(w[1]);
        i.guid = std::string(w[2]);
        i.line = s.head.line;
        // A GUID in text form has 36 characters, and the braces make 38.
        if (i.guid.size() != 38 || i.guid.front() != '{' || i.guid.back() != '}') {
            fail(s.head.line, "expected a GUID in braces after the interface name");
        }
        // Tracked apart from the values, so that an empty one, such as encoding="", still counts
        // as given.
        bool haveNs = false;
        bool haveEncoding = false;
        bool haveAction = false;
        bool haveStyle = false;
        for (std::size_t k = 3; k < w.size(); ++k) {
            const std::string_view word = w[k];
            if (startsWith(word, "ns=")) {
                i.ns = aliasUri(word.substr(3), s.head.line);
                haveNs = true;
            } else if (startsWith(word, "encoding=")) {
                i.encoding = unquote(word.substr(9));
                haveEncoding = true;
            } else if (startsWith(word, "action=")) {
                // The unquoted text is a temporary that lives to the end of this statement, long
                // enough for the view passed on.
                i.action = expandAction(unquote(word.substr(7)), s.head.line);
                haveAction = true;
            } else if (word == "style=document" || word == "style=rpc") {
                i.document = word == "style=document";
                haveStyle = true;
            } else if (word == "binding=http-get" || word == "binding=http-post") {
                // The binding may be left out, unlike the four settings checked below; the field
                // then keeps its initial value.
                i.binding = word == "binding=http-get" ? Binding::HttpGet : Binding::HttpPost;
            } else {
                fail(s.head.line,
                     "unexpected word '" + std::string(word) + "' of interface " + i.name);
            }
        }
        if (!haveNs || !haveEncoding || !haveAction || !haveStyle) {
            fail(s.head.line, "interface " + i.name + " needs ns=, encoding=, action= and style=");
        }
        // An interface's body has no separators: each continuation line is one operation.
        for (const Piece &p : s.continuation) {
            i.ops.push_back(operation(p));
        }
        file_.interfaces.push_back(std::move(i));
    }

    OpSyntax operation(const Piece &p) const {
        if (!startsWith(p.text, "op ")) {
            fail(p.line, "expected 'op Name(params) -> Result'");
        }
        const std::size_t open = p.text.find('(');
        // When no '(' is found, this search starts at npos and finds nothing either, so one test
        // covers both cases.
        const std::size_t close = p.text.find(')', open);
        if (open == std::string_view::npos || close == std::string_view::npos) {
            fail(p.line, "expected the parameters in parentheses");
        }
        OpSyntax op;
        op.line = p.line;
        // The name starts after the three characters of "op " and ends at the parenthesis.
        op.name = std::string(trim(p.text.substr(3, open - 3)));
        if (op.name.empty() || words(op.name).size() != 1) {
            fail(p.line, "bad operation name");
        }
        // Empty parentheses give no pieces, and so no parameters.
        for (std::string_view param : split(p.text.substr(open + 1, close - open - 1), ',')) {
            op.params.push_back(parameter(param, p.line));
        }
        std::string_view rest = trim(p.text.substr(close + 1));
        // An operation may end after its parameters; it then has no result.
        if (rest.empty()) {
            return op;
        }
        if (!startsWith(rest, "->")) {
            fail(p.line, "expected '-> Result' after the parameters");
        }
        rest = trim(rest.substr(2));
        const std::size_t arrow = rest.find("=>");
        // Without '=>' the arrow is npos and substr() takes all of the rest as the type.
        const std::string_view resultType = trim(rest.substr(0, arrow));
        if (resultType.empty() || words(resultType).size() != 1) {
            fail(p.line, "expected one result type after '->'");
        }
        op.hasResult = true;
        // No mark is stripped from the type here; for a result it belongs to the element's name
        // after '=>'.
        op.result = ref(resultType, p.line);
        if (arrow == std::string_view::npos) {
            return op;
        }
        const auto w = words(rest.substr(arrow + 2));
        if (w.empty()) {
            fail(p.line, "expected the result element's name after '=>'");
        }
        std::string_view mark;
        const std::string_view name = stripMark(w[0], mark);
        op.hasMethodInfo = true;
        for (char c : name) {
            // A percent sign stands for the operation's name: "%Result" in operation Get gives
            // "GetResult".
            if (c == '%') {
                op.returnName += op.name;
            } else {
                op.returnName += c;
            }
        }
        // As with elements, a name without a mark makes the result optional.
        op.methodFlags = elementFlags(mark);
        for (std::size_t i = 1; i < w.size(); ++i) {
            // The bare word asks for the namespace of the result's type, while "ns=" names an
            // alias, resolved at once.
            if (w[i] == "ns") {
                op.resultNsOfType = true;
            } else if (startsWith(w[i], "ns=")) {
                op.resultNsUri = aliasUri(w[i].substr(3), p.line);
            } else if (isItemName(w[i])) {
                op.resultItem = std::string(w[i].substr(1, w[i].size() - 2));
            } else if (w[i] == "unqualified") {
                op.methodFlags |= IS_UNQL;
            } else {
                fail(p.line, "unexpected word '" + std::string(w[i]) + "' of the result");
            }
        }
        return op;
    }

    ParamSyntax parameter(std::string_view text, int line) const {
        auto w = words(text);
        ParamSyntax p;
        std::size_t i = 0;
        if (!w.empty() && (w[0] == "var" || w[0] == "out")) {
            p.direction = w[0] == "var" ? ParamDirection::Var : ParamDirection::Out;
            // Moves past the direction word, so the name and type below are found at i and i + 1
            // in both cases.
            ++i;
        }
        if (w.size() < i + 2) {
            fail(line, "expected 'name Type' in parameter '" + std::string(text) + "'");
        }
        p.name = std::string(w[i]);
        std::string_view mark;
        const std::string_view type = stripMark(w[i + 1], mark);
        // Unlike an element, a parameter is not optional by default; that takes the word
        // 'optional', so the marks with "!" are refused.
        if (!mark.empty() && mark != "?") {
            fail(line, "a parameter's only mark is '?' (nillable): " + p.name);
        }
        p.type = ref(type, line);
        if (mark == "?") {
            p.registered = true;
            p.flags |= IS_NLBL;
        }
        for (std::size_t k = i + 2; k < w.size(); ++k) {
            // Any word after the type marks the parameter as registered, and so does the mark "?".
            // The word 'reg' exists for this effect alone.
            p.registered = true;
            if (w[k] == "ns") {
                p.nsOfType = true;
            } else if (startsWith(w[k], "ns=")) {
                p.nsUri = aliasUri(w[k].substr(3), line);
            } else if (isItemName(w[k])) {
                p.itemName = std::string(w[k].substr(1, w[k].size() - 2));
            } else if (w[k] == "unqualified") {
                p.flags |= IS_UNQL;
            } else if (w[k] == "optional") {
                p.flags |= IS_OPTN;
            } else if (w[k] != "reg") {
                fail(line, "unexpected word '" + std::string(w[k]) + "' of parameter " + p.name);
            }
        }
        return p;
    }

    // Held by reference, so the roots must outlive the parser.
    const NamespaceRoots &roots_;
    FileSyntax file_;
    std::map<std::string, Section> aliases_;
    Section current_;
    // Set by the first namespace statement and never cleared; newType() refuses a type before
    // that.
    bool haveCurrent_ = false;
};

} // namespace

FileSyntax parseDeclarations(std::string path, std::string_view text, const NamespaceRoots &roots) {
    // The parser lives only for this call, so the roots and the text need to last no longer than
    // the call itself.
    return Parser(std::move(path), roots).run(text);
}

} // namespace zsoap
