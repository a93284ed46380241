/*
 * Checks the shared random library: seeding, ranges, picks from lists, strings, coin flips,
 * colours and ids. The tests work on one singleton whose generator state carries over from test to
 * test, so those that depend on a sequence seed it first. Set against that fixed seed, the
 * coverage checks draw often enough that every permitted value should turn up, and they fail on a
 * value that is missing as well as on one that is out of bounds.
 */
#include "kivo/libs/random/random_library.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <map>
#include <regex>
#include <set>

#include "engine/random/standard.h"
#include "kivo/libs/pockle.h"

using pockle::RandomLibrary;

namespace {

// Reseeds the singleton and returns it, so references from earlier calls see the new sequence too.
RandomLibrary& seeded(std::int64_t seed = 1234) {
    RandomLibrary& r = RandomLibrary::instance();
    r.init(seed);
    return r;
}

// Takes n draws from a range wide enough that two different sequences are very unlikely to agree.
std::vector<std::int64_t> draws(RandomLibrary& r, int n) {
    std::vector<std::int64_t> out;
    for (int i = 0; i < n; ++i) out.push_back(r.inRange(1, 1000000));
    return out;
}

}  // namespace

TEST(Random, ReachedThroughThePockleTable) {
    EXPECT_EQ(&Pockle.Random, &RandomLibrary::instance());
}

TEST(Random, FirstDrawsForAFixedSeedArePinned) {
    RandomLibrary& r = seeded(42);
    // Any change to the generator, to its seeding or to the way a draw is mapped onto a range
    // alters these numbers, and with them every sequence that games replay from a seed.
    EXPECT_EQ(draws(r, 5), (std::vector<std::int64_t>{478941, 520615, 375221, 942502, 914789}));
}

TEST(Random, TheSameSeedRepeatsTheSequence) {
    RandomLibrary& r = seeded(99);
    const auto first = draws(r, 100);
    // Seeding through seed(), init(number) and init with a "seed" option must all lead to the same
    // sequence. Only the options form is compared with params(), which hands the options back.
    r.seed(99);
    EXPECT_EQ(draws(r, 100), first);
    r.init(Json{{"seed", 99}});
    EXPECT_EQ(draws(r, 100), first);
    EXPECT_EQ(r.params(), (Json{{"seed", 99}}));
    r.seed(100);
    EXPECT_NE(draws(r, 100), first);
}

TEST(Random, SeedingAlsoSeedsTheStandardGenerators) {
    RandomLibrary& r = RandomLibrary::instance();
    r.seed(77);
    // One value is taken from the engine's generator and one from the C library, then both are
    // compared after seeding again with the same number.
    const auto standard = engine::random::standard().nextU32();
    const int c = std::rand();
    r.seed(77);
    EXPECT_EQ(engine::random::standard().nextU32(), standard);
    EXPECT_EQ(std::rand(), c);
}

TEST(Random, InitWithoutSeedUsesTheClockAndStillDraws) {
    RandomLibrary& r = RandomLibrary::instance();
    r.init();
    EXPECT_EQ(r.params(), Json::object());
    // The clock makes this seed differ between runs, so only the bounds can be checked.
    const auto v = r.inRange(1, 6);
    EXPECT_GE(v, 1);
    EXPECT_LE(v, 6);
}

TEST(Random, InRangeIsInclusiveAndNeverOutside) {
    RandomLibrary& r = seeded();
    struct Case {
        std::optional<std::int64_t> a;
        std::int64_t b;  // with a absent: the single argument
        std::int64_t lo, hi;
    };
    // One argument means 0 up to that number, so 5 gives 0..5. Bounds in the wrong order are
    // swapped: 6 and 1 draw from 1..6.
    const Case cases[] = {
        {std::nullopt, 5, 0, 5}, {3, 3, 3, 3}, {1, 6, 1, 6}, {-2, 2, -2, 2}, {0, 1, 0, 1}, {6, 1, 1, 6},
    };
    for (const Case& c : cases) {
        std::set<std::int64_t> seen;
        for (int i = 0; i < 3000; ++i) {
            const auto v = c.a ? r.inRange(*c.a, c.b) : r.inRange(c.b);
            ASSERT_GE(v, c.lo);
            ASSERT_LE(v, c.hi);
            seen.insert(v);
        }
        // Both ends count, hence the + 1: -2..2 has 2 - (-2) + 1 = 5 values, and all five must
        // have come up.
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.hi - c.lo + 1)) << c.lo << ".." << c.hi;
    }
}

