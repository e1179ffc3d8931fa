#pragma once
// The whole-number rule of remote values: a 32-bit signed decimal integer with optional white
// space around it and an optional leading sign. Fractions, empty texts, letters and numbers out
// of range are refused.
#include <optional>
#include <string_view>

namespace TORVEXA {

std::optional<int> ParseWholeNumber(std::string_view text);

}  // namespace TORVEXA
