#include "kivo/services/language.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/display/factory.h"
#include "engine/display/image.h"
#include "engine/display/localiser.h"
#include "engine/display/text.h"
#include "engine/files/files.h"
#include "kivo/core/core.h"
#include "kivo/core/entry.h"
#include "kivo/libs/language/language.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/terminal/terminal_library.h"
#include "kivo/services/verbs.h"
#include "tests/support/gl_context.h"
#include "tests/support/temp_dirs.h"

namespace {

namespace fs = std::filesystem;
namespace display = engine::display;

// Resources with a French table (current at start) and images with and without a French variant.
class LanguageFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        auto d = engine::files::directories();
        d.resource = fs::path(SKELMIRA_FIXTURES) / "words";
        ASSERT_TRUE(engine::files::configure(d));
        Pockle.Terminal.init();
    }

    std::string lastTerminalLine() const {
        const auto& history = Pockle.Terminal.history();
        return history.empty() ? "" : history.back();
    }

    testing_support::TempDirs dirs;
};

TEST_F(LanguageFixture, EveryTextObjectIsMadeWithItsTranslation) {
    Language language;
    ASSERT_EQ(language.get(), "fr");
    struct Case {
        const char* given;
        const char* shown;
    };
    for (const Case& c : {Case{"|Door|", "Porte"}, Case{"Door", "Porte"}, Case{"|Window|", "Window"},
                          Case{"Hello <>", "Bonjour <>"}, Case{"", ""}}) {
        display::Text::Options options;
        options.text = c.given;
        EXPECT_EQ(display::newText(nullptr, options)->text(), c.shown) << c.given;
        EXPECT_EQ(display::Text(c.given, "", 12).text(), c.shown) << c.given;
        EXPECT_EQ(language.localisedText(options).text, c.shown) << c.given;
    }
    // Fill-ins and other languages go through translate.
    EXPECT_EQ(language.translate("|Hello <>|", std::nullopt, {"Ann"}), "Bonjour Ann");
    EXPECT_EQ(language.translate("|Door|", "en"), "|Door|");  // no English table: unchanged
    // A text set later keeps what it is given.
    auto text = display::newText(nullptr, display::Text::Options{});
    text->setText("Door");
    EXPECT_EQ(text->text(), "Door");
}

TEST_F(LanguageFixture, BothImageConstructorsLoadTheCurrentLanguagesVariantWhenOneLiesBeside) {
    testing_support::GlContext gl;
    if (!gl.ok()) GTEST_SKIP() << "no GL context";
    Language language;
    // With a variant: the French file, by either constructor and through the factory.
    EXPECT_EQ(display::Image::fromFile("images/sign.png")->path(), fs::path("images/fr_sign.png"));
    EXPECT_EQ(display::Image::fromFile("images/sign.png", 10, 10)->path().filename(), "fr_sign.png");
    auto placed = display::newImage(nullptr, "images/sign.png");
    EXPECT_DOUBLE_EQ(placed->width(), 6);  // the variant's own size
    EXPECT_EQ(language.localisedImage("images/sign.png"), fs::path("images/fr_sign.png"));
    // Without one, or in another language: the image as named.
    EXPECT_EQ(display::Image::fromFile("images/plain.png")->path(), fs::path("images/plain.png"));
    ASSERT_TRUE(language.set("en"));
    EXPECT_EQ(display::Image::fromFile("images/sign.png")->path(), fs::path("images/sign.png"));
    // A base directory given: the variant is looked for there.
    ASSERT_TRUE(language.set("fr"));
    EXPECT_EQ(language.localisedImage("sign.png", fs::path(SKELMIRA_FIXTURES) / "words" / "images"),
              fs::path("fr_sign.png"));
    EXPECT_EQ(language.localisedImage("sign.png", dirs.root()), fs::path("sign.png"));
}

TEST_F(LanguageFixture, TheTerminalCommandsSetAndReportTheLanguage) {
    Language language;
    language.postInit();
    Pockle.Terminal.execute("setLanguage \"xx\"");
    EXPECT_EQ(lastTerminalLine(), "Language not supported: \t xx");
    EXPECT_EQ(language.get(), "fr");
    Pockle.Terminal.execute("setLanguage \"en\"");
    EXPECT_EQ(lastTerminalLine(), "Language set: \t en");
    Pockle.Terminal.execute("getLanguage");
    EXPECT_EQ(lastTerminalLine(), "en");
    // Texts made after the change use the new language, here one without a table: unchanged.
    EXPECT_EQ(display::Text("|Door|", "", 12).text(), "|Door|");
}

TEST_F(LanguageFixture, TheHookOutlivesTheObjectAndReadsTheTablesAtEachCall) {
    { Language language; }
    EXPECT_EQ(display::Text("Door", "", 12).text(), "Porte");
    Pockle.Language.change("en");
    EXPECT_EQ(display::Text("Door", "", 12).text(), "Door");
    // Without the framework the engine leaves texts alone.
    display::setLocaliser({});
    Pockle.Language.change("fr");
    EXPECT_EQ(display::Text("Door", "", 12).text(), "Door");
}

TEST(LanguageInTheGame, TheFrameworkPutsTheHookInPlaceAtStartForEveryLibrary) {
    testing_support::TempDirs dirs;
    EXPECT_EQ(display::Text("|Play|", "", 12).text(), "|Play|");
    loadCore();
    ASSERT_NE(kivo, nullptr);
    // The game's English table: keys lose their bars wherever the text is made.
    EXPECT_EQ(kivo->language->get(), "en");
    EXPECT_EQ(display::Text("|Play|", "", 12).text(), "Play");
    EXPECT_TRUE(kivo->verbs->get("lookAt").find("%s") != std::string::npos);
}

}  // namespace