TEST(Random, DrawsAfterDestroyStillWork) {
    RandomLibrary& r = seeded();
    // The library must stay usable after destroy() without another init.
    r.destroy();
    const auto v = r.inRange(10, 20);
    EXPECT_GE(v, 10);
    EXPECT_LE(v, 20);
}

TEST(Random, FromList) {
    RandomLibrary& r = seeded();
    // An empty list, an empty object, a value that is no container and an empty vector all give an
    // empty result instead of failing.
    EXPECT_FALSE(r.fromList(Json::array()));
    EXPECT_FALSE(r.fromList(Json::object()));
    EXPECT_FALSE(r.fromList(Json(5)));
    EXPECT_FALSE(r.fromList(std::vector<int>{}));

    // For an object the entry's key is the member name, whereas for an array it is the position.
    const auto single = r.fromList(Json{{"only", "one"}});
    ASSERT_TRUE(single);
    EXPECT_EQ(single->value, "one");
    EXPECT_EQ(single->key, "only");

    // Every entry of a list comes up, each with its 1-based position.
    const Json sounds = Json::array({"a", "b", "c"});
    std::map<std::string, std::int64_t> seen;
    for (int i = 0; i < 300; ++i) {
        const auto entry = r.fromList(sounds);
        ASSERT_TRUE(entry);
        seen[entry->value.get<std::string>()] = entry->key.get<std::int64_t>();
    }
    EXPECT_EQ(seen, (std::map<std::string, std::int64_t>{{"a", 1}, {"b", 2}, {"c", 3}}));

    std::set<int> typed;
    // The overload for a typed vector returns the element itself, without a key.
    for (int i = 0; i < 300; ++i) typed.insert(*r.fromList(std::vector<int>{7, 8, 9}));
    EXPECT_EQ(typed, (std::set<int>{7, 8, 9}));
}

TEST(Random, StringDrawsFromTheChosenSets) {
    RandomLibrary& r = seeded();
    EXPECT_FALSE(r.string(0));
    EXPECT_FALSE(r.string(-3));
    const Json none{{"includeSymbols", false},
                    {"includeNumbers", false},
                    {"includeLowercase", false},
                    {"includeUppercase", false},
                    {"includeSpaces", false}};
    // With every set switched off there is nothing to draw from, so the result is empty even
    // though the length is valid.
    EXPECT_FALSE(r.string(5, none));

    struct Case {
        const char* what;
        Json options;
        std::string allowed;
    };
    const std::string symbols = "!@#$%^&*()_+-={}|[]`~", digits = "0123456789",
                      lower = "abcdefghijklmnopqrstuvwxyz", upper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // Sets are on by default and only a literal false turns one off. The values 0 and "no" in the
    // last case therefore leave symbols and spaces in.
    const Case cases[] = {
        {"a stage tag", {{"includeSymbols", false}, {"includeSpaces", false}}, digits + lower + upper},
        {"digits only",
         {{"includeSymbols", false},
          {"includeLowercase", false},
          {"includeUppercase", false},
          {"includeSpaces", false}},
         digits},
        {"no options: every set", nullptr, symbols + digits + lower + upper + " "},
        {"only false switches off",
         {{"includeSymbols", 0}, {"includeSpaces", "no"}},
         symbols + digits + lower + upper + " "},
    };
    for (const Case& c : cases) {
        std::set<char> seen;
        // 200 strings of 10 give 2000 characters. The largest set has 21 + 10 + 26 + 26 + 1 = 84,
        // so each character is expected about 24 times.
        for (int i = 0; i < 200; ++i) {
            const auto text = r.string(10, c.options);
            ASSERT_TRUE(text) << c.what;
            ASSERT_EQ(text->size(), 10u) << c.what;
            for (char ch : *text) {
                ASSERT_NE(c.allowed.find(ch), std::string::npos) << c.what << ": '" << ch << "'";
                seen.insert(ch);
            }
        }
        EXPECT_EQ(seen.size(), std::set<char>(c.allowed.begin(), c.allowed.end()).size()) << c.what;
    }
}

