// Case mapping limited to what unquoted Oracle names can hold in a Latin-1 database.
#include "platform/db/oracle/lexer/Text.h"

namespace zdb::oracle {

std::string upperName(std::string_view name) {
    std::string out(name);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto c = static_cast<unsigned char>(out[i]);
        if (c >= 'a' && c <= 'z') {
            out[i] = static_cast<char>(c - 'a' + 'A');
        } else if (c == 0xC3 && i + 1 < out.size()) {
            // U+00E0..U+00FE (à..þ, except ÷) map to U+00C0..U+00DE
            const auto d = static_cast<unsigned char>(out[i + 1]);
            if (d >= 0xA0 && d <= 0xBE && d != 0xB7) {
                out[i + 1] = static_cast<char>(d - 0x20);
            }
            ++i;
        }
    }
    return out;
}

std::string lowerAsciiName(std::string_view name) {
    std::string out(name);
    for (char &c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    return upperName(a) == upperName(b);
}

bool sameSqliteName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

namespace {
std::string quoted(std::string_view text, char quote) {
    std::string out;
    out.reserve(text.size() + 2);
    out.push_back(quote);
    for (const char c : text) {
        out.push_back(c);
        if (c == quote) {
            out.push_back(quote);
        }
    }
    out.push_back(quote);
    return out;
}
} // namespace

std::string quoteName(std::string_view name) {
    return quoted(name, '"');
}
std::string quoteText(std::string_view text) {
    return quoted(text, '\'');
}

} // namespace zdb::oracle
