/*
 * Checks which events show and clear the on-screen notifications, how several of them stack, and
 * how they react to touches, stage changes and photos. The tests load the whole core and then swap
 * in a Notifications object built from a small list of their own. Events go through the runtime's
 * dispatcher under the name "kivo", and their effect is read back from kivo->notifications.
 * Showing and clearing take effect during the dispatch, while slides and the removal of cleared
 * entries need stepped frames. Two tables of cases cover the triggers one by one; the later tests
 * cover rules that involve several events or entries.
 */
#include "kivo/tools/notifications.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/runtime.h"
#include "kivo/core/core.h"
#include "kivo/core/entry.h"
#include "kivo/core/flags.h"
#include "kivo/frontend/frontend.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/stage/stage.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/inventory/inventory.h"
#include "tests/support/stepping.h"
#include "tests/support/temp_dirs.h"

namespace {

using testing_support::stepFrames;

// Takes the event by value, so adding the name leaves the rows of the case tables as they are.
void send(Json event) {
    event["name"] = "kivo";
    engine::runtime().events().dispatchEvent(event);
}

// Each test loads the core anew. If that leaves kivo null, the fatal assertion in SetUp keeps the
// test body from running, so the tests can use kivo without checking it.
class NotificationsFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        loadCore();
        ASSERT_NE(kivo, nullptr);
        kivo->frontend->close();
        kivo->frontend->hidePopup();  // the fresh slot's full-screen offer
        Pockle.Settings.set("tutorialEnabled", true, true);
        // Without transitions, the tests that change the stage need only a couple of frames before
        // they look at the result.
        Pockle.Settings.set("stageTransitionsEnabled", false, true);
    }
    // Replaces the core's own notifications with one built from the list. The list and the clear
    // speed are written last, so they win over the same keys in extra. postInit() runs only once
    // the new object is in place. The returned reference is good until the next call, which
    // destroys the object behind it.
    Notifications& make(Json list, Json extra = Json::object()) {
        Json config = extra;
        config["notifications"] = std::move(list);
        config["clearSpeed"] = 100;
        kivo->notifications = std::make_unique<Notifications>(config);
        kivo->notifications->postInit();
        return *kivo->notifications;
    }
    // False both for an entry that exists but is hidden and for one that is gone. Tests that need
    // to tell these apart compare get() with nullptr.
    static bool visible(std::string_view id) {
        auto* n = kivo->notifications->get(id);
        return n && n->isVisible();
    }

    // A member, so it is constructed before SetUp loads the core and outlives the test body.
    testing_support::TempDirs dirs;
};

// One row of the show table: a notification's trigger keys and the event that has to set them off.
struct TriggerCase {
    const char* name;
    Json params;  // the triggers; the id is added
    Json event;
};

// GoogleTest finds this by its name and the argument type, and prints the short row name in place
// of the whole struct.
void PrintTo(const TriggerCase& c, std::ostream* os) {
    *os << c.name;
}

class NotificationTriggers : public NotificationsFixture,
                             public ::testing::WithParamInterface<TriggerCase> {};

// Each show trigger shows its notification; the same event then clears one listening with the
// clear key of that row.
TEST_P(NotificationTriggers, TheEventShowsTheNotification) {
    // A copy, because GetParam() hands out a const reference and the id and text are added here.
    Json params = GetParam().params;
    params["id"] = "n";
    params["text"] = "|Hello|";
    make(Json::array({params}));
    // Hidden before the event, so that what follows can only be the work of the event.
    EXPECT_FALSE(visible("n"));
    send(GetParam().event);
    EXPECT_TRUE(visible("n"));
}

