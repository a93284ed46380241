// The fixture stage "test-props": one prop of each kind, built from its definition.

#include <gtest/gtest.h>

#include <typeinfo>

#include "engine/display/circle.h"
#include "engine/display/image.h"
#include "engine/display/rounded_rect.h"
#include "engine/display/sprite.h"
#include "engine/display/text.h"
#include "engine/particles/emitter_display.h"
#include "engine/platform/profile.h"
#include "kivo/libs/colour/colour.h"
#include "kivo/stage/props/animation.h"
#include "kivo/stage/props/emitter.h"
#include "kivo/stage/props/group.h"
#include "kivo/stage/props/label.h"
#include "kivo/stage/props/shape.h"
#include "kivo/stage/props/sprite.h"
#include "kivo/stage/props/states.h"
#include "kivo/stage/props/text_field.h"
#include "kivo/stage/props/texture.h"
#include "kivo/stage/props/video.h"
#include "kivo/stage/props/visuals/prop_visuals.h"
#include "kivo/stage/props/visuals/video_group.h"
#include "tests/kivo/stage/props/props_fixture.h"
#include "tests/support/stepping.h"

namespace {

namespace d = engine::display;
using props_testing::PropsTest;

// Adds the full fixture stage to the base fixture as a second stage, apart from the one make()
// builds on demand. The stage is built anew for each test, so a test may change its props without
// disturbing the next.
class FixtureStage : public PropsTest {
  protected:
    void SetUp() override {
        // The base comes first: it loads the core and puts the recording probes in place, so the
        // stage's build already meets those instead of the core's own audio, messages, input and
        // inventory.
        PropsTest::SetUp();
        fixture = std::make_unique<Stage>("game/stages/test/props");
        fixture->build();
        fixture->postBuild();
    }
    void TearDown() override {
        // The reverse order of SetUp: this stage goes while the core is still set up for it. The
        // base then destroys the props a test made itself and cancels the timers left over.
        if (fixture) fixture->destroy();
        fixture.reset();
        PropsTest::TearDown();
    }
    // The stage owns the prop, so the pointer is good only until TearDown destroys the stage.
    Prop* prop(const char* id) { return fixture->getProp(id); }
    std::unique_ptr<Stage> fixture;
};

// One row of the table of kinds. A negative hotspot size means that size is not checked, as for
// the label, group, emitter and text field. The two checks are plain function pointers, so that
// one row type can hold a different template instance for each kind.
struct KindCase {
    const char* id;
    const char* type;
    const char* hotspot;
    double hotspotWidth;
    double hotspotHeight;
    bool (*visualIs)(const d::DisplayObjectPtr&);
    bool (*kindIs)(Prop*);
};

// Named by id in test names, which must not change between runs.
void PrintTo(const KindCase& c, std::ostream* out) {
    *out << c.id;
}

// The cast also accepts classes derived from T, so a row may name a base class of what the prop
// really holds. A null visual counts as no match.
template <class T>
bool visualOf(const d::DisplayObjectPtr& v) {
    return std::dynamic_pointer_cast<T>(v) != nullptr;
}
template <class T>
bool kindOf(Prop* p) {
    return dynamic_cast<T*>(p) != nullptr;
}

class FixtureKinds : public FixtureStage, public ::testing::WithParamInterface<KindCase> {};

TEST_P(FixtureKinds, EachKindIsBuiltWithItsVisualAndHotspot) {
    const auto& c = GetParam();
    Prop* p = prop(c.id);
    ASSERT_NE(p, nullptr) << c.id;
    EXPECT_TRUE(c.kindIs(p)) << c.id;
    EXPECT_EQ(p->getVisualType(), c.type);
    ASSERT_TRUE(p->getVisual()) << c.id;
    // A reference to the object itself makes typeid give its runtime class, so a failure prints
    // what was really built and not the pointer's type.
    const auto& visual = *p->getVisual();
    EXPECT_TRUE(c.visualIs(p->getVisual())) << c.id << " " << typeid(visual).name();
    EXPECT_EQ(p->getHotspotFormName(), c.hotspot) << c.id;
    // The shape's row of 60 by 40 must therefore measure 61 by 41, give or take 0.5.
    if (c.hotspotWidth >= 0) {
        // The bounds take the hotspot's outline of 1 as well.
        EXPECT_NEAR(p->getHotspotBounds().width(), c.hotspotWidth + 1, 0.5) << c.id;
    }
    if (c.hotspotHeight >= 0) {
        EXPECT_NEAR(p->getHotspotBounds().height(), c.hotspotHeight + 1, 0.5) << c.id;
    }
    EXPECT_TRUE(p->isVisible()) << c.id;
    // The probe one unit inside the top left corner suits rectangles alone: the corner of a
    // circle's bounding box lies outside the circle, so the groupMember row would fail there.
    if (p->getHotspotFormName() == "rectangle") {
        const auto b = p->getHotspotBounds();
        EXPECT_TRUE(p->positionInBounds(Prop::Point{b.xMin + 1, b.yMin + 1})) << c.id;
        EXPECT_FALSE(p->positionInBounds(Prop::Point{b.xMin - 1, b.yMin + 1})) << c.id;
    }
}

// Eleven rows for ten kinds, as groupMember is a second shape, there to cover the circle. The ids
// become test names, so a new one must be unique and hold just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    OneOfEach, FixtureKinds,
    ::testing::Values(
        KindCase{"shape", "shape", "rectangle", 60, 40, visualOf<d::RoundedRect>, kindOf<Shape>},
        KindCase{"texture", "texture", "rectangle", 64, 44, visualOf<d::Image>, kindOf<Texture>},
        KindCase{"animation", "animation", "rectangle", 40, 40, visualOf<d::Rect>, kindOf<Animation>},
        KindCase{"sprite", "sprite", "rectangle", 32, 32, visualOf<d::Sprite>, kindOf<Sprite>},
        KindCase{"states", "states", "rectangle", 36, 36, visualOf<d::Group>, kindOf<States>},
        KindCase{"label", "label", "rectangle", -1, -1, visualOf<d::Text>, kindOf<Label>},
        KindCase{"group", "group", "rectangle", -1, -1, visualOf<d::Group>, kindOf<Group>},
        KindCase{"groupMember", "shape", "circle", 36, 36, visualOf<d::Circle>, kindOf<Shape>},
        KindCase{"emitter", "emitter", "rectangle", -1, -1, visualOf<engine::particles::EmitterDisplay>,
                 kindOf<Emitter>},
        KindCase{"textField", "textField", "rectangle", -1, -1, visualOf<d::Group>, kindOf<TextField>},
        KindCase{"video", "video", "rectangle", 64, 48, visualOf<VideoGroup>, kindOf<Video>}),
    [](const auto& info) { return std::string(info.param.id); });

