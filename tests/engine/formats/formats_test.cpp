/*
 * Checks base64, MD5, HMAC-MD5 and JSON against fixed inputs and results. Bad input gives an empty
 * optional instead of an exception, and the JSON parser can also report the reason and the byte
 * where it stopped.
 */
#include <gtest/gtest.h>

#include "engine/formats/base64.h"
#include "engine/formats/digest.h"
#include "engine/formats/json_io.h"

TEST(Base64, KnownVectorsRoundTrip) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (auto [plain, coded] : cases) {
        EXPECT_EQ(engine::base64Encode(plain), coded);
        // The fallback text keeps a failed decode apart from a valid empty result, which the first
        // case expects.
        EXPECT_EQ(engine::base64Decode(coded).value_or("<fail>"), plain);
    }
    // The length is given because the text starts with a zero byte, where a plain C string would
    // end.
    std::string binary("\x00\xff\x10\x80", 4);
    EXPECT_EQ(engine::base64Decode(engine::base64Encode(binary)).value(), binary);
}

TEST(Base64, InvalidTextIsNoResult) {
    // "Zm9vY" leaves a single digit over, which holds 6 bits and cannot make a byte.
    for (const char* bad : {"Zg=", "Z===", "Zm9v!", "=Zm9", "Zg==Zg==", "Zm9vY"}) {
        EXPECT_FALSE(engine::base64Decode(bad).has_value()) << bad;
    }
}

TEST(Digest, Md5AndHmacKnownVectors) {
    EXPECT_EQ(engine::md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(engine::md5Hex("The quick brown fox jumps over the lazy dog"),
              "9e107d9d372bb6826bd81d3542a419d6");
    EXPECT_EQ(engine::hmacMd5Hex("key", "The quick brown fox jumps over the lazy dog"),
              "80070713463e7749b90c2dc24911e275");
}

TEST(Json, OrderKeptOnRoundTripAndInvalidTextIsNoResult) {
    auto j = engine::parseJson(R"({"zeta":1,"alpha":2,"mid":[3,{"b":1,"a":2}]})");
    ASSERT_TRUE(j);
    EXPECT_EQ(j->dump(), R"({"zeta":1,"alpha":2,"mid":[3,{"b":1,"a":2}]})");
    std::string why;
    EXPECT_FALSE(engine::parseJson("{\"a\":", &why).has_value());
    EXPECT_FALSE(why.empty());
    // Neither byte can occur in UTF-8, so this fails before any JSON grammar matters.
    EXPECT_FALSE(engine::parseJson("\xff\xfe").has_value());
}

// Every reader of outside data parses through here: nesting past the bound is refused with its
// reason instead of building a value that later copies or writes cannot handle.
TEST(Json, NestingIsBoundedWithAReason) {
    struct Case {
        std::string text;
        bool decodes;
    };
    // Exactly 256 open brackets are still accepted; one more is refused.
    const std::string deepest(engine::kMaxJsonDepth, '[');
    const Case cases[] = {
        {deepest + std::string(engine::kMaxJsonDepth, ']'), true},
        {deepest + "[" + std::string(engine::kMaxJsonDepth + 1, ']'), false},
        {std::string(200000, '['), false},
        {[] {
             std::string s;
             for (int i = 0; i < 200000; ++i) s += "{\"a\":";
             return s + "1" + std::string(200000, '}');
         }(),
         false},
    };
    for (const auto& c : cases) {
        engine::JsonDecodeError why;
        EXPECT_EQ(engine::parseJson(c.text, why).has_value(), c.decodes) << c.text.size();
        if (!c.decodes) {
            // The unclosed brackets give this reason too, so the bound is applied while reading
            // and not once the text has ended.
            EXPECT_EQ(why.reason, "nesting deeper than 256 levels");
        }
    }
}

TEST(Json, AFailureGivesItsByteAndTheLeadingValueCanBeTakenAlone) {
    engine::JsonDecodeError why;
    EXPECT_FALSE(engine::parseJson("{\"a\": tru}", why).has_value());
    // Bytes count from 1: the tenth is the closing brace, found where the "e" of "true" was due.
    EXPECT_EQ(why.byte, 10u);
    EXPECT_NE(why.reason.find("parse error"), std::string::npos) << why.reason;
    engine::JsonDecodeError unused;
    // Passing false accepts the leading value and ignores the rest; by default trailing text is an
    // error.
    EXPECT_EQ(engine::parseJson("[1] trailing", unused, false), Json::array({1}));
    EXPECT_FALSE(engine::parseJson("[1] trailing", unused).has_value());
}
