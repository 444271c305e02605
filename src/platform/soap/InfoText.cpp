// Parsing and writing the registrations' bracketed info texts.
#include "InfoText.h"

namespace zsoap {

// Builds a bracketed text of key="value" pairs and looks a key up in one; values are copied
// without escaping, so they must hold no double quote, which ends a value.
std::string makeInfo(const std::vector<std::pair<std::string, std::string>> &pairs) {
    if (pairs.empty()) {
        return {};
    }
    std::string text = "[";
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        if (i > 0) {
            text += ", ";
        }
        text += pairs[i].first;
        text += "=\"";
        text += pairs[i].second;
        text += '"';
    }
    text += ']';
    return text;
}

std::string infoValue(std::string_view info, std::string_view key) {
    std::size_t pos = 0;
    while ((pos = info.find(key, pos)) != std::string_view::npos) {
        // The key must follow a bracket, blank or separator: looking for Name in [ReturnName="x"]
        // finds it inside the longer key, rejects it and searches on after it.
        const bool startsPair = pos > 0 && (info[pos - 1] == '[' || info[pos - 1] == ' ' ||
                                            info[pos - 1] == ',' || info[pos - 1] == ';');
        const std::size_t eq = pos + key.size();
        if (startsPair && eq + 1 < info.size() && info[eq] == '=' && info[eq + 1] == '"') {
            const std::size_t end = info.find('"', eq + 2);
            if (end != std::string_view::npos) {
                return std::string(info.substr(eq + 2, end - eq - 2));
            }
        }
        pos = eq;
    }
    return {};
}

} // namespace zsoap
