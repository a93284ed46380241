/*
 * Checks how effects are registered, looked up by name and given parameters, without drawing
 * anything. A definition goes into the single EffectRegistry, either directly or from a JSON file,
 * and FillEffect::create then makes an effect from it with its own parameter values. Definitions
 * stay registered after a test ends, so a custom name belongs to the whole test run.
 */
#include "engine/render/effect.h"

#include <gtest/gtest.h>

#include "tests/support/temp_dirs.h"

using namespace engine::render;

namespace {
EffectDefinition wobble() {
    EffectDefinition d;
    d.name = "wobble";
    d.timeDriven = true;
    // Each entry is name, default, lowest, highest and slot index, so amplitude starts at 0.003,
    // is held between 0 and 1 and lands in slot 2.
    d.vertexData = {{"speed", 10, 0, 100, 0}, {"frequency", 25, 0, 100, 1}, {"amplitude", 0.003f, 0, 1, 2}};
    d.fragment = "vec4 effect(vec2 uv) { return colourScale(S(uv)); }";
    return d;
}
}  // namespace

TEST(Effects, BuiltInsAnswerToBothNames) {
    for (const char* n : {"blur", "filter.blurGaussian", "grayscale", "filter.grayscale", "sepia",
                          "filter.sepia", "pixelate", "filter.pixelate"})
        EXPECT_NE(FillEffect::create(n), nullptr) << n;
    // An unknown name gives null, with or without the custom prefix.
    EXPECT_EQ(FillEffect::create("filter.custom.unknown"), nullptr);
    EXPECT_EQ(FillEffect::create("swirl"), nullptr);
}

TEST(Effects, CustomParametersDefaultClampAndSlot) {
    ASSERT_TRUE(EffectRegistry::instance().define(wobble()));
    auto e = FillEffect::create("filter.custom.wobble");
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->timeDriven());
    EXPECT_FLOAT_EQ(*e->parameter("frequency"), 25);
    // A number out of range is accepted and clamped, so the call still returns true. The unknown
    // name and the text value below are refused.
    EXPECT_TRUE(e->setParameter("amplitude", 5));
    EXPECT_FLOAT_EQ(*e->parameter("amplitude"), 1);  // upper bound
    EXPECT_FALSE(e->setParameter("colour", 1));
    EXPECT_FALSE(e->setParameter("speed", "fast"));
    auto slots = e->slots();
    EXPECT_FLOAT_EQ(slots[0], 10);
    EXPECT_FLOAT_EQ(slots[2], 1);
}

TEST(Effects, BlurTakesRecordsOfSubParameters) {
    auto e = FillEffect::create("blur");
    EXPECT_TRUE(e->setParameter("horizontal", Json{{"blurSize", 3}, {"sigma", 2}}));
    EXPECT_FLOAT_EQ(*e->parameter("horizontal.blurSize"), 3);
    EXPECT_FLOAT_EQ(*e->parameter("horizontal.sigma"), 2);
    // A record for one direction leaves the other at its defaults.
    EXPECT_FLOAT_EQ(*e->parameter("vertical.blurSize"), 8);
}

TEST(Effects, BadDefinitionsAreRefusedWithALine) {
    testing_support::PrintCapture capture;
    EffectDefinition noFragment;
    noFragment.name = "x";
    EXPECT_FALSE(EffectRegistry::instance().define(noFragment));
    EffectDefinition badSlot = wobble();
    // The one change to an otherwise good definition, so the index alone must cause the refusal.
    badSlot.vertexData[0].index = 4;
    EXPECT_FALSE(EffectRegistry::instance().define(badSlot));
    EXPECT_EQ(capture.lines().size(), 2u);
}

TEST(Effects, DefinitionFromJsonAndFragmentFiles) {
    testing_support::TempDirs dirs;
    auto json = dirs.root() / "tint.json";
    ASSERT_TRUE(
        engine::files::writeAtomic(json, R"({"category": "filter", "name": "tint", "isTimeDependent": false,
                  "vertexData": [{"name": "amount", "default": 0.5, "min": 0, "max": 1, "index": 0}],
                  "uniformData": [{"name": "lines", "default": 50, "min": 1, "max": 1000, "index": 0, "type": "float"}]})"));
    ASSERT_TRUE(
        engine::files::writeAtomic(dirs.root() / "tint.frag", "vec4 effect(vec2 uv) { return S(uv); }"));
    // The JSON holds no shader text: it comes from tint.frag, which shares the base name and has
    // to be in place before this call.
    ASSERT_TRUE(EffectRegistry::instance().loadDefinition(json));
    const EffectDefinition* d = EffectRegistry::instance().find("filter.custom.tint");
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->timeDriven);
    ASSERT_EQ(d->uniformData.size(), 1u);
    auto e = FillEffect::create("filter.custom.tint");
    EXPECT_EQ(e->uniforms().at(0).second, 50);

    // Starts after the good load, so only the missing file can have printed the line.
    testing_support::PrintCapture capture;
    EXPECT_FALSE(EffectRegistry::instance().loadDefinition(dirs.root() / "missing.json"));
    EXPECT_TRUE(capture.contains("File error:"));
}
