// The core's colour modes, filters, masks, custom effects and screenshots, on the running core.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "engine/display/display.h"
#include "engine/display/factory.h"
#include "engine/display/group.h"
#include "engine/display/image.h"
#include "engine/display/mask.h"
#include "engine/display/shape.h"
#include "engine/files/files.h"
#include "engine/platform/profile.h"
#include "engine/render/effect.h"
#include "engine/render/texture.h"
#include "engine/runtime/runtime.h"
#include "kivo/core/core.h"
#include "kivo/core/entry.h"
#include "kivo/libs/colour/colour.h"
#include "kivo/libs/cursor/cursor_library.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/stage.h"
#include "kivo/stage/theatre.h"
#include "tests/support/game_run.h"
#include "tests/support/gl_context.h"
#include "tests/support/temp_dirs.h"

namespace {

using namespace engine::display;
using engine::render::EffectRegistry;
using engine::render::FillEffect;

// Listed in order of precedence, which the first test below checks: retro before sepia before
// grayscale.
constexpr const char* kModes[] = {"graphicsRetroModeEnabled", "graphicsSepiaModeEnabled",
                                  "graphicsGrayscaleModeEnabled"};

// Runs the real core with the three colour modes off at the start. The tests change the platform's
// renderer name and may add to the effect registry, both shared by the whole program, so the
// fixture copies them when it is constructed and puts them back in TearDown.
class CoreEffects : public ::testing::Test {
  protected:
    void SetUp() override {
        loadCore();
        ASSERT_NE(kivo, nullptr);
        // Settings are shared too, so a mode left on by an earlier test would show up in one that
        // expects no effect.
        for (const char* mode : kModes) set(mode, false);
    }
    void TearDown() override {
        engine::platform().renderer = _renderer;
        EffectRegistry::instance() = _effects;
    }

    static void set(const char* key, const Json& value) { Pockle.Settings.set(key, value, true); }
    static std::shared_ptr<Rect> rect() { return newRect(nullptr, 32, 32, 64, 64); }
    // Gives the name of the object's effect, or "" for none. The object has to be a ShapeObject,
    // because the result of the cast is used without a check; do not pass a plain group.
    static std::string effectOf(const DisplayObjectPtr& object) {
        auto* effect = std::dynamic_pointer_cast<ShapeObject>(object)->effect();
        return effect ? effect->name() : "";
    }
    static std::array<double, 3> highlight() {
        auto c = Pockle.Cursor.getHighlightColour();
        // With no highlight set the channels are -1, which lies outside the range of a colour, so
        // the comparison fails with a readable number.
        return c ? std::array<double, 3>{(*c)[0], (*c)[1], (*c)[2]} : std::array<double, 3>{-1, -1, -1};
    }
    static void expectHighlight(std::array<double, 3> want, const std::string& what) {
        const auto got = highlight();
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[k], want[k], 1e-6) << what << " channel " << k;
    }

    testing_support::TempDirs dirs;

  private:
    // Member initialisers run before SetUp, so these two hold the state from before the core was
    // loaded.
    std::string _renderer = engine::platform().renderer;
    EffectRegistry _effects = EffectRegistry::instance();
};

// "#FFD966" of settings.ini and its two tints.
constexpr std::array<double, 3> kHighlight = {1, 217 / 255.0, 102 / 255.0};

// Takes the expected colour from the colour library itself. The test therefore checks which tint
// the core picks and applies, not the formula of the tint.
std::array<double, 3> tinted(pockle::Rgb (*tint)(double, double, double)) {
    auto rgb = tint(kHighlight[0], kHighlight[1], kHighlight[2]);
    return {rgb[0], rgb[1], rgb[2]};
}

