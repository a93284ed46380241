/*
 * Builds props from JSON definitions, drives them by press, release, events and direct calls, and
 * checks the state they end in. Most definitions start from one small box that a test extends with
 * the keys it is about. Effects outside the prop, such as sounds, messages, pickups and points of
 * interest, are read from the fixture's log, while stage changes and windows are read from the
 * theatre. A release counts only after a press, so the tests call them in that order. Tests that
 * switch the platform, the debug mode or the physics world put them back before they end.
 */
#include "kivo/stage/prop.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/display/display.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/profile.h"
#include "kivo/core/flags.h"
#include "kivo/stage/room_script.h"
#include "tests/kivo/stage/props/props_fixture.h"

namespace {

using props_testing::PropsTest;

// Gives a definition for a shape of 40 by 20 with the id "box". Entries of extra land at the top
// level and entries of visualExtra inside the visual record, and both replace a key already there.
// A "visual" passed in extra would therefore replace the whole record, size included.
Json box(const Json& extra = Json::object(), const Json& visualExtra = Json::object()) {
    Json visual = {{"type", "shape"}, {"width", 40}, {"height", 20}};
    for (auto it = visualExtra.begin(); it != visualExtra.end(); ++it) visual[it.key()] = it.value();
    Json definition = {{"id", "box"}, {"visual", visual}};
    for (auto it = extra.begin(); it != extra.end(); ++it) definition[it.key()] = it.value();
    return definition;
}

// A pointer position for tests whose outcome does not depend on where the pointer is.
const Prop::Point kCentre{240, 160};

// ---- release ----------------------------------------------------------------------------------

struct ReleaseCase {
    const char* name;
    // Merged into the top level of the box, beside its id and visual.
    Json definition;
    const char* expected;  // "stage", "window", "pickup", "message" or "nothing"
};

// GoogleTest finds this overload by argument type and prints the name in its messages instead of
// dumping the bytes of the struct.
void PrintTo(const ReleaseCase& c, std::ostream* out) {
    *out << c.name;
}

class PropRelease : public PropsTest, public ::testing::WithParamInterface<ReleaseCase> {};

// Each effect is compared both ways, present when expected and absent otherwise, so a second
// behaviour running after the first fails the case as surely as the wrong one.
TEST_P(PropRelease, TheFirstBehaviourThatAppliesRunsAndNoOther) {
    const auto& c = GetParam();
    Prop* prop = make(box(c.definition));
    ASSERT_NE(prop, nullptr);
    // Used only for its address. The old stage is still alive when the two are compared, so the
    // new one cannot have been given the same address.
    const Stage* stageBefore = kivo->theatre->getCurrentStage();
    prop->press(kCentre);
    prop->release(kCentre);

    // A change builds a new current stage (the old one goes on the next frame).
    const bool changed = kivo->theatre->getCurrentStage() != stageBefore;
    const std::string expected = c.expected;
    EXPECT_EQ(changed, expected == "stage");
    EXPECT_EQ(kivo->theatre->hasPrimaryWindow(), expected == "window");
    EXPECT_EQ(!log.pickups.empty(), expected == "pickup");
    EXPECT_EQ(!log.messages.empty(), expected == "message");
    // A pickup also takes the prop out of play, so it can be neither seen nor used again.
    if (expected == "pickup") {
        EXPECT_FALSE(prop->isVisible());
        EXPECT_TRUE(prop->isDisabled());
    }
}

// The cases put competing behaviours into one definition. Read together they give the order stage,
// window, inventory items, description. The lambda turns each name into a test suffix, so names
// must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Precedence, PropRelease,
    ::testing::Values(
        ReleaseCase{"stageBeforeDescription", {{"stage", "test-props"}, {"description", "|Shut.|"}}, "stage"},
        ReleaseCase{
            "stageBeforeWindow", {{"stage", "test-props"}, {"window", {{"name", "test-props"}}}}, "stage"},
        ReleaseCase{"windowBeforeItems",
                    {{"window", {{"name", "test-props"}, {"modal", true}}}, {"inventoryID", "key"}},
                    "window"},
        ReleaseCase{
            "itemsBeforeDescription", {{"inventoryID", "key"}, {"description", "|A key.|"}}, "pickup"},
        ReleaseCase{"descriptionAlone", {{"description", "|A box.|"}}, "message"},
        ReleaseCase{"nothingToDo", Json::object(), "nothing"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PropsTest, ReleaseRunsTheScriptsAndTheSoundBeforeItsActionAndOnlyWhilePressed) {
    Prop* prop =
        make(box({{"description", "|A box.|"}, {"sounds", {{"onPress", "click"}, {"onRelease", "clack"}}}}));
    // Without a press before it, a release neither plays "clack" nor shows the message.
    prop->release(kCentre);
    EXPECT_TRUE(log.sounds.empty());
    EXPECT_TRUE(log.messages.empty());
    prop->press(kCentre);
    // The second press finds the prop already pressed and adds nothing, which is why the log below
    // holds one "click" and not two.
    prop->press(kCentre);
    EXPECT_TRUE(prop->isPressed());
    prop->release(kCentre);
    EXPECT_EQ(log.sounds, (std::vector<std::string>{"click", "clack"}));
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(log.messages[0], "|A box.|");
    EXPECT_FALSE(prop->isPressed());
}

// ---- inventory items --------------------------------------------------------------------------

TEST_F(PropsTest, AListOfItemsHidesThePropWhenAnyWasPickedUpAndReleasePicksUpOnlyTheOthersMuted) {
    // Has to be set before the prop is made, since the prop decides while it is built whether it
    // starts hidden.
    log.pickedUp = {"rope"};
    Prop* prop = make(box({{"inventoryID", Json::array({"rope", "hook"})}}));
    EXPECT_FALSE(prop->isVisible());
    EXPECT_TRUE(prop->isDisabled());
    // Brings the hidden prop back by hand so that a release can reach the item still left, "hook".
    prop->show();
    prop->enable();
    prop->press(kCentre);
    prop->release(kCentre);
    ASSERT_EQ(log.pickups.size(), 1u);
    // The second value tells whether the pickup was muted: true for an item from a list, false for
    // a single inventoryID as in the next test.
    EXPECT_EQ(log.pickups[0], (std::pair<std::string, bool>{"hook", true}));
    EXPECT_FALSE(prop->isVisible());
    EXPECT_TRUE(prop->isDisabled());
}

TEST_F(PropsTest, ASingleItemIsPickedUpWithItsOwnSoundAndOnlyOnce) {
    Prop* prop = make(box({{"inventoryID", "key"}}));
    EXPECT_TRUE(prop->isVisible());
    prop->press(kCentre);
    prop->release(kCentre);
    ASSERT_EQ(log.pickups.size(), 1u);
    EXPECT_EQ(log.pickups[0], (std::pair<std::string, bool>{"key", false}));
    EXPECT_FALSE(prop->isVisible());

    // Shown again after its item was taken: nothing more is picked up, and it hides again.
    prop->show();
    // Showing and enabling are separate switches, and a pickup turned both off, so both must be
    // turned on again before the prop can be pressed.
    prop->enable();
    prop->press(kCentre);
    prop->release(kCentre);
    EXPECT_EQ(log.pickups.size(), 1u);
    EXPECT_FALSE(prop->isVisible());
    EXPECT_TRUE(prop->isDisabled());

    // The id differs but the item is the same, so it is the item already taken, not the prop's own
    // past, that makes this one start hidden.
    Prop* again = make(box({{"id", "key2"}, {"inventoryID", "key"}}));
    EXPECT_FALSE(again->isVisible());
    EXPECT_TRUE(again->isDisabled());
}

// ---- export ---------------------------------------------------------------------------------

struct RoundingCase {
    double value;
    double rounded;
};

void PrintTo(const RoundingCase& c, std::ostream* out) {
    *out << c.value;
}

class PropExport : public PropsTest, public ::testing::WithParamInterface<RoundingCase> {};

// One value is exported twice, as the position x and as the fourth vertex number, so both paths
// must round alike. The vertex number 30 before it needs no rounding and must come through
// unchanged.
TEST_P(PropExport, PositionsAndVerticesGoToOneDecimalWithAHalfGoingUp) {
    const auto c = GetParam();
    Prop* prop = make(Json{{"id", "poly"},
                           {"visual",
                            {{"type", "shape"},
                             {"x", c.value},
                             {"y", -c.value},
                             {"vertices", Json::array({0, 0, 30, c.value, 0, 20})}}}});
    ASSERT_NE(prop, nullptr);
    // The export is JSON text, so it is parsed again to compare numbers rather than their
    // spelling.
    const Json out = Json::parse(prop->export_());
    EXPECT_DOUBLE_EQ(out["visual"]["x"].get<double>(), c.rounded);
    EXPECT_DOUBLE_EQ(out["visual"]["vertices"][3].get<double>(), c.rounded);
    EXPECT_DOUBLE_EQ(out["visual"]["vertices"][2].get<double>(), 30.0);
    // The definition itself keeps its values.
    EXPECT_DOUBLE_EQ(prop->getVisualDefinition()["x"].get<double>(), c.value);
}

// A half goes towards the larger number, not away from zero: 1.25 gives 1.3 but -1.25 gives -1.2,
// and -0.05 gives 0. As a double, 12.35 lies slightly below the half and must still give 12.4, so
// rounding on its exact binary value would fail here. The comparison takes zero and negative zero
// as equal.
INSTANTIATE_TEST_SUITE_P(Rounding, PropExport,
                         ::testing::Values(RoundingCase{1.25, 1.3}, RoundingCase{-1.25, -1.2},
                                           RoundingCase{2.04, 2.0}, RoundingCase{-0.05, 0.0},
                                           RoundingCase{12.35, 12.4}, RoundingCase{7, 7}));

TEST_F(PropsTest, ExportRoundsTheNegativeYByTheSameRule) {
    Prop* prop = make(box(Json::object(), {{"x", -1.25}, {"y", 1.25}}));
    const Json out = Json::parse(prop->export_());
    EXPECT_DOUBLE_EQ(out["visual"]["x"].get<double>(), -1.2);
    EXPECT_DOUBLE_EQ(out["visual"]["y"].get<double>(), 1.3);
}

// ---- definition keys ------------------------------------------------------------------------

TEST_F(PropsTest, TopLevelDisplayKeysWinOverTheVisualRecordAndAreNoExtraProperties) {
    // Both records give x and z with different values. The top level must win, so the prop stands
    // 30 to the right of the content centre, not 10 to the left, and its z is 5, not 1.
    Prop* prop = make(box({{"x", 30}, {"z", 5}, {"isLight", true}, {"row", 2}}, {{"x", -10}, {"z", 1}}));
    const auto& screen = engine::display::Display::current();
    EXPECT_DOUBLE_EQ(prop->getX(), screen.contentCenterX() + 30);
    EXPECT_DOUBLE_EQ(prop->getZ(), 5);
    EXPECT_FALSE(prop->hasProperty("x"));
    EXPECT_FALSE(prop->hasProperty("z"));
    EXPECT_FALSE(prop->getParams().contains("x"));
    // Keys that do not place the prop, here isLight and row, stay readable as properties, unlike
    // x, z and id.
    EXPECT_EQ(prop->getProperty("isLight"), true);
    EXPECT_EQ(prop->getProperty("row"), 2);
    EXPECT_FALSE(prop->hasProperty("id"));
}

TEST_F(PropsTest, FillColorWinsOverFillColourAndHexTextsAreAccepted) {
    // The two spellings disagree on purpose, red against blue, so the colour of the shape shows
    // which one was used.
    Prop* prop = make(
        box(Json::object(),
            {{"fillColor", "#ff0000"}, {"fillColour", Json::array({0, 0, 1})}, {"strokeColour", "#00ff00"}}));
    auto shape = std::dynamic_pointer_cast<engine::display::ShapeObject>(prop->getVisual());
    ASSERT_TRUE(shape);
    EXPECT_FLOAT_EQ(shape->fill().colour.r, 1);
    EXPECT_FLOAT_EQ(shape->fill().colour.b, 0);
    EXPECT_FLOAT_EQ(shape->strokeColor().g, 1);
    // Six hex digits carry no alpha, and the colour must then come out opaque.
    EXPECT_FLOAT_EQ(shape->strokeColor().a, 1);
}

TEST_F(PropsTest, SetPositionWithItsOwnPositionLeavesItAndFromCentreZeroIsTheContentCentre) {
    Prop* prop = make(box(Json::object(), {{"x", 17}, {"y", -9}}));
    const double x = prop->getX();
    const double y = prop->getY();
    // Without the third argument the values are in the same coordinates that getX and getY return,
    // so handing them back moves nothing. With true they are offsets from the content centre,
    // which makes 0, 0 the centre itself.
    prop->setPosition(x, y);
    EXPECT_DOUBLE_EQ(prop->getX(), x);
    EXPECT_DOUBLE_EQ(prop->getY(), y);
    prop->setPosition(0, 0, true);
    const auto& screen = engine::display::Display::current();
    EXPECT_DOUBLE_EQ(prop->getX(), screen.contentCenterX());
    EXPECT_DOUBLE_EQ(prop->getY(), screen.contentCenterY());
}

TEST_F(PropsTest, SetPositionWithOneCoordinateMovesThatAxisOnly) {
    Prop* prop = make(box(Json::object(), {{"x", 17}, {"y", -9}}));
    const double x = prop->getX();
    const double y = prop->getY();
    // An empty optional means leave this axis alone, which differs from 0, a real position.
    prop->setPosition(std::nullopt, y + 30);
    EXPECT_DOUBLE_EQ(prop->getX(), x);
    EXPECT_DOUBLE_EQ(prop->getY(), y + 30);
    // Although x was read as a content coordinate, true makes x - 5 an offset, so the centre is
    // added to it. The omitted y stays at y + 30 and is not measured from the centre again.
    prop->setPosition(x - 5, std::nullopt, true);
    const auto& screen = engine::display::Display::current();
    EXPECT_DOUBLE_EQ(prop->getX(), screen.contentCenterX() + x - 5);
    EXPECT_DOUBLE_EQ(prop->getY(), y + 30);
}

// ---- visibility, flags, events ----------------------------------------------------------------

TEST_F(PropsTest, HideAndShowMoveThePointOfInterestAndScenerySwitchesItWithoutVisibility) {
    Prop* prop = make(box());
    // Points of interest are grouped by stage. Within the group the UUID keeps props that share an
    // id apart.
    const std::string section = "stage-" + stage->getID();
    const std::string name = prop->getID() + "-" + prop->getUUID();
    prop->show();
    EXPECT_EQ(log.pointsOfInterest[section].count(name), 1u);
    prop->hide();
    EXPECT_EQ(log.pointsOfInterest[section].count(name), 0u);
    EXPECT_FALSE(prop->isVisible());
    prop->show();
    // Scenery stays on screen and only loses its point of interest. Unmarking it brings the point
    // back because the prop is still visible.
    prop->markAsScenery(true);
    EXPECT_TRUE(prop->isScenery());
    EXPECT_TRUE(prop->isVisible());
    EXPECT_EQ(log.pointsOfInterest[section].count(name), 0u);
    prop->markAsScenery(false);
    EXPECT_EQ(log.pointsOfInterest[section].count(name), 1u);
}

TEST_F(PropsTest, HideAndSceneryRemoveThePointOfInterestTheStageRegistered) {
    Stage& built = buildStage("pois");
    const std::string section = "stage-" + built.getID();
    // Counts the names that begin with "prop-": rfind with position 0 can match only at the start,
    // so other points of the stage are left out.
    auto propPoints = [&] {
        std::size_t n = 0;
        for (const auto& name : log.pointsOfInterest[section]) n += name.rfind("prop-", 0) == 0 ? 1 : 0;
        return n;
    };
    for (Prop* p : built.getProps()) {
        // The stage registers its props with a "prop-" prefix, which the name in the test before
        // this one lacks. Hiding a prop has to remove this entry too.
        const std::string name = "prop-" + p->getID() + "-" + p->getUUID();
        ASSERT_EQ(log.pointsOfInterest[section].count(name), 1u) << p->getID();
    }
    // One prop loses its point by hiding and the other by becoming scenery, so a count of 0 needs
    // both ways to work.
    built.getProps()[0]->hide();
    built.getProps()[1]->markAsScenery(true);
    EXPECT_EQ(propPoints(), 0u);
    // Showing and hiding once more must leave no prefixed entry behind either.
    built.getProps()[0]->show();
    built.getProps()[0]->hide();
    EXPECT_EQ(propPoints(), 0u);
}

TEST_F(PropsTest, PropFlagsHaveNoStagePartSoPropsOfOneIdShareThem) {
    Prop* a = make(box({{"id", "lamp"}}));
    // A second stage, so that the two props have nothing in common but their id.
    auto other = std::make_unique<Stage>("tests/fixtures/props/unit");
    other->build();
    auto b = Props::make("lamp", other.get(), box({{"id", "lamp"}}));
    a->setFlag("on", true);
    EXPECT_TRUE(b->isFlag("on", true));
    // The stored key is the prop's id, a hyphen and the flag's name. A change to this form would
    // lose touch with flags stored under the old key.
    EXPECT_EQ(kivo->flags->get("lamp-on"), true);
    // The prop holds on to a stage it was given as a bare pointer, so it is destroyed before that
    // stage.
    b->destroy();
    other->destroy();
}

TEST_F(PropsTest, ACameraShyPropHiddenBeforeThePhotoStaysHiddenAfterIt) {
    Prop* shy = make(box({{"id", "shy"}, {"isCameraShy", true}}));
    Prop* hidden = make(box({{"id", "hidden"}, {"isCameraShy", true}}));
    Prop* bold = make(box({{"id", "bold"}}));
    // Hidden before the photo event arrives, so the prop has to remember that it was not the photo
    // that hid it. Showing every camera-shy prop afterwards would wrongly reveal this one.
    hidden->hide();
    auto send = [](const char* phase) {
        engine::runtime().events().dispatchEvent({{"name", "kivo"}, {"type", "camera"}, {"phase", phase}});
    };
    send("prePhoto");
    EXPECT_FALSE(shy->isVisible());
    EXPECT_TRUE(bold->isVisible());
    send("postPhoto");
    EXPECT_TRUE(shy->isVisible());
    EXPECT_FALSE(hidden->isVisible());
}

TEST_F(PropsTest, AMenuShyPropHidesWhileTheMenuIsOpen) {
    Prop* shy = make(box({{"isFrontendShy", true}}));
    auto send = [](const char* phase) {
        engine::runtime().events().dispatchEvent({{"name", "kivo"}, {"type", "frontend"}, {"phase", phase}});
    };
    // The menu announces itself through the same "kivo" event as the camera, told apart by its
    // type, and the phase says whether to hide or to come back.
    send("opened");
    EXPECT_FALSE(shy->isVisible());
    send("closed");
    EXPECT_TRUE(shy->isVisible());
}

TEST_F(PropsTest, APropWithoutAVisualHasNoHotspotAndAnswersZero) {
    // A shape without size, radius or vertices makes no visual, but the prop itself is still made.
    // Its getters must cope with the missing visual, and show cannot make it visible.
    Prop* empty = make(Json{{"id", "none"}, {"visual", {{"type", "shape"}}}});
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getVisual(), nullptr);
    EXPECT_EQ(empty->getHotspot(), nullptr);
    EXPECT_FALSE(empty->positionInBounds(kCentre));
    EXPECT_FALSE(empty->isVisible());
    EXPECT_DOUBLE_EQ(empty->getX(), 0);
    empty->show();
    EXPECT_FALSE(empty->isVisible());
}

TEST_F(PropsTest, DestroyStopsListeningAndRemovesVisualAndHotspot) {
    // The stage is built before the listeners are counted, so its own belong to the starting count
    // and the difference of 1 is the prop's alone.
    buildStage();
    const std::size_t before = engine::runtime().events().listenerCount("kivo");
    Prop* prop = make(box());
    EXPECT_EQ(engine::runtime().events().listenerCount("kivo"), before + 1);
    // Copies taken before destroy, since the prop lets go of its visual there and the parents
    // could not be checked through it afterwards.
    auto visual = prop->getVisual();
    auto hotspot = prop->getHotspot();
    ASSERT_TRUE(visual && hotspot);
    prop->destroy();
    EXPECT_EQ(engine::runtime().events().listenerCount("kivo"), before);
    EXPECT_EQ(visual->parent(), nullptr);
    EXPECT_EQ(hotspot->parent(), nullptr);
    EXPECT_EQ(prop->getVisual(), nullptr);
}

// ---- hotspots -----------------------------------------------------------------------------------

TEST_F(PropsTest, ARectangleHotspotGrowsWithTheVisualScaleAndACircleKeepsItsRadius) {
    // The scale applies to the size but not to the outline: 40 x 2 + 1 gives 81 and 20 x 3 + 1
    // gives 61.
    Prop* rect = make(box({{"id", "rect"}}, {{"xScale", 2}, {"yScale", 3}}));
    EXPECT_EQ(rect->getHotspotFormName(), "rectangle");
    // The bounds take the hotspot's outline of 1 as well.
    EXPECT_NEAR(rect->getHotspotBounds().width(), 81, 1e-6);
    EXPECT_NEAR(rect->getHotspotBounds().height(), 61, 1e-6);

    Prop* circle =
        make(Json{{"id", "circle"}, {"visual", {{"type", "shape"}, {"radius", 10}, {"xScale", 2}}}});
    EXPECT_EQ(circle->getHotspotFormName(), "circle");
    // Twice the radius plus the outline, 2 x 10 + 1, in spite of the xScale of 2. The point 11
    // from the centre would be inside if the radius had grown with it.
    EXPECT_NEAR(circle->getHotspotBounds().width(), 21, 1e-6);
    EXPECT_TRUE(circle->positionInBounds(Prop::Point{circle->getX() + 10, circle->getY()}));
    EXPECT_FALSE(circle->positionInBounds(Prop::Point{circle->getX() + 11, circle->getY()}));
}

TEST_F(PropsTest, APolygonHotspotFollowsItsVisualWhenAScriptMovesIt) {
    Prop* tri = make(Json{{"id", "tri"},
                          {"visual", {{"type", "shape"}, {"vertices", Json::array({0, 0, 40, 0, 0, 40})}}}});
    ASSERT_EQ(tri->getHotspotFormName(), "polygon");
    const double x = tri->getX();
    const double y = tri->getY();
    // The top-left corner of the triangle is inside, the bottom-right corner of its box is not.
    EXPECT_TRUE(tri->positionInBounds(Prop::Point{x - 15, y - 15}));
    // The box of the triangle is 40 by 40 around the prop, so its long side runs through the
    // prop's position. The point 15 right and 15 down lies beyond that side, and a hit test on the
    // box alone would accept it.
    EXPECT_FALSE(tri->positionInBounds(Prop::Point{x + 15, y + 15}));
    // Writing to the visual goes past setPosition, so the prop learns of the move only at the next
    // update. The hit point then moves along, from x - 15 to x + 85.
    tri->getVisual()->x += 100;
    tri->update(1);
    EXPECT_TRUE(tri->positionInBounds(Prop::Point{x + 85, y - 15}));
    EXPECT_FALSE(tri->positionInBounds(Prop::Point{x - 15, y - 15}));
}

TEST_F(PropsTest, APolygonHotspotIsCentredOnItsVisualWhereverItsVerticesStartAndScalesWithIt) {
    // Vertices around their own centre, as traced outlines give them, and a visual twice as wide.
    Prop* diamond = make(Json{{"id", "diamond"},
                              {"visual",
                               {{"type", "shape"},
                                {"xScale", 2},
                                {"vertices", Json::array({-10, 0, 0, -10, 10, 0, 0, 10})},
                                {"hotspot", {{"vertices", Json::array({-10, 0, 0, -10, 10, 0, 0, 10})}}}}}});
    const double x = diamond->getX();
    const double y = diamond->getY();
    // The half width of 10 becomes 20 at double xScale, so 18 is inside and 22 outside on that
    // axis. The height is not scaled, so 11 down is already outside.
    EXPECT_TRUE(diamond->positionInBounds(Prop::Point{x + 18, y}));
    EXPECT_FALSE(diamond->positionInBounds(Prop::Point{x + 22, y}));
    EXPECT_TRUE(diamond->positionInBounds(Prop::Point{x - 18, y}));
    EXPECT_FALSE(diamond->positionInBounds(Prop::Point{x, y + 11}));
}

TEST_F(PropsTest, APhysicalPropGetsABodyOnlyWhileTheWorldRuns) {
    // Made while the world is stopped. It gets no body then, nor later when the world starts,
    // which is why the count below is 1 with the crate and not 2.
    Prop* loose = make(box({{"id", "loose"}, {"physical", {{"type", "dynamic"}}}}));
    auto& world = engine::physics::world();
    EXPECT_EQ(world.bodyCount(), 0u);
    world.start();
    Prop* crate = make(box({{"id", "crate"}, {"physical", {{"type", "static"}, {"isSensor", true}}}}));
    EXPECT_EQ(world.bodyCount(), 1u);
    crate->destroy();
    EXPECT_EQ(world.bodyCount(), 0u);
    // The world is shared with other tests, so it is stopped again here.
    world.stop();
    EXPECT_NE(loose->getVisual(), nullptr);
}

TEST_F(PropsTest, TheStageScaleGrowsEveryHotspot) {
    auto scaled = std::make_unique<Stage>("tests/fixtures/props/unit");
    scaled->build(Json{{"xScale", 2}, {"yScale", 2}});
    auto prop = Props::make("box", scaled.get(), box());
    ASSERT_TRUE(prop);
    // The stage scale covers the outline as well: (40 + 1) x 2 gives 82, where doubling the visual
    // alone would give 81.
    EXPECT_NEAR(prop->getHotspotBounds().width(), 82, 1e-6);
    prop->destroy();
    scaled->destroy();
}

TEST_F(PropsTest, InTheSimulatorADebugHighlightShowsTheHotspotWithItsIdPositionAndLink) {
    // The debug label is made together with the prop, so the simulator profile is needed only
    // during make. The saved profile is restored before the first assertion that could leave the
    // test early.
    const engine::PlatformProfile saved = engine::platform();
    engine::PlatformProfile simulator = saved;
    simulator.environment = "simulator";
    engine::setPlatform(simulator);
    Prop* prop = make(box({{"stage", "test-hall"}, {"index", 3}}, {{"x", 10}, {"y", -5}}));
    engine::setPlatform(saved);
    ASSERT_TRUE(prop->getDebugLabel());
    kivo->enableDebug();
    prop->highlight(kCentre);
    prop->update(1);
    // Leaving debug mode does not itself hide what the highlight has shown. The hotspot and label
    // stay visible until unhighlight.
    kivo->disableDebug();
    EXPECT_TRUE(prop->getHotspot()->isVisible);
    EXPECT_TRUE(prop->getDebugLabel()->isVisible);
    // X and Y are the offsets from the definition, 10 and -5, not content coordinates. The index 3
    // follows the id, and the last line names the stage the prop leads to.
    EXPECT_EQ(prop->getDebugLabel()->text(), "box [ 3 ]\n[ X:10.0 Y:-5.0 Z:0.0 R:0.0 ]\n> test-hall");
    prop->unhighlight();
    EXPECT_FALSE(prop->getHotspot()->isVisible);
    EXPECT_FALSE(prop->getDebugLabel()->isVisible);
    // Outside debug mode a highlight shows nothing.
    prop->highlight(kCentre);
    EXPECT_TRUE(prop->isHighlighted());
    EXPECT_FALSE(prop->getHotspot()->isVisible);
}

// ---- scripts -------------------------------------------------------------------------------------

struct Counter : PropScript {
    // Kept in each instance, so a count or a call shows which prop's script has run.
    int builds = 0;
    std::vector<std::string> calls;
    void onBuild() override { ++builds; }
    void onPress(const Json&) override { calls.push_back("press"); }
    // Reads the id through the script's own prop pointer, so a script tied to the wrong prop would
    // record the wrong name.
    void onRelease(const Json&) override { calls.push_back("release:" + prop->getID()); }
};

// Registered under the full dotted name, while the definitions below give only its last part.
KIVO_PROP_SCRIPT(Counter, "kivo.assets.scripts.propTestCounter")

TEST_F(PropsTest, TwoPropsNamingOneScriptEachGetTheirOwnInstanceWhosePropIsThemselves) {
    Prop* first = make(box({{"id", "first"}, {"scripts", Json::array({{{"name", "propTestCounter"}}})}}));
    Prop* second =
        make(box({{"id", "second"},
                  {"scripts", Json::array({{{"name", "propTestCounter"}}, {{"name", "missing"}}})}}));
    auto a = first->getScript("propTestCounter");
    auto b = second->getScript("propTestCounter");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->prop, first);
    EXPECT_EQ(b->prop, second);
    // The name "missing" matches no registered script. It is passed over, and the prop is still
    // made with the one that was found.
    EXPECT_EQ(second->getScripts().size(), 1u);
    auto* counter = dynamic_cast<Counter*>(a.get());
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->builds, 1);
    first->press(kCentre);
    first->release(kCentre);
    EXPECT_EQ(counter->calls, (std::vector<std::string>{"press", "release:first"}));
    // Only the first prop was pressed, so a call recorded here would mean that the two share an
    // instance or its state.
    EXPECT_TRUE(dynamic_cast<Counter*>(b.get())->calls.empty());
    EXPECT_EQ(first->getScript("other"), nullptr);
}