TEST_F(FixtureStage, TheTablesNameTheTenKinds) {
    for (const char* type : {"animation", "emitter", "group", "label", "shape", "sprite", "states",
                             "textField", "texture", "video"}) {
        EXPECT_TRUE(Props::has(type)) << type;
        EXPECT_TRUE(PropVisuals::has(type)) << type;
    }
    // A type in neither table gives null from Props::make. The fixture's make() relies on this: it
    // tests the result before storing the prop.
    EXPECT_FALSE(Props::has("button"));
    EXPECT_EQ(Props::make("x", fixture.get(), Json{{"visual", {{"type", "button"}}}}), nullptr);
}

TEST_F(FixtureStage, TheGroupMemberJoinsItsGroupAtPostBuildAtItsOwnOffsetInIt) {
    Prop* member = prop("groupMember");
    Prop* group = prop("group");
    ASSERT_TRUE(member && group);
    EXPECT_EQ(member->getVisual()->parent(), group->getVisual().get());
    // The member has no offset of its own: it stands on its group's origin, hotspot included.
    const auto at = member->getVisual()->localToContent(0, 0);
    const auto groupAt = group->getVisual()->localToContent(0, 0);
    EXPECT_NEAR(at.x, groupAt.x, 1e-6);
    EXPECT_NEAR(at.y, groupAt.y, 1e-6);
    member->update(1);
    // The member's circle is 36 across, so the group's own position lies inside it, while a point
    // 40 to the right is well past its radius of 18.
    EXPECT_TRUE(Stage::hitTest(*member, group->getX(), group->getY()));
    EXPECT_FALSE(Stage::hitTest(*member, group->getX() + 40, group->getY()));
}

