/*
 * Turns one seeded generator into numbers, list entries, texts, colours and identifiers. Each draw
 * passes through the two-argument inRange, which asks generator() for the object that seed()
 * built, so the methods share one sequence and a draw in one shifts what the others give next.
 * init reads a seed from its options and hands over to seed(). Drawing works without init, but
 * then from a clock-seeded generator. The same seed repeats the same results only while the order
 * and number of draws stay the same.
 */
#include "kivo/libs/random/random_library.h"

#include <cstdlib>
#include <ctime>
#include <set>

#include "engine/random/standard.h"

namespace pockle {

namespace {

// Whole seconds, so two seedings within the same second start the same sequence.
std::int64_t clockSeed() {
    return static_cast<std::int64_t>(std::time(nullptr));
}

// Only an explicit false switches an option off; absent or any other value leaves it on.
bool optionOn(const Json& options, const char* key) {
    // A null or other non-record value, such as the default argument, leaves all options on.
    if (!options.is_object()) return true;
    auto it = options.find(key);
    return it == options.end() || *it != false;
}

// Both ends are included: 48 to 57 adds ten codes.
void addRange(std::vector<int>& codes, int from, int to) {
    for (int code = from; code <= to; ++code) codes.push_back(code);
}

}  // namespace

RandomLibrary& RandomLibrary::instance() {
    static RandomLibrary library;
    return library;
}

void RandomLibrary::init(const Json& options) {
    if (options.is_number()) {
        _params = Json{{"seed", options}};
    } else if (options.is_object()) {
        _params = options;
    } else {
        _params = Json::object();
    }
    auto it = _params.find("seed");
    if (it != _params.end() && it->is_number()) {
        // A fractional seed loses its fraction, so 12.9 seeds as 12. A seed that is not a number,
        // such as a text, falls to the clock below.
        seed(it->is_number_float() ? static_cast<std::int64_t>(it->get<double>()) : it->get<std::int64_t>());
    } else {
        seed();
    }
}

void RandomLibrary::seed(std::optional<std::int64_t> seed) {
    const std::int64_t value = seed.value_or(clockSeed());
    // The cast keeps only the bits that fit an unsigned int, while the two generators below get
    // all 64. A negative seed wraps round in each.
    std::srand(static_cast<unsigned>(value));
    engine::random::standard().seed(static_cast<std::uint64_t>(value));
    _generator = std::make_unique<engine::random::MultiplyWithCarry>(static_cast<std::uint64_t>(value));
}

// The reference holds only until the next seed or destroy, since both let go of the object behind
// it. A generator made here leaves the process-wide ones as they were.
engine::random::MultiplyWithCarry& RandomLibrary::generator() {
    // Drawing before init or after destroy would otherwise have no generator at all.
    if (!_generator) _generator = std::make_unique<engine::random::MultiplyWithCarry>(clockSeed());
    return *_generator;
}

std::int64_t RandomLibrary::inRange(std::int64_t a, std::int64_t b) {
    return generator().range(a, b);
}

std::int64_t RandomLibrary::inRange(std::int64_t a) {
    return inRange(0, a);
}

std::optional<RandomLibrary::Entry> RandomLibrary::fromList(const Json& table) {
    if (!table.is_array() && !table.is_object()) return std::nullopt;
    if (table.empty()) return std::nullopt;
    // Positions are drawn from 1, so an index needs one taken off: with three entries a draw of 2
    // gives table[1] and the key 2. A record is walked k - 1 steps from its start and gives that
    // entry's own key.
    const auto k = inRange(1, static_cast<std::int64_t>(table.size()));
    if (table.is_array()) return Entry{table[static_cast<std::size_t>(k - 1)], Json(k)};
    auto it = table.begin();
    std::advance(it, k - 1);
    return Entry{*it, Json(it.key())};
}

std::optional<std::string> RandomLibrary::string(int length, const Json& options) {
    if (length < 1) return std::nullopt;
    std::string alphabet;
    if (optionOn(options, "includeSymbols")) alphabet += "!@#$%^&*()_+-={}|[]`~";
    if (optionOn(options, "includeNumbers")) alphabet += "0123456789";
    if (optionOn(options, "includeLowercase")) alphabet += "abcdefghijklmnopqrstuvwxyz";
    if (optionOn(options, "includeUppercase")) alphabet += "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    if (optionOn(options, "includeSpaces")) alphabet += " ";
    // An empty alphabet would leave the draw below with no character to pick.
    if (alphabet.empty()) return std::nullopt;
    std::string text;
    text.reserve(static_cast<std::size_t>(length));
    for (int i = 0; i < length; ++i) {
        // With only the digits on, the alphabet has 10 characters, and a draw of 4 picks index 3,
        // the character 3. The order in which the sets are joined above therefore decides which
        // text a seed gives.
        text +=
            alphabet[static_cast<std::size_t>(inRange(1, static_cast<std::int64_t>(alphabet.size())) - 1)];
    }
    return text;
}

std::optional<std::string> RandomLibrary::stringEX(int length, const Json& options) {
    if (length < 1) return std::nullopt;
    // An empty record is not the same as no record: it takes the set-by-set path and the duplicate
    // filter, while no record draws from codes 32 to 126 and returns unfiltered.
    const bool withOptions = options.is_object();
    std::vector<int> codes;
    if (!withOptions) {
        addRange(codes, 32, 126);
    } else {
        if (optionOn(options, "includeSymbols")) {
            addRange(codes, 33, 47);
            addRange(codes, 58, 64);
            addRange(codes, 123, 126);
        }
        if (optionOn(options, "includeNumbers")) addRange(codes, 48, 57);
        if (optionOn(options, "includeLowercase")) addRange(codes, 97, 122);
        if (optionOn(options, "includeUppercase")) addRange(codes, 65, 90);
        if (optionOn(options, "includeSpaces")) codes.push_back(32);
    }
    if (codes.empty()) return std::nullopt;

    std::string text;
    const auto begin = withOptions ? options.find("beginWithALetter") : options.end();
    // Unlike the other options this one must be exactly true; absent means off. With both letter
    // sets off there is no first letter to draw, so the whole call gives nothing.
    if (withOptions && begin != options.end() && *begin == true) {
        std::vector<int> letters;
        if (optionOn(options, "includeLowercase")) addRange(letters, 97, 122);
        if (optionOn(options, "includeUppercase")) addRange(letters, 65, 90);
        if (letters.empty()) return std::nullopt;
        text += static_cast<char>(*fromList(letters));
    }
    for (int i = 0; i < length; ++i) text += static_cast<char>(*fromList(codes));
    if (!withOptions) return text;

    if (optionOn(options, "excludeDuplicates")) {
        std::string unique;
        // The first of each character stays, in order: abca becomes abc, so the text can end up
        // shorter than the number of draws.
        std::set<char> seen;
        for (char c : text) {
            if (seen.insert(c).second) unique += c;
        }
        text = unique;
    }
    if (!optionOn(options, "includeSpaces")) {
        std::erase_if(text, [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
    }
    return text;
}

bool RandomLibrary::coinFlip() {
    return inRange(0, 1) == 1;
}

std::array<double, 3> RandomLibrary::colour() {
    std::array<double, 3> channels{};
    // A draw of 37 becomes 0.37.
    for (double& channel : channels) channel = static_cast<double>(inRange(100)) * 0.01;
    return channels;
}

std::string RandomLibrary::uuid() {
    static constexpr char hex[] = "0123456789abcdef";
    std::string text = "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx";
    // The dashes and the 4 match neither case and stay. One call takes 31 draws, 30 for the x
    // places and one for the y.
    for (char& c : text) {
        if (c == 'x')
            c = hex[inRange(0, 15)];
        else if (c == 'y')
            c = hex[inRange(8, 11)];
    }
    return text;
}

// Only the library's own generator goes; the process-wide ones keep their state. A later draw
// starts a new one from the clock.
void RandomLibrary::destroy() {
    _generator.reset();
}

}  // namespace pockle
