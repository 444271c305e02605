// Info texts of the registrations: a bracketed list of key="value" pairs, such as
// [ReturnName="AdicionarCargaResult"] or [Namespace="…", ArrayItemName="Protocolos"].
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zsoap {

// "[k1=\"v1\", k2=\"v2\"]"; empty pairs give an empty text.
std::string makeInfo(const std::vector<std::pair<std::string, std::string>> &pairs);
// The value of `key` in an info text; empty when absent.
std::string infoValue(std::string_view info, std::string_view key);

} // namespace zsoap