// Being visible and holding an image go together here: the state that is left drops its image
// paint and the one entered takes it up, so the two fixture states do not hold their images at
// once.
TEST_F(FixtureStage, StatesShowTheirImageOnlyOnceSetAndOneAtATime) {
    auto* states = dynamic_cast<States*>(prop("states"));
    ASSERT_NE(states, nullptr);
    EXPECT_EQ(states->countStates(), 2u);
    // The room script sets "on" at build.
    EXPECT_EQ(states->getState(), "on");
    auto shapeOf = [&](const char* name) {
        return std::dynamic_pointer_cast<d::ShapeObject>(states->getStates().at(name).object);
    };
    EXPECT_TRUE(shapeOf("on")->isVisible);
    EXPECT_FALSE(shapeOf("off")->isVisible);
    EXPECT_EQ(shapeOf("on")->fill().kind, d::Paint::Kind::Image);
    EXPECT_EQ(shapeOf("off")->fill().kind, d::Paint::Kind::None);
    states->setState("off");
    EXPECT_EQ(shapeOf("on")->fill().kind, d::Paint::Kind::None);
    EXPECT_EQ(shapeOf("off")->fill().kind, d::Paint::Kind::Image);
    // Unlike an animation given an unknown sequence, which stays as it was, an unknown state name
    // takes effect by hiding both states.
    states->setState("nothing");
    EXPECT_FALSE(shapeOf("on")->isVisible);
    EXPECT_FALSE(shapeOf("off")->isVisible);
}

