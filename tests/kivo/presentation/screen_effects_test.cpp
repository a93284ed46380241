/*
 * Checks how effect definitions get into the process-wide EffectRegistry and what the effects then
 * do to pixels. ScreenEffectsTest guards the registry; EffectPictures adds a GL context, loads the
 * full set and renders one 64 by 64 picture at a chosen clock time. The picture tests compare two
 * renders byte by byte, or one render with a stored reference. An effect's look can depend on the
 * running time, so a render starts from a reset runtime and steps it to the wanted moment, which
 * makes two renders at the same time comparable.
 */
#include "kivo/presentation/screen_effects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <ostream>

#include "engine/display/display.h"
#include "engine/display/factory.h"
#include "engine/files/files.h"
#include "engine/render/effect.h"
#include "engine/runtime/runtime.h"
#include "tests/support/gl_context.h"
#include "tests/support/stepping.h"
#include "tests/support/temp_dirs.h"

using namespace engine::display;
using engine::render::EffectRegistry;
using engine::render::Texture;
using testing_support::matchesReference;

namespace {

// The framework's thirteen, and whatever effects the game itself ships beside them.
int framework13AndTheGames() {
    // The count starts at the framework's own number and grows by one for each .json file in the
    // game's shader folder.
    int count = 13;
    const auto folder = engine::files::directory(engine::files::Base::Resource) / "game/shaders";
    // With an error_code the iterator does not throw on a missing folder but becomes the end
    // iterator, so a game without shaders leaves the count at 13.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().extension() == ".json") ++count;
    return count;
}

std::shared_ptr<Texture> picture(int size = 64) {
    return testing_support::testPicture(size);
}

// The registry is process-wide; each test puts back what it found.
class ScreenEffectsTest : public ::testing::Test {
  protected:
    void TearDown() override { EffectRegistry::instance() = _saved; }

  private:
    // The copy is taken when the fixture is constructed, which is before SetUp() and so before a
    // derived fixture loads anything into the registry.
    EffectRegistry _saved = EffectRegistry::instance();
};

// Effects are registered under a full name such as filter.custom.wobble, and the tests pass just
// the last part. The result is null when nothing has that name, which the tests for skipped
// definitions rely on. The pointer refers to an entry of the registry and is not owned by the
// caller.
const engine::render::EffectDefinition* find(std::string_view name) {
    return EffectRegistry::instance().find("filter.custom." + std::string(name));
}

}  // namespace

TEST_F(ScreenEffectsTest, AllThirteenRegisterWithTheirMarksAndDefaults) {
    EXPECT_EQ(ScreenEffects::loadAll(), framework13AndTheGames());
    // A parameter row reads name, default, minimum, maximum and slot: badReception's noise starts
    // at 0.4, runs from 0 to 1 and sits in slot 0. Rows with an empty list, retroScreen and smear,
    // must register no vertex parameters.
    const struct {
        const char* name;
        bool timeDriven;
        std::vector<std::tuple<const char*, float, float, float, int>> parameters;
    } cases[] = {
        {"badReception",
         true,
         {{"noise", 0.4f, 0, 1, 0}, {"rgbShift", 0.01f, 0, 1, 1}, {"ghostReflection", 0.03f, 0, 1, 2}}},
        {"badTV",
         true,
         {{"thickDistort", 1.2f, 0.1f, 6, 0}, {"fineDistort", 0.4f, 0.1f, 6, 1}, {"rollSpeed", 1, 0, 3, 2}}},
        {"cctv", false, {{"displacement", 0.05f, 0, 1, 0}, {"strength", 1, 0, 2, 1}}},
        {"chromaticAberration", true, {{"speed", 2.5f, 0, 100, 0}, {"amount", 0.035f, 0, 1, 1}}},
        {"filmGrain", true, {{"strength", 5, 0, 50, 0}, {"speed", 10, 1, 50, 1}}},
        {"melt", true, {{"speed", 1.5f, 0, 100, 0}, {"amplitude", 0.1f, 0, 1, 1}}},
        {"retroScreen", true, {}},
        {"shake", true, {{"amount", 0.1f, 0, 1, 0}, {"speed", 3, 0, 10, 1}}},
        {"shudder", true, {{"amount", 0.1f, 0, 0.5f, 0}}},
        {"smear", true, {}},
        {"surfaceWater",
         false,
         {{"subtlety", 1000, 100, 2000, 0}, {"frequency", 400, 100, 2000, 1}, {"speed", 8, 1, 100, 2}}},
        {"tvStatic",
         false,
         {{"noise", 0.4f, 0, 1, 0}, {"rgbShift", 0.01f, 0, 1, 1}, {"ghostReflection", 0.03f, 0, 1, 2}}},
        {"wobble",
         true,
         {{"speed", 10, 0, 100, 0}, {"frequency", 25, 0, 100, 1}, {"amplitude", 0.003f, 0, 1, 2}}},
    };
    for (const auto& c : cases) {
        const auto* d = find(c.name);
        ASSERT_NE(d, nullptr) << c.name;
        EXPECT_EQ(d->category, "filter");
        EXPECT_EQ(d->timeDriven, c.timeDriven) << c.name;
        // The sizes have to agree before the loop below, which uses the expected row's index on
        // the registered list too.
        ASSERT_EQ(d->vertexData.size(), c.parameters.size()) << c.name;
        for (std::size_t i = 0; i < c.parameters.size(); ++i) {
            const auto& [name, value, lo, hi, slot] = c.parameters[i];
            const auto& p = d->vertexData[i];
            EXPECT_EQ(p.name, name) << c.name;
            EXPECT_FLOAT_EQ(p.defaultValue, value) << c.name << "." << name;
            EXPECT_FLOAT_EQ(p.min, lo) << c.name << "." << name;
            EXPECT_FLOAT_EQ(p.max, hi) << c.name << "." << name;
            EXPECT_EQ(p.index, slot) << c.name << "." << name;
        }
    }
    // The table covers vertex parameters; retroScreen's one setting is a uniform instead, so it is
    // checked apart.
    const auto* retro = find("retroScreen");
    ASSERT_EQ(retro->uniformData.size(), 1u);
    EXPECT_EQ(retro->uniformData[0].name, "totalScanLine");
    EXPECT_FLOAT_EQ(retro->uniformData[0].defaultValue, 50);
    EXPECT_FLOAT_EQ(retro->uniformData[0].min, 1);
    EXPECT_FLOAT_EQ(retro->uniformData[0].max, 1000);
}