// A key that names an item or stage accepts one string or a list, and a list matches on a later
// element too: "key" and "b" are both second. In the last row the flag's full name is
// "game-stages-", the stage "city1-bar", a dash and "door". As the stage has a dash of its own,
// cutting the name at the first dash after the prefix would give stage "city1" and the wrong flag.
INSTANTIATE_TEST_SUITE_P(
    Shows, NotificationTriggers,
    ::testing::Values(
        TriggerCase{
            "pickup", {{"showOnPickup", "key"}}, {{"type", "inventory"}, {"phase", "pickup"}, {"id", "key"}}},
        TriggerCase{"pickupFromAList",
                    {{"showOnPickup", {"gem", "key"}}},
                    {{"type", "inventory"}, {"phase", "pickup"}, {"id", "key"}}},
        TriggerCase{"firstPhoto",
                    {{"showOnFirstPhoto", true}},
                    {{"type", "camera"}, {"phase", "photoTaken"}, {"id", "1"}, {"isFirstPhoto", true}}},
        TriggerCase{
            "albumOpen", {{"showOnPhotoAlbumOpen", true}}, {{"type", "photoAlbum"}, {"phase", "opened"}}},
        TriggerCase{
            "editing", {{"showOnPhotoEditing", true}}, {{"type", "camera"}, {"phase", "photoEditing"}}},
        TriggerCase{
            "drawing", {{"showOnPhotoDrawing", true}}, {{"type", "camera"}, {"phase", "photoDrawing"}}},
        TriggerCase{
            "cleared", {{"showOnPhotoCleared", true}}, {{"type", "camera"}, {"phase", "photoCleared"}}},
        TriggerCase{"edited", {{"showOnPhotoEdited", true}}, {{"type", "camera"}, {"phase", "photoEdited"}}},
        TriggerCase{"popped", {{"showOnPhotoPop", true}}, {{"type", "camera"}, {"phase", "photoPoppedOut"}}},
        TriggerCase{"moved", {{"showOnPhotoMove", true}}, {{"type", "flyer"}, {"phase", "moved"}}},
        TriggerCase{
            "stage", {{"showOnStage", {"a", "b"}}}, {{"type", "stage"}, {"phase", "loaded"}, {"stage", "b"}}},
        TriggerCase{
            "inventoryOpen", {{"showOnInventoryOpen", true}}, {{"type", "inventory"}, {"phase", "opened"}}},
        TriggerCase{"stageFlagWithDashes",
                    {{"showOnFlag", {{"name", "door"}, {"value", true}, {"stage", "city1-bar"}}}},
                    {{"type", "flag"},
                     {"phase", "set"},
                     {"flag", "game-stages-city1-bar-door"},
                     {"value", true},
                     {"stage", "game-stages-city1-bar"}}}));

// One row of the clear table. The key stands apart from its value because the value changes type
// from row to row: true, a string, or an object for a flag.
struct ClearCase {
    const char* name;
    const char* key;
    Json value;
    Json event;
};

void PrintTo(const ClearCase& c, std::ostream* os) {
    *os << c.name;
}

class NotificationClears : public NotificationsFixture, public ::testing::WithParamInterface<ClearCase> {};

// Clearing has two stages. At once the notification stops being visible and reports that it is
// clearing, but it stays in the list; after the clear time it is removed and its id is found in
// the cleared flag.
TEST_P(NotificationClears, TheEventClearsTheShownNotification) {
    make(Json::array({{{"id", "n"}, {"text", "|Hello|"}, {GetParam().key, GetParam().value}}}));
    // Shown by a direct call, since the rows carry no show trigger; the event sent next is then
    // the only thing that can clear it.
    kivo->notifications->get("n")->show(true);
    ASSERT_TRUE(visible("n"));
    send(GetParam().event);
    EXPECT_FALSE(visible("n"));
    EXPECT_TRUE(kivo->notifications->get("n")->isClearing());
    // The clear speed set by make() is 100, and these steps go past it.
    stepFrames(10);
    EXPECT_EQ(kivo->notifications->get("n"), nullptr);
    EXPECT_TRUE(kivo->flags->get("notifications-clearedNotifications").contains("n"));
}