// Translation belongs to building the prop. A key between bars given to setText later stays as it
// is, bars included, so callers must translate first. appendText also takes a number and joins it
// on as text.
TEST_F(FixtureStage, LabelTextIsTranslatedWhenMadeAndShownAsGivenAfterwards) {
    auto* label = dynamic_cast<Label*>(prop("label"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getText(), "Label");
    label->setText("|Key|");
    EXPECT_EQ(label->getText(), "|Key|");
    label->appendText(3);
    EXPECT_EQ(label->getText(), "|Key|3");
    label->setSize(20);
    EXPECT_DOUBLE_EQ(label->getSize(), 20);
}

TEST_F(FixtureStage, TheEmitterPutsItsFolderBeforeABareTextureAndFollowsStartStopPause) {
    auto* emitter = dynamic_cast<Emitter*>(prop("emitter"));
    ASSERT_NE(emitter, nullptr);
    EXPECT_EQ(emitter->emitterDefinition["textureFileName"], "kivo/assets/emitters/testSpark.png");
    emitter->pause();
    EXPECT_TRUE(emitter->isPaused());
    // Stopping a paused emitter clears the pause mark, so the two marks are not both set
    // afterwards. The display's state is read as well, to show that the stop reached the particles
    // and did not just change the prop's own mark.
    emitter->stop();
    EXPECT_TRUE(emitter->isStopped());
    EXPECT_FALSE(emitter->isPaused());
    auto display = std::dynamic_pointer_cast<engine::particles::EmitterDisplay>(emitter->getVisual());
    EXPECT_EQ(display->state(), engine::particles::Emitter::State::Stopped);
    emitter->start();
    EXPECT_FALSE(emitter->isStopped());
}

// The definition's path is resolved against the stage's video folder, and the file is already
// loaded once the stage stands.
TEST_F(FixtureStage, TheVideoIsLoadedFromItsStageFolderAsATheoraFile) {
    auto video = std::dynamic_pointer_cast<VideoGroup>(prop("video")->getVisual());
    ASSERT_TRUE(video);
    EXPECT_EQ(video->getPlugin(), "theora");
    EXPECT_TRUE(video->loaded);
    EXPECT_EQ(video->loadedPath(), "game/stages/test/props/video/clip.ogv");
    // The group stands at the definition's offset; the picture is not offset a second time.
    ASSERT_GE(video->numChildren(), 1u);
    EXPECT_DOUBLE_EQ(video->child(0)->x, 0);
    EXPECT_DOUBLE_EQ(video->child(0)->y, 0);
}

TEST_F(PropsTest, LoadingAVideoTwiceKeepsOnePicture) {
    auto* video = make<Video>(
        Json{{"id", "v"}, {"visual", {{"type", "video"}, {"path", "clip.ogv"}, {"autoLoad", true}}}});
    auto group = std::dynamic_pointer_cast<VideoGroup>(video->getVisual());
    ASSERT_TRUE(group);
    // autoLoad has loaded the file once while the prop was made, so the count already includes its
    // picture and the explicit load below is the second one.
    const auto pictures = group->numChildren();
    group->load();
    EXPECT_EQ(group->numChildren(), pictures);
}

TEST_F(PropsTest, AVideoStandsAtItsOffsetFromTheCentreOnEveryProfile) {
    // The platform is shared by the whole process, so the profile is swapped just around the
    // making of the prop and put back before anything is checked. Otherwise later tests would run
    // on the wrong profile.
    const engine::PlatformProfile saved = engine::platform();
    for (const char* profile : {"switch", "windows", "ios"}) {
        engine::setPlatform(*engine::profileForName(profile));
        auto* video = make<Video>(
            Json{{"id", "v"}, {"visual", {{"type", "video"}, {"path", "clip.ogv"}, {"x", 20}, {"y", -10}}}});
        engine::setPlatform(saved);
        const auto& screen = engine::display::Display::current();
        EXPECT_DOUBLE_EQ(video->getX(), screen.contentCenterX() + 20) << profile;
        EXPECT_DOUBLE_EQ(video->getY(), screen.contentCenterY() - 10) << profile;
    }
}

TEST_F(PropsTest, AnEndedAutoPlayVideoLeavesNothingToPointAt) {
    auto* video = make<Video>(
        Json{{"id", "v"}, {"visual", {{"type", "video"}, {"path", "clip.ogv"}, {"autoPlay", true}}}});
    auto group = std::dynamic_pointer_cast<VideoGroup>(video->getVisual());
    ASSERT_TRUE(group && group->loaded);
    // The position is noted while the video still shows, so that the last check asks about the
    // very spot where the prop stood.
    const Prop::Point at{video->getX(), video->getY()};
    ASSERT_TRUE(video->isVisible());
    std::vector<Json> notices;
    group->setListener([&](const Json& e) { notices.push_back(e); });
    group->stop();
    // At 60 frames a second 12 frames last 0.2 seconds, twice the wait needed. Checking straight
    // after stop() would come before the player has finished.
    testing_support::stepFrames(12);  // the player lets go of its file a tenth of a second later
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_FALSE(video->isVisible());
    // Hidden props take no highlight, so no phrase names it.
    EXPECT_TRUE(stage->getPropsAtPosition(at.x, at.y).empty());
}

// Covers both spellings of the key and both forms of a colour: fillColour with an array of
// channels from 0 to 1, and fillColor with a hex string. In the latter ff becomes 1, so "#00ff00"
// reads as green 1 and red 0.
TEST_F(PropsTest, TypedStateShapesTakeTheirOwnColours) {
    auto* states = make<States>(
        Json{{"id", "s"},
             {"visual",
              {{"type", "states"},
               {"states",
                {{"red",
                  {{"type", "shape"}, {"width", 10}, {"height", 10}, {"fillColour", Json::array({1, 0, 0})}}},
                 {"hex", {{"type", "shape"}, {"radius", 5}, {"fillColor", "#00ff00"}}}}}}}});
    auto red = std::dynamic_pointer_cast<engine::display::ShapeObject>(states->states().at("red").object);
    auto hex = std::dynamic_pointer_cast<engine::display::ShapeObject>(states->states().at("hex").object);
    ASSERT_TRUE(red && hex);
    EXPECT_FLOAT_EQ(red->fill().colour.r, 1);
    EXPECT_FLOAT_EQ(red->fill().colour.g, 0);
    EXPECT_FLOAT_EQ(hex->fill().colour.g, 1);
    EXPECT_FLOAT_EQ(hex->fill().colour.r, 0);
}

// ---- settings-driven factories -----------------------------------------------------------------

class SettingsGuard {
  public:
    // Each old value is read before its key is overwritten. Name a key just once per guard: values
    // go back in the order given, so a repeated key would end on its first override and not on the
    // value it had before.
    explicit SettingsGuard(std::vector<std::pair<std::string, Json>> values) {
        for (auto& [key, value] : values) {
            _saved.emplace_back(key, Pockle.Settings.get(key));
            Pockle.Settings.set(key, value, true);
        }
    }
    ~SettingsGuard() {
        // Running in the destructor, this also restores the settings when a failed ASSERT leaves
        // the test early.
        for (auto& [key, value] : _saved) Pockle.Settings.set(key, value, true);
    }

  private:
    std::vector<std::pair<std::string, Json>> _saved;
};

TEST_F(PropsTest, WithSepiaOnAndSnapshotsOffEveryEmitterColourTurnsSepia) {
    auto definition = Json{{"id", "sparks"}, {"visual", {{"type", "emitter"}, {"name", "testSparks"}}}};
    {
        // The inner scope ends before the second guard is made, so that one saves the original
        // settings and not these overrides. With snapshots on, sepia mode leaves the definition's
        // blue of 0.1 as it was.
        SettingsGuard s({{"graphicsUseSnapshots", true}, {"graphicsSepiaModeEnabled", true}});
        auto* plain = make<Emitter>(definition);
        EXPECT_DOUBLE_EQ(plain->emitterDefinition["startColorBlue"].get<double>(), 0.1);
    }
    SettingsGuard s({{"graphicsUseSnapshots", false},
                     {"graphicsSepiaModeEnabled", true},
                     {"graphicsParticleStrength", 0.5}});
    auto* sepia = make<Emitter>(definition);
    // The base colour 1, 0.6, 0.1 and the variance 0, 0.1, 0 are converted separately, each as a
    // colour of its own. These numbers must match the testSparks definition; change them together.
    const auto expected = pockle::ColourLibrary::rgbToSepia(1, 0.6, 0.1);
    EXPECT_NEAR(sepia->emitterDefinition["startColorRed"].get<double>(), expected[0], 1e-9);
    EXPECT_NEAR(sepia->emitterDefinition["startColorBlue"].get<double>(), expected[2], 1e-9);
    const auto variance = pockle::ColourLibrary::rgbToSepia(0, 0.1, 0);
    EXPECT_NEAR(sepia->emitterDefinition["startColorVarianceGreen"].get<double>(), variance[1], 1e-9);
    // Read with the particle strength at 0.5, so this count goes with that setting as well as with
    // the definition.
    EXPECT_EQ(sepia->emitterDefinition["maxParticles"], 20);
}

TEST_F(PropsTest, AModeFilterRefreshRemakesTheEmitterOnlyWhileSnapshotsAreOff) {
    auto* sparks =
        make<Emitter>(Json{{"id", "sparks"}, {"visual", {{"type", "emitter"}, {"name", "testSparks"}}}});
    auto refresh = [] {
        engine::runtime().events().dispatchEvent({{"name", "kivo"}, {"type", "refreshModeFilter"}});
    };
    // Holding the old visual keeps it alive after it is replaced. Its address cannot be used again
    // by the new one, so comparing the pointers below is reliable.
    auto first = sparks->getVisual();
    ASSERT_TRUE(first);
    refresh();
    EXPECT_EQ(sparks->getVisual(), first);
    // The first refresh ran on the settings as they stood, with snapshots on, and kept the visual.
    // From here the same event must build a new one in grey and take the old one out of its
    // parent.
    SettingsGuard s({{"graphicsUseSnapshots", false}, {"graphicsGrayscaleModeEnabled", true}});
    sparks->stop();
    refresh();
    EXPECT_NE(sparks->getVisual(), first);
    EXPECT_EQ(first->parent(), nullptr);
    // The marks tell the last call; the new emitter starts afresh.
    EXPECT_TRUE(sparks->isStopped());
    auto remade = std::dynamic_pointer_cast<engine::particles::EmitterDisplay>(sparks->getVisual());
    EXPECT_EQ(remade->state(), engine::particles::Emitter::State::Playing);
    const auto grey = pockle::ColourLibrary::rgbToGrayscale(1, 0.6, 0.1);
    EXPECT_NEAR(sparks->emitterDefinition["startColorGreen"].get<double>(), grey[1], 1e-9);
}

// The prop itself is still made, so scripts that look it up and call it keep working. stop() has
// to cope with the null visual and still set its mark.
TEST_F(PropsTest, ParticlesSwitchedOffLeaveTheEmitterWithoutAVisual) {
    SettingsGuard s({{"graphicsParticlesEnabled", false}});
    auto* off =
        make<Emitter>(Json{{"id", "sparks"}, {"visual", {{"type", "emitter"}, {"name", "testSparks"}}}});
    ASSERT_NE(off, nullptr);
    EXPECT_EQ(off->getVisual(), nullptr);
    off->stop();
    EXPECT_TRUE(off->isStopped());
}

TEST_F(PropsTest, InGreyscaleModeTheVideoReadsItsGreyscaleFile) {
    SettingsGuard s({{"graphicsGrayscaleModeEnabled", true}});
    auto* video = make<Video>(Json{{"id", "v"}, {"visual", {{"type", "video"}, {"path", "clip.ogv"}}}});
    auto group = std::dynamic_pointer_cast<VideoGroup>(video->getVisual());
    ASSERT_TRUE(group);
    // The mode puts "-greyscale" between the name and the extension of clip.ogv. The path is known
    // before any loading: the definition has neither autoLoad nor autoPlay, so loaded stays false.
    EXPECT_EQ(group->filePath(), "tests/fixtures/props/unit/clip-greyscale.ogv");
    EXPECT_FALSE(group->loaded);
}

TEST_F(PropsTest, ASpriteSheetWithoutFramesListsItsFramesByName) {
    auto* sprite =
        make<Sprite>(Json{{"id", "s"}, {"visual", {{"type", "sprite"}, {"path", "sprites/sheet.png"}}}});
    auto visual = std::dynamic_pointer_cast<d::Sprite>(sprite->getVisual());
    ASSERT_TRUE(visual);
    EXPECT_EQ(visual->numFrames(), 3);
    // The three frames found for the sheet are not written back: the prop's definition still has
    // no sequenceData.
    EXPECT_EQ(sprite->getVisualDefinition().contains("sequenceData"), false);
    sprite->setFrame(2);
    EXPECT_EQ(visual->frame(), 2);
    // Without a path there is no sheet to show, and a group stands in for the sprite, so
    // getVisual() is not null but the cast to d::Sprite would fail.
    auto* none = make<Sprite>(Json{{"id", "n"}, {"visual", {{"type", "sprite"}}}});
    EXPECT_TRUE(std::dynamic_pointer_cast<d::Group>(none->getVisual()));
}

}  // namespace