TEST_F(ScreenEffectsTest, BrokenDefinitionsAreSkippedWithOneLineEach) {
    testing_support::TempDirs dirs;
    const auto folder = dirs.root() / "shaders";
    engine::files::makeDirectories(folder);
    // The stream is a temporary, closed and flushed at the end of the statement, so the text is on
    // disk before loadFolder() reads the folder.
    auto write = [&](const char* name, const char* text) { std::ofstream(folder / name) << text; };
    // The definition names no program of its own; the .frag file of the same base name supplies
    // it. noProgram below has neither that file nor a fragment entry.
    write("good.json", R"({"category": "filter", "name": "good", "vertexData": []})");
    write("good.frag", "vec4 effect(vec2 uv) { return colourScale(S(uv)); }");
    write("unparsable.json", "{ not json");
    write("list.json", "[1, 2]");
    write("noProgram.json", R"({"name": "noProgram"})");
    write("tooMany.json",
          R"({"name": "tooMany", "fragment": "x", "vertexData": [{"name": "a"}, {"name": "b"}, {"name": "c"},
              {"name": "d"}, {"name": "e"}]})");
    // Capturing starts just before the load, so the lines counted later come from loading and not
    // from setting up the folder.
    testing_support::PrintCapture printed;
    // Five definitions are present and one is usable. The others fail in different ways: text that
    // does not parse, an array where an object is needed, no program, and five vertex parameters.
    EXPECT_EQ(ScreenEffects::loadFolder(folder), 1);
    EXPECT_NE(find("good"), nullptr);
    for (const char* name : {"unparsable", "list", "noProgram", "tooMany"})
        EXPECT_EQ(find(name), nullptr) << name;
    EXPECT_EQ(printed.lines().size(), 4u);
    // The capture is cumulative, so a count still at four after this call shows that the absent
    // folder printed nothing.
    EXPECT_EQ(ScreenEffects::loadFolder(dirs.root() / "absent"), 0);
    EXPECT_EQ(printed.lines().size(), 4u) << "a missing folder is no fault";
}

namespace {

// One row of the parameterised picture test. The name chooses the effect, the reference image and
// the suffix of the test's name, so two rows with one name would clash.
struct EffectShot {
    const char* name;
    double seconds;
    Json parameters;
};

// GoogleTest finds this overload through the argument's namespace and prints the effect's name in
// place of the struct's raw bytes. It has to stay in the same namespace as EffectShot for that
// lookup to work.
void PrintTo(const EffectShot& c, std::ostream* os) {
    *os << c.name;
}

class EffectPictures : public ScreenEffectsTest {
  protected:
    void SetUp() override {
        // The context is a member and already exists here. Checking it first ends the setup before
        // any effect is loaded when there is no usable GL.
        ASSERT_TRUE(_gl.ok());
        Display::current().setBackgroundColour({0.1f, 0.1f, 0.15f, 1});
        ASSERT_EQ(ScreenEffects::loadAll(), framework13AndTheGames());
    }
    // The scene and the clock are cleared first, then the base class is called by hand to restore
    // the registry. Overriding TearDown() replaces the base version, so without that call the
    // loaded effects would stay for later tests.
    void TearDown() override {
        Display::current().reset();
        engine::runtime().resetForTesting();
        ScreenEffectsTest::TearDown();
    }

