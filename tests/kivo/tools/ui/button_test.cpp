/*
 * Drives buttons with hand-made pointer events and checks what input() answers, whether the button
 * is highlighted, and which callbacks ran. Calls builds the parameters, and the callbacks it
 * installs append to its log, so one list shows both the order and the id. Those callbacks hold a
 * pointer to the Calls object, which is why each test declares it before its buttons: it is then
 * destroyed after them.
 */
#include "kivo/tools/ui/button.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/display/factory.h"
#include "kivo/tools/ui/style.h"
#include "kivo/tools/ui/ui.h"
#include "tests/support/temp_dirs.h"

namespace {

struct Calls {
    std::vector<std::string> log;
    ui::ButtonParams params(const char* id, double x = 100, double y = 100) {
        ui::ButtonParams p;
        p.id = id;
        p.width = p.height = 20;
        p.properties = {{"x", x}, {"y", y}};
        p.onPress = [this](const Json& e) { log.push_back("press " + e["id"].get<std::string>()); };
        p.onRelease = [this](const Json& e) { log.push_back("release " + e["id"].get<std::string>()); };
        return p;
    }
};

Json at(double x, double y, const char* phase) {
    return {{"x", x}, {"y", y}, {"phase", phase}};
}

TEST(UiButton, APressThenAReleaseAnywhereCallsBackWithTheId) {
    testing_support::TempDirs dirs;
    Calls calls;
    auto button = ui::newButton(calls.params("ok"));
    EXPECT_FALSE(button->input(at(10, 10, "justPressed")));
    // This press lands on the button's own position, while the one before, 90 units off on both
    // axes, was refused and left no entry in the log.
    EXPECT_TRUE(button->input(at(100, 100, "justPressed")));
    EXPECT_TRUE(button->isHighlighted());
    // The pointer is now 200 units away, yet the event is still taken: a press that began on the
    // button holds it until the release.
    EXPECT_TRUE(button->input(at(300, 300, "pressed")));
    EXPECT_TRUE(button->input(at(300, 300, "justReleased")));
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_FALSE(button->isFocus);
    EXPECT_EQ(calls.log, (std::vector<std::string>{"press ok", "release ok"}));
    // An event without a phase over it is taken too.
    EXPECT_TRUE(button->input({{"x", 100}, {"y", 100}}));
}

TEST(UiButton, ADisabledButtonNeitherHighlightsNorCallsBackNorTakesEvents) {
    testing_support::TempDirs dirs;
    Calls calls;
    auto button = ui::newButton(calls.params("off"));
    button->highlight();
    // Highlighted first, so the next check shows that disabling clears a highlight already there.
    button->disable();
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_FALSE(button->input(at(100, 100, "justPressed")));
    EXPECT_FALSE(button->input(at(100, 100, "justReleased")));
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_TRUE(calls.log.empty());
    button->enable();
    EXPECT_TRUE(button->input(at(100, 100, "justPressed")));
}

TEST(UiButton, HighlightingOneOfAGroupUnhighlightsTheOthers) {
    testing_support::TempDirs dirs;
    Calls calls;
    // Both parameter sets share this one group object; that is the only link between the two
    // buttons.
    auto group = std::make_shared<ui::ButtonGroup>();
    auto a = calls.params("a", 50);
    a.group = group;
    auto b = calls.params("b", 150);
    b.group = group;
    auto first = ui::newButton(a);
    auto second = ui::newButton(b);
    first->highlight();
    second->highlight();
    EXPECT_FALSE(first->isHighlighted());
    EXPECT_TRUE(second->isHighlighted());
    EXPECT_EQ(second->back()->fill().colour, ui::style::palette::amber);
    EXPECT_EQ(first->back()->fill().colour, ui::style::palette::buttonFill);
}

TEST(UiButton, AnEmptyTextMakesAnEmptyLabelAndNoTextNone) {
    testing_support::TempDirs dirs;
    Calls calls;
    auto parent = engine::display::newGroup(nullptr);
    auto withEmpty = calls.params("e");
    withEmpty.text = "";
    withEmpty.parent = parent.get();
    // The text is set here though it has no characters, while the button "n" below leaves it unset
    // and gets no label.
    auto empty = ui::newButton(withEmpty);
    EXPECT_NE(empty->label(), nullptr);
    EXPECT_EQ(empty->parent(), parent.get());
    EXPECT_DOUBLE_EQ(empty->x, 100);
    EXPECT_EQ(ui::newButton(calls.params("n"))->label(), nullptr);
    parent->removeSelf();
}

}  // namespace
