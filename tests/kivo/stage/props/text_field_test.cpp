/*
 * Drives text fields through their native field and checks that both sides stay in step. A report
 * from the native field reaches userInput, passes the character limit and setText, and goes out to
 * the listeners. Focus is the shared state: taking it in one field ends it in the other, and the
 * keyboard shortcuts stay off while a field holds it.
 */
#include "kivo/stage/props/text_field.h"

#include <gtest/gtest.h>

#include "tests/kivo/stage/props/props_fixture.h"

namespace {

using props_testing::PropsTest;

// Keys in extra overwrite the defaults, so {"width", 100} would replace the 80.
Json field(const Json& extra = Json::object()) {
    Json visual = {{"type", "textField"}, {"width", 80}, {"height", 20}};
    for (auto it = extra.begin(); it != extra.end(); ++it) visual[it.key()] = it.value();
    return Json{{"id", "field"}, {"visual", visual}};
}

TEST_F(PropsTest, MaxCharactersCountsCharactersAndNeverSplitsOne) {
    auto* f = make<TextField>(field({{"maxCharacters", 4}}));
    ASSERT_NE(f, nullptr);
    // The native field reports the whole text: the rule drops one character there and once more
    // in setText, whole characters each time, so the é is never cut into bytes.
    f->userInput({{"phase", "editing"}, {"text", "héllo!"}});
    EXPECT_EQ(f->getText(), "llo!");
    EXPECT_EQ(f->nativeField->text(), "llo!");

    // Three characters but four bytes: a count of bytes would reach the limit of 4 and cut this
    // text.
    f->setText("ébc");
    EXPECT_EQ(f->getText(), "ébc");
    // Reaching the limit is already too many: four characters lose the first and leave three.
    f->setText("ébcd");
    EXPECT_EQ(f->getText(), "bcd");
    // One call drops one character and no more, so five become four and stay at the limit.
    f->setText("ééééé");
    EXPECT_EQ(f->getText(), "éééé");
}

TEST_F(PropsTest, FourCharactersReportedByTheNativeFieldShowTheLastThree) {
    auto* f = make<TextField>(field({{"maxCharacters", 4}}));
    // The drop on the report leaves "bcd"; setText then finds three characters, below the limit,
    // and drops nothing further.
    f->userInput({{"phase", "editing"}, {"text", "abcd"}});
    EXPECT_EQ(f->getText(), "bcd");
}

TEST_F(PropsTest, AppendTextSendsThePlainEditingNoticeAndThenTheOneWithNewCharacters) {
    auto* f = make<TextField>(field({{"text", "ab"}}));
    std::vector<Json> notices;
    f->addListener([&](const Json& n) { notices.push_back(n); });
    // A null listener must not disturb the one already added: both notices still arrive below.
    f->addListener(nullptr);
    f->appendText("c");
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0], (Json{{"phase", "editing"}, {"text", "abc"}}));
    EXPECT_EQ(notices[1],
              (Json{{"phase", "editing"}, {"newCharacters", "c"}, {"oldText", "ab"}, {"text", "abc"}}));
}

TEST_F(PropsTest, PressingTakesTheFocusAndSubmittingEndsItWithTheShortcutsBack) {
    auto* f = make<TextField>(field());
    std::vector<std::string> phases;
    f->addListener([&](const Json& n) { phases.push_back(n["phase"]); });
    f->press(Prop::Point{240, 160});
    EXPECT_TRUE(f->hasFocus());
    EXPECT_TRUE(f->nativeField->hasFocus());
    EXPECT_TRUE(kivo->input->isKeyboardDisabled());
    f->nativeField->insert("x");
    EXPECT_EQ(f->getText(), "x");
    f->nativeField->submit();
    EXPECT_FALSE(f->hasFocus());
    EXPECT_FALSE(f->nativeField->hasFocus());
    EXPECT_FALSE(kivo->input->isKeyboardDisabled());
    EXPECT_EQ(phases, (std::vector<std::string>{"began", "editing", "submitted", "ended"}));
    f->release(Prop::Point{240, 160});
}

TEST_F(PropsTest, FocusingASecondFieldKeepsTheShortcutsOffAndEndsTheFirst) {
    auto* first = make<TextField>(field());
    auto* second = make<TextField>(field());
    first->setFocus();
    second->setFocus();
    EXPECT_FALSE(first->hasFocus());
    EXPECT_TRUE(second->hasFocus());
    EXPECT_TRUE(second->nativeField->hasFocus());
    // The first field's loss of focus must not turn the shortcuts back on once the second has
    // turned them off.
    EXPECT_TRUE(kivo->input->isKeyboardDisabled());
    second->clearFocus();
    EXPECT_FALSE(kivo->input->isKeyboardDisabled());
}

TEST_F(PropsTest, ATextFieldWithABackgroundIsFilledWithItsFillColour) {
    // Three numbers give no alpha, so the fill is expected to be opaque.
    auto* f = make<TextField>(field({{"hasBackground", true}, {"fillColour", Json::array({0.2, 0.4, 0.6})}}));
    ASSERT_TRUE(f->box);
    EXPECT_FLOAT_EQ(f->box->fill().colour.b, 0.6f);
    EXPECT_FLOAT_EQ(f->box->fill().colour.a, 1);
    auto* hex = make<TextField>(field({{"hasBackground", true}, {"fillColor", "#ff0000"}}));
    EXPECT_FLOAT_EQ(hex->box->fill().colour.r, 1);
}

TEST_F(PropsTest, DestroyingAFocusedFieldGivesTheKeyboardBack) {
    auto* f = make<TextField>(field());
    f->setFocus();
    f->destroy();
    EXPECT_FALSE(kivo->input->isKeyboardDisabled());
    EXPECT_EQ(engine::system::TextInput::focused(), nullptr);
}

}  // namespace