TEST(Random, StringEXByCharacterCodes) {
    RandomLibrary& r = seeded();
    EXPECT_FALSE(r.stringEX(0));

    // Without options: printable ASCII, duplicates kept, exact length.
    for (int i = 0; i < 50; ++i) {
        const auto text = r.stringEX(200);
        ASSERT_TRUE(text);
        // Printable ASCII has 95 codes, so 200 characters must contain repeats; dropping them
        // would shorten the text.
        ASSERT_EQ(text->size(), 200u);
        for (char ch : *text) ASSERT_TRUE(ch >= 32 && ch <= 126);
    }

    // Symbols exclude the codes 91 to 96; duplicates go unless asked to stay.
    std::set<char> seen;
    for (int i = 0; i < 200; ++i) {
        const auto text = r.stringEX(20, Json{{"includeNumbers", false},
                                              {"includeLowercase", false},
                                              {"includeUppercase", false},
                                              {"includeSpaces", false}});
        ASSERT_TRUE(text);
        // Removing duplicates happens at the cost of length, so 20 is only an upper limit here.
        EXPECT_LE(text->size(), 20u);
        EXPECT_EQ(std::set<char>(text->begin(), text->end()).size(), text->size());
        seen.insert(text->begin(), text->end());
    }
    for (char ch : seen) {
        EXPECT_TRUE(std::ispunct(static_cast<unsigned char>(ch))) << ch;
        EXPECT_FALSE(ch >= 91 && ch <= 96) << ch;
    }
    // The codes are 33 to 47, 58 to 64 and 123 to 126. The backtick and the square brackets fall
    // into the excluded 91 to 96, though string() does use them.
    EXPECT_EQ(seen.size(), 26u);  // 15 + 7 + 4 symbol codes

    const auto kept = r.stringEX(50, Json{{"excludeDuplicates", false},
                                          {"includeSymbols", false},
                                          {"includeLowercase", false},
                                          {"includeUppercase", false},
                                          {"includeSpaces", false}});
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->size(), 50u);  // only ten digits, so duplicates must be there

    for (int i = 0; i < 100; ++i) {
        const auto text = r.stringEX(5, Json{{"beginWithALetter", true},
                                             {"excludeDuplicates", false},
                                             {"includeLowercase", false},
                                             {"includeSymbols", false},
                                             {"includeSpaces", false}});
        ASSERT_TRUE(text);
        // The leading letter is added to the requested length, 1 + 5 = 6. Lowercase is off, so
        // that letter has to be uppercase.
        ASSERT_EQ(text->size(), 6u);
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>((*text)[0]))) << *text;
        EXPECT_EQ(text->find(' '), std::string::npos);
    }
    // A leading letter cannot be supplied with both letter sets off, so the result is empty
    // although digits, symbols and spaces remain.
    EXPECT_FALSE(r.stringEX(
        5, Json{{"beginWithALetter", true}, {"includeLowercase", false}, {"includeUppercase", false}}));
    EXPECT_FALSE(r.stringEX(5, Json{{"includeSymbols", false},
                                    {"includeNumbers", false},
                                    {"includeLowercase", false},
                                    {"includeUppercase", false},
                                    {"includeSpaces", false}}));
}

TEST(Random, CoinFlipAndColour) {
    RandomLibrary& r = seeded();
    int heads = 0;
    for (int i = 0; i < 1000; ++i) heads += r.coinFlip();
    // The standard deviation for 1000 fair flips is about 16, so these limits sit more than six
    // deviations from 500.
    EXPECT_GT(heads, 400);
    EXPECT_LT(heads, 600);

    bool zero = false, one = false;
    for (int i = 0; i < 3000; ++i) {
        for (double channel : r.colour()) {
            ASSERT_GE(channel, 0.0);
            ASSERT_LE(channel, 1.0);
            const double hundredths = channel * 100;
            // Channels come in steps of 0.01, but such fractions are not exact in binary: 0.29 *
            // 100 gives 28.999999999999996, hence the tolerance.
            ASSERT_NEAR(hundredths, std::round(hundredths), 1e-9);
            zero |= channel == 0.0;
            one |= channel == 1.0;
        }
    }
    EXPECT_TRUE(zero && one);
}

TEST(Random, UuidHasTheVersion4Form) {
    RandomLibrary& r = seeded();
    const std::regex form("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    std::set<std::string> ids;
    std::set<char> variants;
    for (int i = 0; i < 500; ++i) {
        const std::string id = r.uuid();
        ASSERT_TRUE(std::regex_match(id, form)) << id;
        // Index 14 follows two groups and their hyphens, 8 + 1 + 4 + 1, and holds the version.
        // Index 19 is five further on and holds the variant, for which all four permitted digits
        // must occur.
        EXPECT_EQ(id[14], '4');
        variants.insert(id[19]);
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), 500u);
    EXPECT_EQ(variants, (std::set<char>{'8', '9', 'a', 'b'}));
}
