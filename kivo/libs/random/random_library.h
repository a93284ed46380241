#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/json.h"
#include "engine/random/multiply_with_carry.h"

namespace pockle {

// Pockle.Random: whole numbers, coin flips, table entries, texts, colours and identifiers from
// one seeded multiply-with-carry generator. Seeding also seeds the process-wide standard
// generator (engine::random::standard() and std::srand) with the same seed.
class RandomLibrary {
  public:
    // One entry of a table: its value and its key (a 1-based position for a list).
    struct Entry {
        Json value;
        Json key;
    };

    static RandomLibrary& instance();

    // Options record {seed}; a number counts as {seed = number}; no seed seeds from the clock.
    void init(const Json& options = Json::object());
    const Json& params() const { return _params; }
    // Without a seed: the wall-clock time in whole seconds.
    void seed(std::optional<std::int64_t> seed = std::nullopt);

    // From a to b, both included (either order); with one argument from 0 to a.
    std::int64_t inRange(std::int64_t a, std::int64_t b);
    std::int64_t inRange(std::int64_t a);
    // A random entry of a list or record with its key; nothing for an empty or non-table value.
    std::optional<Entry> fromList(const Json& table);
    template <typename T>
    std::optional<T> fromList(const std::vector<T>& list) {
        if (list.empty()) return std::nullopt;
        return list[static_cast<std::size_t>(inRange(1, static_cast<std::int64_t>(list.size())) - 1)];
    }

    // Options: includeSymbols, includeNumbers, includeLowercase, includeUppercase, includeSpaces,
    // each on unless false. Nothing for a length below 1 or when every set is off.
    std::optional<std::string> string(int length, const Json& options = nullptr);
    // By character codes; options as above plus beginWithALetter and excludeDuplicates (on unless
    // false). Nothing for a length below 1 or when no candidate exists.
    std::optional<std::string> stringEX(int length, const Json& options = nullptr);

    bool coinFlip();
    // r, g, b, each 0 to 1 in steps of 0.01.
    std::array<double, 3> colour();
    // Version-4 form: xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx, lower-case hex, y one of 8, 9, a, b.
    std::string uuid();

    void destroy();

  private:
    engine::random::MultiplyWithCarry& generator();

    Json _params = Json::object();
    std::unique_ptr<engine::random::MultiplyWithCarry> _generator;
};

}  // namespace pockle
