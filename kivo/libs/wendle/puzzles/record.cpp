/*
 * Reads the number fields of a puzzle record and reports records that cannot be played.
 * clampedCount() and pieceSequence() both go through wholeNumber() and answer with an empty
 * optional for unusable input, which the factories turn into a call of refuse().
 */
#include "kivo/libs/wendle/puzzles/record.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/log.h"

namespace wendle::puzzles::record {

namespace {

// Accepts 3 and 3.0 but not 3.5, "3" or true. The limit of 1e15 lies within the range where a
// double holds whole numbers exactly, so the cast is exact.
std::optional<long long> wholeNumber(const Json& value) {
    if (value.is_number_integer()) return value.get<long long>();
    if (value.is_number_float()) {
        const double d = value.get<double>();
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) return static_cast<long long>(d);
    }
    return std::nullopt;
}

}  // namespace

std::optional<int> clampedCount(const Json& record, const char* key, int lo, int hi) {
    auto it = record.find(key);
    if (it == record.end()) return std::nullopt;
    auto n = wholeNumber(*it);
    if (!n) return std::nullopt;
    // Clamped while still a long long, so that a huge number becomes hi instead of being cut to
    // some other int. With limits 1 and 8, 0 gives 1 and 20 gives 8.
    return static_cast<int>(std::clamp<long long>(*n, lo, hi));
}

// Keeps the order of the list. For 4 pieces, [4, 2] is accepted, while [], [0], [5] and [2, 2] are
// refused; a repeat could never be matched, as a piece enters the played sequence once.
std::optional<std::vector<int>> pieceSequence(const Json& record, int pieces) {
    auto it = record.find("requiredSequence");
    if (it == record.end() || !it->is_array() || it->empty() || it->size() > static_cast<std::size_t>(pieces))
        return std::nullopt;
    std::vector<int> out;
    std::set<int> seen;
    for (const auto& entry : *it) {
        auto n = wholeNumber(entry);
        // The range test comes before the cast to int, and insert() reports false in second for a
        // number already seen.
        if (!n || *n < 1 || *n > pieces || !seen.insert(static_cast<int>(*n)).second) return std::nullopt;
        out.push_back(static_cast<int>(*n));
    }
    return out;
}

// Returns a null pointer constant, so a factory can report and return an empty unique_ptr in one
// statement. The record may be of any JSON type here; without a string type it is shown as "?".
std::nullptr_t refuse(int index, const Json& record, const std::string& why) {
    const std::string type = record.is_object() && record.value("type", Json()).is_string()
                                 ? record["type"].get<std::string>()
                                 : std::string("?");
    engine::print("File error: splash puzzle " + std::to_string(index) + " (" + type +
                  ") cannot be played: " + why);
    return nullptr;
}

}  // namespace wendle::puzzles::record
