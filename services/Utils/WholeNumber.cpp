/*
 * Reads an int from text by stripping white space and one sign itself, leaving the digits to
 * std::from_chars and checking the range last.
 */
#include "services/Utils/WholeNumber.hpp"

#include <charconv>
#include <cstdint>

namespace TORVEXA {

namespace {
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
}  // namespace

std::optional<int> ParseWholeNumber(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // from_chars would take a sign of its own: only digits may follow ours.
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    // 64 bits let "-2147483648" through: its magnitude is one too large for an int, its negative
    // is not.
    int64_t magnitude = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    // "12a" stops at the letter, short of the end; a magnitude beyond 64 bits sets ec.
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    const int64_t value = negative ? -magnitude : magnitude;
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<int>(value);
}

}  // namespace TORVEXA
