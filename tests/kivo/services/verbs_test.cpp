/*
 * Looks up the same kind of key in two Verbs objects, one built with no arguments and one from a
 * small record, and compares the text and cursor each gives. The language is set up before either
 * is built, because a key without a text goes through translation.
 */
#include "kivo/services/verbs.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/files/files.h"
#include "kivo/libs/language/language.h"
#include "kivo/libs/pockle.h"
#include "tests/support/temp_dirs.h"

namespace {

namespace fs = std::filesystem;

TEST(Verbs, AVerbGivesItsTextAndCursorAndAKeyWithoutThemFallsBack) {
    testing_support::TempDirs dirs;
    auto d = engine::files::directories();
    d.resource = fs::path(SKELMIRA_FIXTURES) / "words";
    ASSERT_TRUE(engine::files::configure(d));
    // French is current, with a translation of the bare key "lookAt".
    Pockle.Language.init(
        Json{{"supported", {"en", "fr"}}, {"initial", "fr"}, {"directory", "game/languages"}});
    const Verbs fromFile;
    // Holds only "open", so "lookAt" misses here and its French translation is used: "regarder"
    // plus " %s".
    const Verbs lacking(Json{{"open", {{"cursor", "use"}}}});
    EXPECT_EQ(fromFile.default_, "lookAt");
    struct Case {
        const Verbs* verbs;
        const char* key;
        const char* text;
        const char* cursor;
    };
    // Text and cursor fall back separately: "useOn" keeps its text, "open" keeps its cursor.
    const Case cases[] = {
        {&fromFile, "lookAt", "|Look at %s|", "look"},
        {&fromFile, "useOn", "|Use %s on %s|", "default"},  // no cursor
        {&fromFile, "open", "open %s", "use"},              // no text
        {&fromFile, "dance", "dance %s", "default"},        // not configured
        {&lacking, "lookAt", "regarder %s", "default"},     // the key translated
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.verbs->get(c.key), c.text) << c.key;
        EXPECT_EQ(c.verbs->getCursor(c.key), c.cursor) << c.key;
    }
}

}  // namespace