TEST_F(CoreEffects, TheFirstModeSetWinsAndTintsTheCursorHighlight) {
    set("graphicsRetroModeLevel", 6);
    set("graphicsSepiaModeLevel", 0.8);
    // Put in place before each case, so that a highlight the mode leaves alone can be told from
    // one it sets.
    const std::array<double, 3> untouched = {0.1, 0.2, 0.3};
    // With all three modes on, retro wins and the highlight stays at 0.1, 0.2, 0.3. With sepia and
    // grayscale on, sepia wins with intensity 0.8 and its tint. With none on, the highlight
    // returns to the colour from the settings.
    const struct {
        bool retro, sepia, grayscale;
        const char* effect;
        const char* parameter;
        float value;
        std::array<double, 3> highlight;
    } cases[] = {
        {true, true, true, "filter.pixelate", "numPixels", 6, untouched},
        {false, true, true, "filter.sepia", "intensity", 0.8f, tinted(&pockle::ColourLibrary::rgbToSepia)},
        {false, false, true, "filter.grayscale", nullptr, 0, tinted(&pockle::ColourLibrary::rgbToGrayscale)},
        {false, false, false, "", nullptr, 0, kHighlight},
    };
    for (const auto& c : cases) {
        const std::string what = c.effect[0] ? c.effect : "no mode";
        set("graphicsRetroModeEnabled", c.retro);
        set("graphicsSepiaModeEnabled", c.sepia);
        set("graphicsGrayscaleModeEnabled", c.grayscale);
        // Set again on each pass, because the case before may have tinted it.
        Pockle.Cursor.setHighlightColour(untouched[0], untouched[1], untouched[2]);
        auto r = rect();
        r->setEffect("blur");  // what the mode replaces, or removes when there is none
        kivo->applyModeFilter(r);
        EXPECT_EQ(effectOf(r), c.effect) << what;
        // Grayscale and the empty case have no parameter to compare, so their rows hold null here.
        if (c.parameter) {
            EXPECT_FLOAT_EQ(*r->effect()->parameter(c.parameter), c.value) << what;
        }
        expectHighlight(c.highlight, what);
    }
}

TEST_F(CoreEffects, TheModeLevelsDefaultWhenUnset) {
    // Removes levels that an earlier test may have stored; without this the test would read those
    // and not the defaults.
    Pockle.Settings.reset("graphicsRetroModeLevel", true);
    Pockle.Settings.reset("graphicsSepiaModeLevel", true);
    auto r = rect();
    set("graphicsRetroModeEnabled", true);
    kivo->applyModeFilter(r);
    EXPECT_FLOAT_EQ(*r->effect()->parameter("numPixels"), 2);
    set("graphicsRetroModeEnabled", false);
    set("graphicsSepiaModeEnabled", true);
    // The same rectangle is used again, so sepia also has to replace the pixelate effect left by
    // the first call.
    kivo->applyModeFilter(r);
    EXPECT_FLOAT_EQ(*r->effect()->parameter("intensity"), 0.5f);
}

TEST_F(CoreEffects, TheModeAppliesOnlyWhereItsConditionsHold) {
    set("graphicsSepiaModeEnabled", true);
    // With the mode kept to the stage, an object gets it only when the caller passes force, as
    // rows two and three show. Force does not override the other two conditions: rows four and
    // five pass it and still get no effect.
    const struct {
        const char* what;
        bool stageOnly, force, shaders, troubledDevice;
        const char* effect;
    } cases[] = {
        {"everywhere", false, false, true, false, "filter.sepia"},
        {"kept to the stage, the HUD's object", true, false, true, false, ""},
        {"kept to the stage, the stage's object", true, true, true, false, "filter.sepia"},
        {"effects switched off", false, true, false, false, ""},
        {"a device whose captures go wrong", false, true, true, true, ""},
    };
    for (const auto& c : cases) {
        set("graphicsExtraModeOnlyAppliedToStage", c.stageOnly);
        set("graphicsShadersEnabled", c.shaders);
        // The renderer name is how the core recognises the device, so changing the text is enough
        // to test it without the hardware.
        engine::platform().renderer = c.troubledDevice ? "Radeon RX560" : "llvmpipe";
        auto r = rect();
        kivo->applyModeFilter(r, c.force);
        EXPECT_EQ(effectOf(r), c.effect) << c.what;
    }
    // Nor is anything removed there: the object keeps the effect it has.
    set("graphicsSepiaModeEnabled", false);
    // The last row of the table left the renderer name of the troubled device in place, and this
    // part depends on it: both calls must leave the blur alone. Adding a row at the end of the
    // table would change what is tested here.
    auto r = rect();
    r->setEffect("blur");
    kivo->applyModeFilter(r, true);
    kivo->removeFilter(r);
    // Effects can be set by a short name but report their full one: "blur" reads back as
    // "filter.blurGaussian".
    EXPECT_EQ(effectOf(r), "filter.blurGaussian");
    // A group has no fill to take an effect.
    engine::platform().renderer = "llvmpipe";
    set("graphicsShadersEnabled", true);
    // There is no result to compare for the group or the null object; the two calls pass by
    // returning normally.
    kivo->applyModeFilter(newGroup(nullptr));
    kivo->applyFilter(nullptr, {{"name", "sepia"}});
}

