/*
 * Drives a text field on an otherwise empty screen by three routes: its native field, pointer
 * events handed straight to input(), and direct calls to select, deselect and destroy. After each
 * change the tests compare the field with its native counterpart and with the shared
 * keyboard-disabled flag, which has to be cleared again once the selection ends.
 */
#include "kivo/frontend/elements/text_field.h"

#include <gtest/gtest.h>

#include "engine/display/display.h"
#include "engine/system/text_input.h"
#include "kivo/services/input.h"
#include "tests/kivo/frontend/frontend_fixture.h"

namespace {

using frontend_testing::FrontendFixture;

TEST_F(FrontendFixture, TheLimitCountsCharactersNotBytes) {
    auto field =
        screen().newTextField({{"x", 100}, {"y", 100}, {"width", 120}, {"height", 24}, {"maxCharacters", 3}});
    // Five characters in six bytes, as é takes two: a limit of 3 keeps h, é and l, which is four
    // bytes, where a byte limit would stop after é.
    field->nativeField().setText("h\xC3\xA9llo");  // "héllo"
    field->update(1);
    EXPECT_EQ(field->text, "h\xC3\xA9l");
    EXPECT_EQ(field->nativeField().text(), "h\xC3\xA9l");
    EXPECT_EQ(field->drawnText()->text(), "h\xC3\xA9l");
    EXPECT_EQ(engine::system::validUtf8(field->text), field->text);
}

TEST_F(FrontendFixture, APressInTheBoxSelectsAndTurnsTheShortcutsOff) {
    auto field = screen().newTextField({{"x", 100}, {"y", 100}, {"width", 120}, {"height", 24}});
    ASSERT_FALSE(kivo->input->isKeyboardDisabled());
    // A box 120 wide placed at x 100 cannot reach past 220, so a press at 300 misses it.
    field->input(pointer(300, 100, "justPressed"));
    EXPECT_FALSE(field->isSelected());
    field->input(pointer(100, 100, "justPressed"));
    EXPECT_TRUE(field->isSelected());
    EXPECT_TRUE(field->nativeField().hasFocus());
    EXPECT_TRUE(kivo->input->isKeyboardDisabled());
    field->deselect();
    EXPECT_FALSE(kivo->input->isKeyboardDisabled());
    EXPECT_FALSE(field->nativeField().hasFocus());
}

TEST_F(FrontendFixture, DestroyingASelectedFieldLeavesNothingBehind) {
    auto field = screen().newTextField({{"x", 100}, {"y", 100}, {"width", 120}, {"height", 24}});
    field->select();
    // Held across destroy() so that its parent can still be read afterwards.
    auto visual = field->getVisual();
    field->destroy();
    EXPECT_FALSE(kivo->input->isKeyboardDisabled());
    EXPECT_EQ(visual->parent(), nullptr);
    EXPECT_EQ(engine::system::TextInput::focused(), nullptr);
    EXPECT_DOUBLE_EQ(engine::display::Display::current().stage()->y, 0);
    for (const auto& element : screen().getElements()) EXPECT_NE(element, field);
}

}  // namespace