// ---- hit areas as drawn ----------------------------------------------------------------------------

// A triangle 40 wide standing on its right angle at the top left, turned and scaled.
struct TurnedCase {
    const char* name;
    // In degrees, clockwise on screen.
    double rotation;
    double scale;
    // A point that the drawn triangle covers and one that only the unturned one covers, from
    // the prop's position.
    double inX, inY, outX, outY;
};

void PrintTo(const TurnedCase& c, std::ostream* os) {
    *os << c.name;
}

class TurnedPolygon : public PropsTest, public ::testing::WithParamInterface<TurnedCase> {};

TEST_P(TurnedPolygon, APolygonHotspotIsHitWhereTheTurnedAndScaledShapeIsDrawn) {
    const auto& c = GetParam();
    Prop* tri = make(Json{{"id", "tri"},
                          {"visual",
                           {{"type", "shape"},
                            {"rotation", c.rotation},
                            {"xScale", c.scale},
                            {"yScale", c.scale},
                            {"vertices", Json::array({0, 0, 40, 0, 0, 40})}}}});
    ASSERT_EQ(tri->getHotspotFormName(), "polygon");
    // A quarter turn takes the right angle to the top right, so 15, -5 is covered and -15, 5 no
    // longer is. Without the turn, or with one the other way, both answers would be reversed. In
    // the case scaled by 2, the point 35 out lies beyond the unscaled corner at 20 and is hit only
    // if the scale counts.
    const Prop::Point in{tri->getX() + c.inX, tri->getY() + c.inY};
    const Prop::Point out{tri->getX() + c.outX, tri->getY() + c.outY};
    EXPECT_TRUE(tri->positionInBounds(in));
    EXPECT_FALSE(tri->positionInBounds(out));
    // The stage's own hit test, which the pointer uses, agrees.
    EXPECT_TRUE(Stage::hitTest(*tri, in.x, in.y));
    EXPECT_FALSE(Stage::hitTest(*tri, out.x, out.y));
    // An update moves the hotspot to its visual again and must not lose the turn or the scale on
    // the way.
    tri->update(1);
    EXPECT_TRUE(Stage::hitTest(*tri, in.x, in.y));
}