// The two stage rows are opposites: clearOnStage "a" reacts to entering "a", while onlyInStage "a"
// reacts to entering another stage, "b". The flag row needs the name and the value to match: stage
// "game" and name "lit" give "game-stages-game-lit", and 2 must meet 2.
INSTANTIATE_TEST_SUITE_P(
    Clears, NotificationClears,
    ::testing::Values(
        ClearCase{
            "pickup", "clearOnPickup", "key", {{"type", "inventory"}, {"phase", "pickup"}, {"id", "key"}}},
        ClearCase{"photo", "clearOnPhoto", true, {{"type", "camera"}, {"phase", "prePhoto"}}},
        ClearCase{"albumOpen", "clearOnPhotoAlbumOpen", true, {{"type", "photoAlbum"}, {"phase", "opened"}}},
        ClearCase{
            "albumClose", "clearOnPhotoAlbumClose", true, {{"type", "photoAlbum"}, {"phase", "closed"}}},
        ClearCase{"stopEditing",
                  "clearOnPhotoStopEditing",
                  true,
                  {{"type", "camera"}, {"phase", "photoStopEditing"}}},
        ClearCase{"editing", "clearOnPhotoEditing", true, {{"type", "camera"}, {"phase", "photoEditing"}}},
        ClearCase{"drawing", "clearOnPhotoDrawing", true, {{"type", "camera"}, {"phase", "photoDrawing"}}},
        ClearCase{"cleared", "clearOnPhotoCleared", true, {{"type", "camera"}, {"phase", "photoCleared"}}},
        ClearCase{"deleted", "clearOnPhotoDelete", true, {{"type", "camera"}, {"phase", "photoDeleted"}}},
        ClearCase{"popped", "clearOnPhotoPop", true, {{"type", "camera"}, {"phase", "photoPoppedOut"}}},
        ClearCase{"stage", "clearOnStage", "a", {{"type", "stage"}, {"phase", "loaded"}, {"stage", "a"}}},
        ClearCase{"otherStage", "onlyInStage", "a", {{"type", "stage"}, {"phase", "loaded"}, {"stage", "b"}}},
        ClearCase{"moved", "clearOnPhotoMove", true, {{"type", "flyer"}, {"phase", "moved"}}},
        ClearCase{"flag",
                  "clearOnFlag",
                  {{"name", "lit"}, {"value", 2}, {"stage", "game"}},
                  {{"type", "flag"}, {"phase", "set"}, {"flag", "game-stages-game-lit"}, {"value", 2}}},
        ClearCase{"hintsOpen", "clearOnHintsOpen", true, {{"type", "hints"}, {"phase", "opened"}}},
        ClearCase{
            "inventoryOpen", "clearOnInventoryOpen", true, {{"type", "inventory"}, {"phase", "opened"}}},
        ClearCase{
            "inventoryClose", "clearOnInventoryClose", true, {{"type", "inventory"}, {"phase", "closed"}}}));

// Here each box has come to rest before the next one appears, so every new box pushes down a
// settled stack.
TEST_F(NotificationsFixture, ThreeShownInTurnStackWithoutOverlapping) {
    auto& n = make(Json::array({{{"id", "a"}, {"text", "|A|"}, {"showOnStage", "a"}},
                                {{"id", "b"}, {"text", "|B|"}, {"showOnStage", "b"}},
                                {{"id", "c"}, {"text", "|C|"}, {"showOnStage", "c"}}}));
    for (const char* stage : {"a", "b", "c"}) {
        send({{"type", "stage"}, {"phase", "loaded"}, {"stage", stage}});
        stepFrames(10);  // past each slide and nudge (100 ms)
    }
    ASSERT_EQ(n.getVisibleCount(), 3);
    // Looks the entry up on each call, so the bounds are those of the moment and not of an earlier
    // layout.
    auto box = [&](const char* id) { return n.get(id)->getVisual()->contentBounds(); };
    // Newest at the top, each older one wholly below the one shown after it.
    EXPECT_LT(box("c").yMax, box("b").yMin);
    EXPECT_LT(box("b").yMax, box("a").yMin);
}

// One event shows all three during a single dispatch, so boxes are pushed down while they are
// still sliding in. The final order must be the same as when they come one at a time: the last in
// the list on top.
TEST_F(NotificationsFixture, ThreeShownInOneFrameStackWithoutOverlapping) {
    auto& n = make(Json::array({{{"id", "a"}, {"text", "|A|"}, {"showOnStage", "s"}},
                                {{"id", "b"}, {"text", "|B|"}, {"showOnStage", "s"}},
                                {{"id", "c"}, {"text", "|C|"}, {"showOnStage", "s"}}}));
    send({{"type", "stage"}, {"phase", "loaded"}, {"stage", "s"}});
    stepFrames(30);
    ASSERT_EQ(n.getVisibleCount(), 3);
    auto box = [&](const char* id) { return n.get(id)->getVisual()->contentBounds(); };
    EXPECT_LT(box("c").yMax, box("b").yMin);
    EXPECT_LT(box("b").yMax, box("a").yMin);
    // The top box must lie within the screen, and full opacity on all three shows that no fade was
    // cut short by the pushes.
    EXPECT_GT(box("c").yMin, 0);
    for (const char* id : {"a", "b", "c"}) EXPECT_DOUBLE_EQ(n.get(id)->getVisual()->alpha, 1) << id;
}

