// One pass over the bytes of a message, before any XML reader: tags, comments, CDATA and
// processing instructions are told apart by their first characters, quoted attribute values
// are skipped whole, and nothing is decoded.
#include "MessageBounds.h"

#include "platform/soap/Envelope.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace zsoap {

namespace {

// Walks the raw bytes of a message once and throws when a bound is passed, before an XML reader is
// built on them. checkMessageBounds tests the size and NUL bytes, then BoundsScan::run goes from
// one '<' to the next and markup decides what each one starts. Start tags push their number of
// namespace declarations on inScope_ and end tags pop it, with namespaces_ kept as the running
// sum. Tag names are not matched against each other here.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

class BoundsScan {
public:
    explicit BoundsScan(std::string_view xml)
        : xml_(xml) {}

    // Text between tags is jumped over. Each branch of markup moves pos_ past the '<' it was given
    // or throws, so the loop cannot stand still.
    void run() {
        while (pos_ < xml_.size()) {
            const std::size_t lt = xml_.find('<', pos_);
            if (lt == std::string_view::npos) {
                return;
            }
            pos_ = lt;
            markup();
        }
    }

private:
    void markup() {
        const std::string_view rest = xml_.substr(pos_);
        // Comments, CDATA and processing instructions are passed whole, because a '<' inside them
        // starts no tag and must not be counted.
        if (rest.starts_with("<!--")) {
            skipPast("-->");
        } else if (rest.starts_with("<![CDATA[")) {
            skipPast("]]>");
        } else if (rest.starts_with("<!DOCTYPE")) {
            fail("a message may not carry a DTD");
        } else if (rest.starts_with("<?")) {
            skipPast("?>");
        } else if (rest.starts_with("</")) {
            skipPast(">");
            // An end tag with nothing open is passed over, as popping an empty vector would be
            // undefined.
            if (!inScope_.empty()) {
                namespaces_ -= inScope_.back();
                inScope_.pop_back();
            }
        } else {
            startTag();
        }
    }

    // pos_ stays on the opening '<' until the end mark is found, so the error names the line where
    // the markup began.
    void skipPast(std::string_view end) {
        const std::size_t at = xml_.find(end, pos_ + 1);
        if (at == std::string_view::npos) {
            fail("not well-formed XML: unterminated markup");
        }
        pos_ = at + end.size();
    }

    // An attribute per name="value" (or 'value'); xmlns and xmlns:p declare namespaces.
    void startTag() {
        ++pos_;
        while (pos_ < xml_.size() && !isBlank(xml_[pos_]) && xml_[pos_] != '>' &&
               xml_[pos_] != '/') {
            ++pos_;
        }
        int attributes = 0;
        int declarations = 0;
        for (;;) {
            skipBlanks();
            if (pos_ >= xml_.size()) {
                fail("not well-formed XML: unterminated tag");
            }
            if (xml_[pos_] == '>') {
                ++pos_;
                open(declarations);
                return;
            }
            if (xml_.substr(pos_).starts_with("/>")) {
                pos_ += 2;
                // An empty element such as <a/> is not pushed: its declarations are measured
                // against the limit but go out of scope at once.
                checkNamespaces(declarations);
                return;
            }
            if (attribute()) {
                ++declarations;
            }
            // Counts before comparing, so 256 attributes pass and the 257th is refused. Namespace
            // declarations are included.
            if (++attributes > kMaxElementAttributes) {
                fail("more than " + std::to_string(kMaxElementAttributes) +
                     " attributes on one element");
            }
        }
    }

    // Skips one attribute; whether it declares a namespace.
    bool attribute() {
        const std::size_t nameStart = pos_;
        while (pos_ < xml_.size() && !isBlank(xml_[pos_]) && xml_[pos_] != '=' &&
               xml_[pos_] != '>') {
            ++pos_;
        }
        const std::string_view name = xml_.substr(nameStart, pos_ - nameStart);
        skipBlanks();
        if (pos_ >= xml_.size() || xml_[pos_] != '=') {
            fail("not well-formed XML: attribute without a value");
        }
        ++pos_;
        skipBlanks();
        if (pos_ >= xml_.size() || (xml_[pos_] != '"' && xml_[pos_] != '\'')) {
            fail("not well-formed XML: attribute value without quotes");
        }
        // The value ends at the same kind of quote that opened it, so a '>' or the other quote
        // inside it does not end the tag early.
        const std::size_t close = xml_.find(xml_[pos_], pos_ + 1);
        if (close == std::string_view::npos) {
            fail("not well-formed XML: unterminated attribute value");
        }
        pos_ = close + 1;
        return name == "xmlns" || name.starts_with("xmlns:");
    }

    void open(int declarations) {
        checkNamespaces(declarations);
        // Tested before the push: 64 elements may be open, and a start tag that would open a 65th
        // is refused.
        if (static_cast<int>(inScope_.size()) >= kMaxMessageDepth) {
            fail("elements nested more than " + std::to_string(kMaxMessageDepth) + " deep");
        }
        inScope_.push_back(declarations);
        namespaces_ += declarations;
    }

    void checkNamespaces(int declarations) {
        // The sum takes in this element's own declarations: with 250 in scope, 6 more pass and 7
        // more are refused.
        if (namespaces_ + declarations > kMaxNamespacesInScope) {
            fail("more than " + std::to_string(kMaxNamespacesInScope) +
                 " namespace declarations in scope");
        }
    }

    void skipBlanks() {
        while (pos_ < xml_.size() && isBlank(xml_[pos_])) {
            ++pos_;
        }
    }

    // The line is counted from the start of the message, and just on failure, so a good message
    // does not pay for it.
    [[noreturn]] void fail(const std::string &message) const {
        const std::size_t end = std::min(pos_, xml_.size());
        const auto line = 1 + std::count(xml_.begin(), xml_.begin() + end, '\n');
        throw EnvelopeError("line " + std::to_string(line) + ": " + message);
    }

    // A view of the caller's bytes, which must stay alive and unchanged during the scan.
    std::string_view xml_;
    std::size_t pos_ = 0;
    std::vector<int> inScope_; // namespace declarations of each open element
    int namespaces_ = 0;       // their sum
};

} // namespace

void checkMessageBounds(const QByteArray &xml) {
    // The size comes first, so the two passes over the bytes that follow are limited as well.
    if (xml.size() > kMaxMessageBytes) {
        throw EnvelopeError("message of " + std::to_string(xml.size()) +
                            " bytes, more than the limit of 16 MB (" +
                            std::to_string(kMaxMessageBytes) + " bytes)");
    }
    if (std::memchr(xml.constData(), 0, static_cast<std::size_t>(xml.size())) != nullptr) {
        // XML has no NUL character; UTF-16 text has one in every ASCII character.
        throw EnvelopeError("a message may not hold NUL bytes (UTF-16 is not taken)");
    }
    BoundsScan(std::string_view(xml.constData(), static_cast<std::size_t>(xml.size()))).run();
}

} // namespace zsoap