    // The test picture filling the capture, under the effect (none for ""), at that running time.
    std::shared_ptr<Texture> render(std::string_view effect, double seconds,
                                    const Json& parameters = Json::object()) {
        // Both the stage and the clock restart on each call, so a test can render several times
        // without one picture or its elapsed time leaking into the next.
        Display::current().reset();
        engine::runtime().resetForTesting();
        // Rounding matters because the product can fall just under a whole number: 377 / 60.0
        // times 60 must give 377 frames, where a plain cast could give 376. For 1.5 seconds the
        // result is 90. The steps run before the image exists, so the time reached is the
        // runtime's and not the image's age.
        testing_support::stepFrames(static_cast<int>(std::lround(seconds * 60)));
        // An image 64 wide and high, centred at 32, covers exactly the 0 to 64 square captured
        // below, so no background shows at its edges.
        auto img = std::make_shared<Image>(picture(), 64, 64);
        img->x = 32;
        img->y = 32;
        Display::current().stage()->insert(img);
        if (!effect.empty()) {
            // The effect has to be set before its parameters, since they are reached through
            // img->effect().
            EXPECT_TRUE(img->setEffect("filter.custom." + std::string(effect))) << effect;
            for (auto it = parameters.begin(); it != parameters.end(); ++it)
                EXPECT_TRUE(img->effect()->setParameter(it.key(), it.value())) << effect << "." << it.key();
        }
        auto t = Display::current().captureBoundsTexture(Bounds::of(0, 0, 64, 64));
        // GoogleTest's ASSERT macros return without a value and cannot be used in a function that
        // returns one. A failed capture is recorded here and the null texture goes back to the
        // caller.
        EXPECT_NE(t, nullptr);
        return t;
    }

    // Two textures are the same when their sizes agree and no byte differs by more than the
    // tolerance. The first byte that does is reported with its pixel, four bytes to a pixel, so
    // byte 9 belongs to pixel 2. Comparing sizes first keeps the shared index within both buffers.
    static ::testing::AssertionResult same(const Texture& a, const Texture& b, int tolerance) {
        if (a.width() != b.width() || a.height() != b.height())
            return ::testing::AssertionFailure() << "sizes differ";
        const auto& pa = a.pixels();
        const auto& pb = b.pixels();
        for (std::size_t i = 0; i < pa.size(); ++i)
            if (std::abs(int(pa[i]) - int(pb[i])) > tolerance)
                return ::testing::AssertionFailure()
                       << "byte " << i << " (pixel " << i / 4 << "): " << int(pa[i]) << " vs " << int(pb[i]);
        return ::testing::AssertionSuccess();
    }

  private:
    testing_support::GlContext _gl{569, 320};
};

// EffectPictures supplies the rendering and WithParamInterface supplies GetParam(), so the rows
// share a fixture with the plain TEST_F cases.
class EachEffect : public EffectPictures, public ::testing::WithParamInterface<EffectShot> {};

}  // namespace

TEST_P(EachEffect, MatchesItsReference) {
    const auto& c = GetParam();
    auto out = render(c.name, c.seconds, c.parameters);
    ASSERT_NE(out, nullptr);
    auto plain = render("", c.seconds);
    // The reference alone could not tell a working effect from one that does nothing if the stored
    // image were plain too. At least one byte must therefore differ from the unaffected picture by
    // more than 2.
    EXPECT_FALSE(same(*out, *plain, 2)) << c.name << " changes the picture";
    EXPECT_TRUE(matchesReference(*out, "effect-" + std::string(c.name), 4));
}