// The record of cleared ids outlives the entry itself, so adding the same id again does not make
// it new. The stage event, which showed it the first time, is then ignored, but a first photo
// shows it in spite of the record.
TEST_F(NotificationsFixture, ANotificationShowsOncePerSlotExceptAForcedFirstPhoto) {
    make(Json::array({{{"id", "n"}, {"text", "|Hi|"}, {"showOnStage", "a"}, {"showOnFirstPhoto", true}}}));
    send({{"type", "stage"}, {"phase", "loaded"}, {"stage", "a"}});
    ASSERT_TRUE(visible("n"));
    kivo->notifications->get("n")->clear();
    // Long enough for the clearing to finish; until then the old entry is still in the list.
    stepFrames(10);
    ASSERT_EQ(kivo->notifications->get("n"), nullptr);
    // Gone from the list; a fresh copy from the configuration still knows it was cleared.
    kivo->notifications->add(
        {{"id", "n"}, {"text", "|Hi|"}, {"showOnStage", "a"}, {"showOnFirstPhoto", true}});
    send({{"type", "stage"}, {"phase", "loaded"}, {"stage", "a"}});
    EXPECT_FALSE(visible("n"));
    send({{"type", "camera"}, {"phase", "photoTaken"}, {"id", "1"}, {"isFirstPhoto", true}});
    EXPECT_TRUE(visible("n"));
}

// The switch is read when the event arrives: the notification is set up with the tutorial on, and
// turning it off afterwards is enough to hold it back.
TEST_F(NotificationsFixture, ATutorialNotificationNeverShowsWithTheTutorialOff) {
    make(Json::array({{{"id", "t"}, {"text", "|T|"}, {"isTutorial", true}, {"showOnFirstPhoto", true}}}));
    Pockle.Settings.set("tutorialEnabled", false, true);
    send({{"type", "camera"}, {"phase", "photoTaken"}, {"id", "1"}, {"isFirstPhoto", true}});
    EXPECT_FALSE(visible("t"));
    // A photo taken without the animation carries no first-photo mark.
    Pockle.Settings.set("tutorialEnabled", true, true);
    // The tutorial is on again here, so the missing first-photo mark is the only reason left for
    // it to stay hidden.
    send({{"type", "camera"}, {"phase", "photoTaken"}, {"id", "2"}});
    EXPECT_FALSE(visible("t"));
}

// Changes the stage through the theatre instead of sending a loaded event, because the rule
// depends on the stage that is really current. The same inventory event is tried in both stages.
// Being held back in the wrong stage does not use the notification up, as it still shows in the
// right one.
TEST_F(NotificationsFixture, OnlyInStageShowsInTheListedStagesOnly) {
    make(Json::array(
        {{{"id", "n"}, {"text", "|N|"}, {"onlyInStage", "test-tools"}, {"showOnInventoryOpen", true}}}));
    kivo->theatre->changeStage("test-hall");
    stepFrames(2);
    send({{"type", "inventory"}, {"phase", "opened"}});
    EXPECT_FALSE(visible("n"));
    kivo->theatre->changeStage("test-tools");
    stepFrames(2);
    send({{"type", "inventory"}, {"phase", "opened"}});
    EXPECT_TRUE(visible("n"));
    kivo->theatre->changeStage("test-hall");
    stepFrames(2);
    // Leaving the listed stage takes the notification down without a further event from the test.
    EXPECT_FALSE(visible("n"));
}