TEST_F(CoreEffects, AFilterTakesItsParametersAndRecordsOfThem) {
    auto r = rect();
    // A record inside the filter becomes a dotted parameter name, so blurSize within horizontal is
    // set as "horizontal.blurSize".
    kivo->applyFilter(r, {{"name", "blur"}, {"horizontal", {{"blurSize", 4}, {"sigma", 2}}}});
    EXPECT_EQ(effectOf(r), "filter.blurGaussian");
    EXPECT_FLOAT_EQ(*r->effect()->parameter("horizontal.blurSize"), 4);
    EXPECT_FLOAT_EQ(*r->effect()->parameter("horizontal.sigma"), 2);
    // This record has no name and the next an unknown one. Both are ignored, and the blur from
    // before must still be there.
    kivo->applyFilter(r, {{"numPixels", 4}});
    kivo->applyFilter(r, {{"name", "noSuchFilter"}});
    EXPECT_EQ(effectOf(r), "filter.blurGaussian") << "a record without a known name changes nothing";
    kivo->applyFilter(r, {{"name", "pixelate"}, {"numPixels", 4}});
    EXPECT_EQ(effectOf(r), "filter.pixelate");
    // Pixelating one object must not change how textures made later are filtered by default.
    EXPECT_EQ(engine::render::defaultTextureFilter(), engine::render::TextureFilter::Linear);
}

// The three modes as the player sees them: the engine's filter pictures, reached through the
// settings alone.
class ModePictures : public CoreEffects, public ::testing::WithParamInterface<const char*> {};

TEST_P(ModePictures, MatchTheFilterReferences) {
    // Declared first so that it is destroyed last, after the image and the captured texture that
    // are made under it.
    testing_support::GlContext gl{569, 320};
    ASSERT_TRUE(gl.ok());
    // The parameter serves twice: it picks the setting to switch on, and it completes the name of
    // the reference picture, as in "filter_sepia". Renaming a value means renaming its reference.
    const std::string mode = GetParam();
    set("graphicsRetroModeLevel", 8);
    set("graphicsSepiaModeLevel", 1);
    set(mode == "pixelate" ? "graphicsRetroModeEnabled"
        : mode == "sepia"  ? "graphicsSepiaModeEnabled"
                           : "graphicsGrayscaleModeEnabled",
        true);
    // The picture alone on a fresh screen, as the references were drawn.
    Display::current().reset();
    Display::current().setBackgroundColour({0.1f, 0.1f, 0.15f, 1});
    auto img = std::make_shared<Image>(testing_support::testPicture(), 64, 64);
    img->x = 40;
    img->y = 40;
    // The image has to be on the stage, since the capture below draws what the display holds.
    Display::current().stage()->insert(img);
    kivo->applyModeFilter(img);
    auto out = Display::current().captureBoundsTexture(Bounds::of(0, 0, 80, 80));
    ASSERT_NE(out, nullptr);
    EXPECT_TRUE(testing_support::matchesReference(*out, "filter_" + mode));
    // Takes the image off the shared display while the context still exists.
    Display::current().reset();
}