// Some rows move a parameter away from its default, as with cctv's displacement, 1 in place of
// 0.05. The lambda at the end names each case after its effect, giving names such as
// ScreenEffects/EachEffect.MatchesItsReference/badTV.
INSTANTIATE_TEST_SUITE_P(
    ScreenEffects, EachEffect,
    ::testing::Values(
        EffectShot{"badReception", 1.5, Json::object()}, EffectShot{"badTV", 1.5, Json::object()},
        EffectShot{"cctv", 0.7, {{"displacement", 1}}},
        EffectShot{"chromaticAberration", 0.5, {{"amount", 0.2}}},
        EffectShot{"filmGrain", 1.5, Json::object()}, EffectShot{"melt", 1.5, Json::object()},
        EffectShot{"retroScreen", 1.5, {{"totalScanLine", 8}}}, EffectShot{"shake", 1.5, {{"amount", 1}}},
        EffectShot{"shudder", 1.5, {{"amount", 0.5}}}, EffectShot{"smear", 1.5, Json::object()},
        EffectShot{"surfaceWater", 1.5, {{"subtlety", 100}, {"frequency", 100}}},
        EffectShot{"tvStatic", 1.5, Json::object()}, EffectShot{"wobble", 1.5, {{"amplitude", 0.05}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EffectPictures, NothingToDoLeavesThePictureAsItIs) {
    const struct {
        const char* effect;
        Json parameters;
    } cases[] = {
        {"chromaticAberration", {{"amount", 0}}},
        {"wobble", {{"amplitude", 0}}},
        {"filmGrain", {{"strength", 0}}},
        {"shake", {{"amount", 0}}},  // the picture is opaque, so only the colours could change
    };
    // One plain render serves all four cases because they use the same 1.5 seconds.
    auto plain = render("", 1.5);
    for (const auto& c : cases) {
        auto out = render(c.effect, 1.5, c.parameters);
        EXPECT_TRUE(same(*out, *plain, 1)) << c.effect;
    }
}

TEST_F(EffectPictures, StaticIsBadReceptionWithoutTheRedraw) {
    // These are 30, 90 and 240 frames. The registration differs, badReception being time driven
    // and tvStatic not, but a fresh render at the same clock must give identical bytes, hence the
    // tolerance of 0.
    for (double seconds : {0.5, 1.5, 4.0}) {
        auto reception = render("badReception", seconds);
        auto tvStatic = render("tvStatic", seconds);
        EXPECT_TRUE(same(*tvStatic, *reception, 0)) << seconds;
    }
}

TEST_F(EffectPictures, BadTVIgnoresItsParameters) {
    auto defaults = render("badTV", 1.5);
    // The three values lie at the ends of their registered ranges, so a parameter with any
    // influence would have its best chance to show.
    auto changed = render("badTV", 1.5, {{"thickDistort", 6}, {"fineDistort", 0.1}, {"rollSpeed", 0}});
    EXPECT_TRUE(same(*changed, *defaults, 0));
}

// Near t = 2π the strength's base is negative; its power is taken as 0, so the picture rests.
TEST_F(EffectPictures, BadTVRestsWhereItsStrengthHasNoPower) {
    // 377 frames are about 6.2833 seconds. Half of that is close to π, where the cosine is about
    // -1, so the base is 1.2 × -1 + 1 = -0.2.
    const double seconds = 377 / 60.0;
    // Confirms the premise in numbers, so a changed frame count cannot turn this into a test of
    // some other moment.
    ASSERT_LT(1.2 * std::cos(0.5 * seconds) + 1, 0);
    auto out = render("badTV", seconds);
    auto plain = render("", seconds);
    EXPECT_TRUE(same(*out, *plain, 1));
}

TEST_F(ScreenEffectsTest, TheGamesDefinitionReplacesTheFrameworksOfTheSameName) {
    testing_support::TempDirs dirs;
    const engine::files::Directories saved = engine::files::directories();
    engine::files::Directories here = saved;
    here.resource = dirs.root() / "resources";
    ASSERT_TRUE(engine::files::configure(here));
    // Writes a definition and its program under the temporary resources. The value becomes the
    // default of the single parameter, level, and so tells later which folder a registered
    // definition came from.
    auto define = [&](const char* folder, const char* name, int value) {
        const auto dir = here.resource / folder;
        engine::files::makeDirectories(dir);
        std::ofstream(dir / (std::string(name) + ".json"))
            << R"({"category": "filter", "name": ")" << name
            << R"(", "vertexData": [{"name": "level", "default": )" << value << "}]}";
        std::ofstream(dir / (std::string(name) + ".frag"))
            << "vec4 effect(vec2 uv) { return colourScale(S(uv)); }";
    };
    define("kivo/assets/shaders", "wobble", 1);
    define("kivo/assets/shaders", "frameworkOnly", 3);
    define("game/shaders", "wobble", 2);
    const int count = ScreenEffects::loadAll();
    // The real directories come back before the checks, so a failing ASSERT below cannot leave the
    // process pointing at the temporary folder.
    engine::files::configure(saved);
    // The count is of definitions loaded, not of distinct names: two wobbles and one frameworkOnly
    // make 3, though two names remain registered.
    EXPECT_EQ(count, 3);
    ASSERT_NE(find("wobble"), nullptr);
    // The framework's wobble carries 1 and the game's carries 2, so 2 proves that the game's
    // replaced it.
    EXPECT_FLOAT_EQ(find("wobble")->vertexData.at(0).defaultValue, 2);
    EXPECT_NE(find("frameworkOnly"), nullptr);
}