// Unlike a caption, a notification does not accept a release away from its box: input() returns
// false and the box stays. Both the press and the release must land on it.
TEST_F(NotificationsFixture, APressAndReleaseOnTheBoxClearsItAndAReleaseElsewhereDoesNot) {
    auto& n = make(Json::array({{{"id", "n"}, {"text", "|N|"}, {"showOnStage", "a"}}}));
    send({{"type", "stage"}, {"phase", "loaded"}, {"stage", "a"}});
    // Lets the slide finish, so that the bounds read next are those of the resting box.
    stepFrames(10);
    const auto b = n.get("n")->getVisual()->contentBounds();
    const double x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
    EXPECT_TRUE(n.input({{"x", x}, {"y", y}, {"phase", "justPressed"}}));
    EXPECT_FALSE(n.input({{"x", x}, {"y", b.yMax + 50}, {"phase", "justReleased"}}));
    EXPECT_TRUE(visible("n"));
    EXPECT_TRUE(n.input({{"x", x}, {"y", y}, {"phase", "justPressed"}}));
    EXPECT_TRUE(n.input({{"x", x}, {"y", y}, {"phase", "justReleased"}}));
    EXPECT_FALSE(visible("n"));
}

// The tutorial adds ten entries to the one of the test's own, which gives 11, and a second call
// adds nothing. reset() drops the ten and also forgets that they were added, otherwise the last
// call would leave the count at 1.
TEST_F(NotificationsFixture, TheCameraTutorialIsAddedOnceAndComesBackAfterAReset) {
    auto& n =
        make(Json::array({{{"id", "own"}, {"text", "|Own|"}}}), {{"cameraTutorialStages", "test-tools"}});
    n.setUpCameraTutorial();
    n.setUpCameraTutorial();
    EXPECT_EQ(n.count(), 11u);
    ASSERT_NE(n.get("deletePhoto"), nullptr);
    // The stage given in the configuration arrives in the tutorial entry as its onlyInStage rule.
    EXPECT_EQ(n.get("deletePhoto")->params()["onlyInStage"], "test-tools");
    n.reset();
    EXPECT_EQ(n.count(), 1u);
    n.setUpCameraTutorial();
    EXPECT_EQ(n.count(), 11u);
}

// Each step's event clears one notification and, from the pickup on, leads to the next. No frames
// are stepped in between, so clearing and showing must both happen within the dispatch, not after
// the clear time.
TEST_F(NotificationsFixture, TheTutorialChainWalksFromTheFlagToThePhoto) {
    auto& n = make(Json::array());
    n.setUpCameraTutorial();
    kivo->flags->set("game-stages-game-showTutorial", true, {}, true, std::string("game-stages-game"));
    EXPECT_TRUE(visible("pickupCamera"));
    kivo->inventory->pickupItem("cameraAndPhotoAlbum");
    send({{"type", "inventory"}, {"phase", "pickup"}, {"id", "cameraAndPhotoAlbum"}});
    EXPECT_FALSE(visible("pickupCamera"));
    EXPECT_TRUE(visible("takePhoto"));
    // The check waits for postPhoto because a photo hides the shown notifications while it is
    // taken. Only after that does a missing one mean that it was cleared.
    send({{"type", "camera"}, {"phase", "prePhoto"}});
    send({{"type", "camera"}, {"phase", "postPhoto"}});
    EXPECT_FALSE(visible("takePhoto"));
    send({{"type", "camera"}, {"phase", "photoTaken"}, {"id", "1"}, {"isFirstPhoto", true}});
    EXPECT_TRUE(visible("viewPhoto"));
    send({{"type", "photoAlbum"}, {"phase", "opened"}});
    EXPECT_FALSE(visible("viewPhoto"));
    EXPECT_TRUE(visible("editPhoto"));
}

// Looks at the visual's own flag, since a photo hides the drawing and does not clear the
// notification.
TEST_F(NotificationsFixture, APhotoHidesEveryGroupAndRestoresItAsItWas) {
    auto& n = make(
        Json::array({{{"id", "a"}, {"text", "|A|"}, {"showOnStage", "a"}}, {{"id", "b"}, {"text", "|B|"}}}));
    send({{"type", "stage"}, {"phase", "loaded"}, {"stage", "a"}});
    send({{"type", "camera"}, {"phase", "prePhoto"}});
    EXPECT_FALSE(n.get("a")->getVisual()->isVisible);
    send({{"type", "camera"}, {"phase", "postPhoto"}});
    EXPECT_TRUE(n.get("a")->getVisual()->isVisible);
    // This one was never shown. Turning every visual back on after the photo, without regard to
    // its earlier state, would reveal it.
    EXPECT_FALSE(n.get("b")->getVisual()->isVisible);
}

}  // namespace