// Turned by 180 degrees the right angle is at the bottom right; scaled by 2 the corner lies 40 out.
INSTANTIATE_TEST_SUITE_P(Cases, TurnedPolygon,
                         ::testing::Values(TurnedCase{"Unturned", 0, 1, -15, -15, 15, 15},
                                           TurnedCase{"HalfTurn", 180, 1, 15, 15, -15, -15},
                                           TurnedCase{"QuarterTurn", 90, 1, 15, -5, -15, 5},
                                           TurnedCase{"TwiceTheSize", 0, 2, -35, -35, 35, 35},
                                           TurnedCase{"TurnedAndScaled", 180, 2, 35, 35, -35, -35}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PropsTest, AVisualThatMakesNothingLeavesNoHotspotBehind) {
    Prop* shape = make(box({{"id", "gone"}}));
    ASSERT_TRUE(shape->getHotspot());
    // Read while the visual still exists, because a prop without one answers 0 for its position
    // and the checks below would then test some other place.
    const Prop::Point at{shape->getX(), shape->getY()};
    // Replacing the visual must also drop the old hotspot, or the prop could still be hit where
    // nothing is drawn.
    shape->createVisual(Json{{"type", "shape"}});  // no size, radius or vertices: nothing
    EXPECT_FALSE(shape->getVisual());
    EXPECT_FALSE(shape->getHotspot());
    EXPECT_FALSE(shape->positionInBounds(at));
    EXPECT_FALSE(Stage::hitTest(*shape, at.x, at.y));
}

}  // namespace