INSTANTIATE_TEST_SUITE_P(Modes, ModePictures, ::testing::Values("pixelate", "sepia", "grayscale"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(CoreEffects, MasksComeFromTheStageFolderOrTheImagesCompanion) {
    Stage stage("tests/fixtures/effects/shaded");
    stage.build();
    const std::string folder = "tests/fixtures/effects/shaded/masks/";
    // Two kinds of mask are covered. A record names the mask file itself, relative to the stage's
    // folder unless isAbsolutePath is set. A plain text names an image, whose mask is a companion
    // file beside it: card.png leads to card-mask.png.
    const struct {
        const char* what;
        const char* platform;
        int pixels;  // window width: 569 draws no variant, 1920 "@4x"
        Json mask;
        // Needed where the path is relative to a stage; the rows that name an image pass null.
        const Stage* stage;
        const char* expected;  // the mask file's name, "" for no mask
    } cases[] = {
        {"a record, in the stage's folder",
         "linux",
         569,
         {{"path", "masks/card-mask.png"}},
         &stage,
         "card-mask.png"},
        {"a record with a path from the resources",
         "linux",
         569,
         {{"path", folder + "card-mask.png"}, {"isAbsolutePath", true}},
         &stage,
         "card-mask.png"},
        {"a record of a missing image", "linux", 569, {{"path", "masks/none.png"}}, &stage, ""},
        {"an image without a variant in use", "linux", 569, folder + "card.png", nullptr, "card-mask.png"},
        {"an image whose companion is missing", "linux", 569, folder + "other.png", nullptr, ""},
        {"Android drawing @4x images, capped at @2x", "android", 1920, folder + "tile.png", nullptr,
         "tile-mask@2x.png"},
    };
    for (const auto& c : cases) {
        engine::setPlatform(*engine::profileForName(c.platform));
        Display::current().configure(c.pixels, c.pixels * 3 / 4);
        // A new rectangle for each row, so a mask from the row before cannot pass for this one's.
        auto r = rect();
        kivo->applyMask(r, c.mask, c.stage);
        // A mask file that is not found leaves the object without a mask, and the call still
        // returns normally.
        if (!*c.expected) {
            EXPECT_EQ(r->mask(), nullptr) << c.what;
            continue;
        }
        ASSERT_NE(r->mask(), nullptr) << c.what;
        EXPECT_EQ(r->mask()->path().filename(), c.expected) << c.what;
    }
    stage.destroy();
}

// Stage definitions name effects as their files do; each name reaches its definition.
TEST_F(CoreEffects, EveryScreenEffectIsAttachedByItsName) {
    for (const char* name :
         {"badReception", "badTV", "cctv", "chromaticAberration", "filmGrain", "melt", "retroScreen", "shake",
          "shudder", "smear", "surfaceWater", "tvStatic", "wobble"}) {
        auto r = rect();
        kivo->applyShader(r, name);
        // Names given to applyShader are looked up under "filter.custom.", which keeps them apart
        // from the built-in filters such as "filter.sepia".
        EXPECT_EQ(effectOf(r), "filter.custom." + std::string(name));
    }
    auto r = rect();
    // The second accepted form: a record with the name and parameters. Only amplitude is given, so
    // speed must come from the definition.
    kivo->applyShader(r, Json{{"name", "wobble"}, {"amplitude", 0.5}});
    ASSERT_NE(r->effect(), nullptr);
    EXPECT_FLOAT_EQ(*r->effect()->parameter("amplitude"), 0.5f);
    EXPECT_FLOAT_EQ(*r->effect()->parameter("speed"), 10) << "unset parameters keep their defaults";
    kivo->applyShader(r, "noSuchEffect");
    EXPECT_EQ(effectOf(r), "filter.custom.wobble") << "a name without a definition changes nothing";
}

TEST_F(CoreEffects, ShadersStayOffWhereTheyAreNotAllowed) {
    // The two Mac rows differ in architecture alone, and that decides whether the effect is
    // attached. The second row shows that the setting switches effects off on a platform that
    // otherwise allows them.
    const struct {
        const char* what;
        const char* platform;
        const char* architecture;
        bool shaders;
        const char* effect;
    } cases[] = {
        {"this desktop", "linux", "x86_64", true, "filter.custom.melt"},
        {"effects switched off", "linux", "x86_64", false, ""},
        {"a Mac of those architectures", "macos", "x86_64", true, ""},
        {"an Apple silicon Mac", "macos", "arm64", true, "filter.custom.melt"},
    };
    for (const auto& c : cases) {
        // A copy of the known profile, so the architecture can be changed for this case without
        // touching the original.
        auto profile = *engine::profileForName(c.platform);
        profile.architecture = c.architecture;
        engine::setPlatform(profile);
        set("graphicsShadersEnabled", c.shaders);
        auto r = rect();
        kivo->applyShader(r, "melt");
        EXPECT_EQ(effectOf(r), c.effect) << c.what;
    }
}

// Writes the same effect name into the engine's folder and the game's folder with different
// defaults, 1 and 2. The parameter's value then tells which definition was used, since the name
// alone could not.
TEST_F(CoreEffects, AnEffectDefinedTwiceIsTakenFromTheGamesFolder) {
    const engine::files::Directories saved = engine::files::directories();
    engine::files::Directories here = saved;
    // Points the resources at an empty folder of the test's own, so the two definitions written
    // below are the ones to be found.
    here.resource = dirs.root() / "resources";
    ASSERT_TRUE(engine::files::configure(here));
    auto define = [&](const char* folder, int value) {
        const auto dir = here.resource / folder;
        // The folder has to exist before the streams open their files in it.
        engine::files::makeDirectories(dir);
        // A definition is a pair of files with the same base name: the JSON with its parameters
        // and the fragment source below. The streams are temporaries and close at the end of each
        // statement, so both files are complete when the effect is looked up.
        std::ofstream(dir / "glow.json")
            << R"({"category": "filter", "name": "glow", "vertexData": [{"name": "level", "default": )"
            << value << R"(, "min": 0, "max": 9}]})";
        std::ofstream(dir / "glow.frag") << "vec4 effect(vec2 uv) { return colourScale(S(uv)); }";
    };
    define("kivo/assets/shaders", 1);
    define("game/shaders", 2);
    auto r = rect();
    kivo->applyShader(r, "glow");
    // Restored before the assertion, because a failed ASSERT returns at once and would leave the
    // directories pointing at the test's folder.
    engine::files::configure(saved);
    ASSERT_EQ(effectOf(r), "filter.custom.glow");
    EXPECT_FLOAT_EQ(*r->effect()->parameter("level"), 2);
}

// With snapshots on, the stage's container is a single object that can take an effect, so mode,
// blur and the stage's own effect compete for one place. A blur replaces the mode until unblur,
// and a stage with an effect of its own shows that one and not the mode.
TEST_F(CoreEffects, AStageSnapshotTakesTheModeAndItsEffectThroughTheCore) {
    set("graphicsUseSnapshots", true);
    set("graphicsSepiaModeEnabled", true);
    Stage plain("tests/fixtures/stages/hooks");
    plain.build();
    EXPECT_EQ(effectOf(plain.getContainer()), "filter.sepia");
    plain.blur();
    EXPECT_EQ(effectOf(plain.getContainer()), "filter.blurGaussian") << "the blur shows over the mode";
    plain.unblur();
    EXPECT_EQ(effectOf(plain.getContainer()), "filter.sepia") << "the mode comes back with the blur gone";
    plain.destroy();

    // Sepia is still switched on here, yet the container carries the stage's wobble.
    Stage shaded("tests/fixtures/effects/shaded");
    shaded.build();
    EXPECT_EQ(effectOf(shaded.getContainer()), "filter.custom.wobble");
    // The amplitude of 0.02 shows that the parameters of the stage's effect arrive along with its
    // name.
    EXPECT_FLOAT_EQ(
        *std::dynamic_pointer_cast<ShapeObject>(shaded.getContainer())->effect()->parameter("amplitude"),
        0.02f);
    shaded.destroy();
}

// The counterpart to the test above: without a snapshot there is no single object to take the
// effect, so it goes to separate props.
TEST_F(CoreEffects, WithoutSnapshotsTheStageEffectGoesToItsMarkedPropsAndARefreshReachesEveryProp) {
    set("graphicsUseSnapshots", false);
    Stage stage("tests/fixtures/effects/shaded");
    stage.build();
    Prop* back = stage.getProp("back");
    Prop* screen = stage.getProp("screen");
    // Both props are used through their pointers below, so the test ends here if the stage lacks
    // one.
    ASSERT_TRUE(back && screen);
    EXPECT_EQ(effectOf(screen->getVisual()), "filter.custom.wobble");
    EXPECT_EQ(effectOf(back->getVisual()), "");
    set("graphicsGrayscaleModeEnabled", true);
    // Changing the setting does not by itself alter a stage that is already built; the refresh
    // carries the change to its props.
    kivo->refreshModeFilter();
    EXPECT_EQ(effectOf(back->getVisual()), "filter.grayscale");
    set("graphicsGrayscaleModeEnabled", false);
    // With no mode left the refresh also clears the effect, and this prop has none of its own to
    // return to.
    kivo->refreshModeFilter();
    EXPECT_EQ(effectOf(back->getVisual()), "");
    stage.destroy();
}

// A mode and a prop's own effect share one place on the visual. The mode takes it while it is on,
// and the refresh after it goes must put filmGrain back, where a prop without its own effect would
// end up with none.
TEST_F(CoreEffects, APropsOwnEffectOutlivesNoModeAndComesBackWhenAModeGoes) {
    set("graphicsUseSnapshots", false);
    Stage stage("tests/fixtures/effects/shaded");
    stage.build();
    Prop* grainy = stage.getProp("grainy");
    ASSERT_TRUE(grainy);
    EXPECT_EQ(effectOf(grainy->getVisual()), "filter.custom.filmGrain") << "no mode at the build";
    // A refresh with no mode must not be taken as an order to clear the prop's own effect.
    kivo->refreshModeFilter();
    EXPECT_EQ(effectOf(grainy->getVisual()), "filter.custom.filmGrain") << "a refresh with no mode";
    set("graphicsSepiaModeEnabled", true);
    kivo->refreshModeFilter();
    EXPECT_EQ(effectOf(grainy->getVisual()), "filter.sepia");
    set("graphicsSepiaModeEnabled", false);
    kivo->refreshModeFilter();
    EXPECT_EQ(effectOf(grainy->getVisual()), "filter.custom.filmGrain") << "the mode switched off";
    stage.destroy();
}

TEST_F(CoreEffects, ADeviceWhoseCapturesGoWrongSavesItsScreenshotAsAJpegInTheTemporaryFolder) {
    testing_support::GlContext gl;
    ASSERT_TRUE(gl.ok());
    // The same renderer name as in the mode test above, here to send the screenshot down its other
    // route.
    engine::platform().renderer = "Radeon RX560";
    ASSERT_TRUE(kivo->takeScreenshot());
    int shots = 0;
    for (const auto& name : engine::files::list(engine::files::directory(engine::files::Base::Temporary)))
        if (name.starts_with("screenshot-") && name.ends_with(".jpg")) ++shots;
    EXPECT_EQ(shots, 1);
    // The other half of the check: nothing with that name may appear among the player's documents.
    for (const auto& name : engine::files::list(dirs.documents()))
        EXPECT_FALSE(name.starts_with("screenshot-"));
}

}  // namespace

namespace {

// The effects room played as a player reaches it: every effect and mode changes its copy of the
// pattern, and the room looks as it did when its reference was drawn.
TEST(EffectsPlay, TheEffectsRoomShowsEveryEffectOnItsPattern) {
    namespace fs = std::filesystem;
    // The test runs the built game as a separate program, so without the binary it is skipped and
    // does not count as a failure.
    if (!fs::exists(testing_support::gameBinary())) GTEST_SKIP() << "no game binary";
    testing_support::TempDirs dirs;
    auto shot =
        testing_support::screenshotAfter(fs::path(SKELMIRA_FIXTURES) / "effects" / "effects_room.input", 170,
                                         dirs.documents(), dirs.root() / "shot.png");
    // The picture is dereferenced below, so a run that gave none has to end here.
    ASSERT_NE(shot, nullptr);
    // Cells of the room's five-by-four grid, in the 1280 by 720 window (2.25 pixels a unit).
    auto cell = [](int index) {
        // The middle of a cell in units: columns lie 112 apart around 284.44, half the window's
        // width, and rows 70 apart starting at 68. Index 7 is column 2 of row 1, so x is 284.44
        // and y is 138, which gives pixel (639, 310) after the fraction is cut off.
        const double x = 284.44 + (index % 5 - 2) * 112.0, y = 160 + (index / 5) * 70.0 - 92;
        return std::pair<int, int>{static_cast<int>(x * 2.25), static_cast<int>(y * 2.25)};
    };
    // The average difference between two cells: red, green and blue differences are added up at
    // every second pixel of a patch around each middle, then divided by the number of points, 41
    // rows of 56, or 2296. The patch is smaller than the spacing of 252 by 157 pixels, so it does
    // not reach the middle of a neighbouring cell.
    auto difference = [&](int a, int b) {
        const auto [ax, ay] = cell(a);
        const auto [bx, by] = cell(b);
        long total = 0;
        int count = 0;
        for (int dy = -40; dy <= 40; dy += 2)
            for (int dx = -55; dx <= 55; dx += 2) {
                const auto p = testing_support::pixelAt(*shot, ax + dx, ay + dy);
                const auto q = testing_support::pixelAt(*shot, bx + dx, by + dy);
                for (int k = 0; k < 3; ++k) total += std::abs(p[k] - q[k]);
                ++count;
            }
        return static_cast<double>(total) / count;
    };
    // The order must follow the cells of the room, with the untouched pattern at index 0. The
    // names are used in failure messages alone, so a wrong order would blame the wrong effect
    // without failing.
    const char* names[] = {"plain",     "badReception", "badTV",       "cctv",   "chromaticAberration",
                           "filmGrain", "melt",         "retroScreen", "shake",  "shudder",
                           "smear",     "surfaceWater", "tvStatic",    "wobble", "retro",
                           "sepia",     "grayscale"};
    // Starts at 1 because cell 0 is what the others are compared with; 17 is the length of the
    // list above and has to change with it.
    for (int i = 1; i < 17; ++i) EXPECT_GT(difference(i, 0), 1.0) << names[i] << " shows on its pattern";
    // The loop proves that each effect does something and names the one that does not; this
    // comparison covers the look of the whole picture.
    EXPECT_TRUE(testing_support::matchesReference(*shot, "effects-room", 4));
}

}  // namespace
