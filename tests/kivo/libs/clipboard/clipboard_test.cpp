/*
 * Checks that text copied through the library reaches the engine's clipboard on some platform
 * profiles and is refused on others, and that paste hands the text over as JSON. A test that needs
 * a working clipboard holds a Video for its whole body and reads the engine's clipboard directly
 * to confirm what the library did.
 */
#include "kivo/libs/clipboard/clipboard.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/platform/profile.h"
#include "engine/system/clipboard.h"
#include "kivo/libs/pockle.h"

namespace {

using pockle::ClipboardLibrary;

// The engine's clipboard needs the video subsystem (offscreen in tests).
struct Video {
    Video() { ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0; }
    ~Video() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
    bool ok = false;
};

TEST(ClipboardCopy, TrueOnlyWhereTheTextReachedTheClipboard) {
    Video video;
    ASSERT_TRUE(video.ok) << SDL_GetError();
    struct Case {
        const char* profile;
        bool copied;
    };
    const Case cases[] = {{"linux", true},   {"macos", true}, {"windows", true}, {"ios", true},
                          {"android", true}, {"web", false},  {"tvos", false},   {"switch", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.profile);
        engine::setPlatform(*engine::profileForName(c.profile));
        // A known earlier value exposes a refused copy: on web, tvos and switch the clipboard must
        // still read "before".
        engine::system::setClipboardText("before");
        const std::string text = std::string("ID'1 \"x\" $(rm) ") + c.profile;
        EXPECT_EQ(Pockle.Clipboard.copy(text), c.copied);
        EXPECT_EQ(engine::system::clipboardText(), c.copied ? text : "before");
    }
}

TEST(ClipboardCopy, ANonTextValueDoesNothing) {
    Video video;
    engine::system::setClipboardText("before");
    // An empty optional is a different answer from false: a number is no text at all, while "AB12"
    // gives true inside the optional.
    EXPECT_FALSE(Pockle.Clipboard.copyValue(Json(42)).has_value());
    EXPECT_EQ(engine::system::clipboardText(), "before");
    EXPECT_EQ(Pockle.Clipboard.copyValue(Json("AB12")), std::optional<bool>(true));
}

TEST(ClipboardCopy, WithoutAClipboardItIsFalse) {
    // No video subsystem: the engine has no clipboard to use.
    engine::setPlatform(*engine::profileForName("linux"));
    EXPECT_FALSE(Pockle.Clipboard.copy("AB12"));
}

TEST(ClipboardPaste, HandsTheTextOverAsStringAndUrl) {
    Video video;
    engine::setPlatform(*engine::profileForName("linux"));
    engine::system::setClipboardText("AB12");
    Json pasted;
    EXPECT_TRUE(Pockle.Clipboard.paste([&](const Json& p) { pasted = p; }));
    EXPECT_EQ(pasted, (Json{{"string", "AB12"}, {"url", "AB12"}}));
    engine::setPlatform(*engine::profileForName("web"));
    // On web the callback must not run; FAIL() would record a failure if it did.
    EXPECT_FALSE(Pockle.Clipboard.paste([&](const Json&) { FAIL(); }));
}

}  // namespace
