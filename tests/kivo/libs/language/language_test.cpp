/*
 * Checks how a game's source texts, marked with bars such as |Options|, are looked up, translated,
 * formatted and collected into tables. Tables map the digest of a text to its translation; init
 * chooses the language and loads its table, get and getIn read it, and build scans the sources and
 * rewrites the table folder. The resource paths, the platform environment and Pockle.Language are
 * shared by the whole process, so a test points the paths at its own folder first, sets the
 * environment if that matters, and then calls init. Console output is captured where a failure is
 * expected to be reported.
 */
#include "kivo/libs/language/language.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "engine/files/files.h"
#include "engine/formats/json_io.h"
#include "engine/platform/profile.h"
#include "kivo/libs/pockle.h"
#include "tests/support/temp_dirs.h"

namespace {

namespace files = engine::files;
using pockle::LanguageLibrary;

// Table keys are digests of the source text without its bars. The digest test below ties both
// constants to their texts, so a table written with kSavingDigest answers a lookup of |Saving
// game...|.
constexpr const char* kSavingDigest = "e28e878b2e2e07cc91124e570e353d85";
constexpr const char* kHelloDigest = "5c8bb0249029c6b8bbae86dffaa1c2f8";

// Must run before init, which resolves the table directory against the resource path set here.
// Documents, tmp and caches all lie below the temporary root, so nothing but the resource path can
// point at real project data.
void useResources(const files::Path& resource, const testing_support::TempDirs& dirs) {
    files::Directories d;
    d.resource = resource;
    d.documents = dirs.documents();
    d.temporary = dirs.root() / "tmp";
    d.caches = dirs.root() / "caches";
    files::configure(d);
}

// The language list is chosen for its gaps: "xx" and "yy" have tables that do not decode and "es"
// has no file, while "it" and "zz" are left out so that tests can use them as unsupported codes.
Json fixtureOptions(std::string initial, std::string format = "json") {
    return Json{{"supported", {"en", "fr", "de", "xx", "yy", "es"}},
                {"default", "en"},
                {"initial", initial},
                {"format", format},
                {"directory", "language"}};
}

// Binary mode keeps line ends and bytes that are not UTF-8 exactly as given. The stream is a
// temporary, so it is flushed and closed at the end of the statement and the file is complete
// before the next call reads it.
void write(const files::Path& path, std::string_view text) {
    files::makeDirectories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A file that cannot be read gives "<missing>" instead of an empty text, so a comparison with the
// expected content also fails when the file has been deleted.
std::string slurp(const files::Path& path) {
    return files::readText(path).value_or("<missing>");
}

// Runs against the checked-in fixture tables. The library object outlives a test, so each test
// calls init itself instead of relying on what the one before it left behind.
class LanguageFixtures : public ::testing::Test {
  protected:
    void SetUp() override {
        useResources(SKELMIRA_FIXTURES, dirs);
        // On a "device" init does not create a missing table folder and build refuses to run, so
        // these tests leave the fixture folder as it is.
        engine::platform().environment = "device";
    }
    testing_support::TempDirs dirs;
    testing_support::PrintCapture prints;
    // A reference to the one shared library object, not a copy: languages loaded through it stay
    // loaded after the fixture is destroyed, until another init.
    LanguageLibrary& lang = Pockle.Language;
};

// Bars are dropped wherever they stand, also in the middle of the text. That is why a lookup with
// or without bars reaches the same entry, and why two texts that differ only in bars cannot have
// separate translations.
TEST(LanguageDigest, IsTheMd5OfTheTextWithoutBars) {
    EXPECT_EQ(LanguageLibrary::digest("Saving game..."), kSavingDigest);
    EXPECT_EQ(LanguageLibrary::digest("|Saving game...|"), kSavingDigest);
    EXPECT_EQ(LanguageLibrary::digest("|Saving| game...|"), kSavingDigest);
    EXPECT_EQ(LanguageLibrary::digest("|Hello <>, you have <> keys|"), kHelloDigest);
}

struct LookupCase {
    const char* name;
    const char* language;  // made current first; "" leaves the source language (no table)
    const char* text;
    // Json values, so that a row can mix text, numbers, booleans and null as arguments.
    std::vector<Json> args;
    const char* want;
};

// Arguments fill the "<>" slots from left to right. False and null use up no slot: with {false,
// null, "Ann"} the name still lands in the first slot and the second stays open. Filling goes on
// behind the inserted text, so {"<>", "x"} on "<> and <>" gives "<> and x" and not "x and <>".
// With a table loaded, a missing entry loses its bars; with no table the text comes back
// untouched, slots included.
TEST_F(LanguageFixtures, LookupRules) {
    const LookupCase cases[] = {
        {"no table: unchanged, bars and slots stay",
         "en",
         "|Hello <>, you have <> keys|",
         {"Ann", 3},
         "|Hello <>, you have <> keys|"},
        {"entry found", "fr", "|Saving game...|", {}, "Sauvegarde en cours..."},
        {"entry found without bars", "fr", "Saving game...", {}, "Sauvegarde en cours..."},
        {"missing entry: bars removed", "fr", "|Options|", {}, "Options"},
        {"missing entry keeps slots and fills them", "fr", "|<> of <>|", {1, 9}, "1 of 9"},
        {"translation's bars removed, slots filled",
         "fr",
         "|Hello <>, you have <> keys|",
         {"Ann", 3},
         "Bonjour Ann, vous avez 3 clés"},
        {"too few arguments leave a slot",
         "fr",
         "|Hello <>, you have <> keys|",
         {"Ann"},
         "Bonjour Ann, vous avez <> clés"},
        {"false and null leave their slot",
         "fr",
         "|Hello <>, you have <> keys|",
         {false, nullptr, "Ann"},
         "Bonjour Ann, vous avez <> clés"},
        {"too many arguments ignored", "fr", "|<>!|", {"a", "b"}, "a!"},
        {"numbers by their decimal text", "fr", "|<> and <>|", {2.5, 3.0}, "2.5 and 3"},
        {"true fills as text", "fr", "|<>|", {true}, "true"},
        {"an argument's own slot marks are kept", "fr", "|<> and <>|", {"<>", "x"}, "<> and x"},
        {"a non-text value in the table counts as no entry", "fr", "|Quit|", {}, "Quit"},
    };
    // A new init for each row makes its language current, so the rows do not depend on their
    // order.
    for (const auto& c : cases) {
        lang.init(fixtureOptions(c.language));
        EXPECT_EQ(lang.get(c.text, c.args), c.want) << c.name;
    }
}

// The current language is "fr" and has an entry, yet asking for "de" (supported but not loaded) or
// "zz" (not supported) returns the text with its bars. getIn neither loads a table on demand nor
// borrows one from the current language.
TEST_F(LanguageFixtures, GivenLanguageDoesNotFallBack) {
    lang.init(fixtureOptions("fr"));
    EXPECT_EQ(lang.getIn("fr", "|Saving game...|"), "Sauvegarde en cours...");
    EXPECT_EQ(lang.getIn("de", "|Saving game...|"), "|Saving game...|");
    EXPECT_EQ(lang.getIn("zz", "|Saving game...|"), "|Saving game...|");
}

TEST_F(LanguageFixtures, CsvTables) {
    lang.init(fixtureOptions("de", "csv"));
    // Stops here if the table did not load: without it each lookup would return its own source
    // text and the failures below would hide the real cause.
    ASSERT_TRUE(lang.isLanguageLoaded("de"));
    const std::pair<const char*, const char*> cases[] = {
        {"|Saving game...|", "Spiel wird gespeichert..."},
        {"|Hello <>, you have <> keys|", "Hallo <>, du hast <> Schlüssel"},  // CRLF line
        {"|Loading|", "Laden, bitte warten"},  // commas kept, 3-piece line ignored
        {"|Quit|", "Beenden"},                 // empty pieces dropped
    };
    // get is called without arguments, so the slots of the translation are expected to come back
    // open.
    for (const auto& [text, want] : cases) EXPECT_EQ(lang.get(text), want) << text;
}

TEST_F(LanguageFixtures, TablesThatDoNotDecodeReportFalse) {
    lang.init(fixtureOptions("en"));
    // Drops whatever init printed, so the error looked for below must come from the two loads.
    prints.clear();
    EXPECT_FALSE(lang.loadLanguage("xx"));  // broken JSON
    EXPECT_FALSE(lang.loadLanguage("yy"));  // JSON, but not an object
    EXPECT_FALSE(lang.isLanguageLoaded("xx"));
    EXPECT_FALSE(lang.isLanguageLoaded("yy"));
    EXPECT_TRUE(prints.contains("File error:"));
    // Current but without a table: texts come back unchanged.
    EXPECT_TRUE(lang.change("xx"));
    // change accepts a supported language even when its table cannot be read. It becomes current,
    // and lookups then behave as they do with no table.
    EXPECT_EQ(lang.current(), "xx");
    EXPECT_EQ(lang.get("|Saving game...|"), "|Saving game...|");
}

// loadLanguage answers true only when this call brought a table in. A missing file, an unsupported
// code and a table that is already there all give false, so false alone does not mean that the
// language is unavailable; isLanguageLoaded tells the cases apart.
TEST_F(LanguageFixtures, LoadLanguageCases) {
    lang.init(fixtureOptions("en"));
    prints.clear();
    EXPECT_FALSE(lang.loadLanguage("es"));  // supported, no file
    EXPECT_TRUE(prints.contains("File error: no translation table"));
    EXPECT_FALSE(lang.loadLanguage("it"));  // not supported, even with no file
    EXPECT_TRUE(lang.loadLanguage("fr"));
    EXPECT_FALSE(lang.loadLanguage("fr"));  // already loaded
    // Only "fr" is listed: "en" is current but has no table, and the failed "es" leaves no empty
    // entry behind.
    EXPECT_EQ(lang.list(), std::vector<std::string>{"fr"});
    EXPECT_EQ(lang.current(), "en");  // loading does not change the language
}

// The texts in the code are already in the default language, so a missing "en" table is normal and
// prints nothing, unlike the missing "es" table above. The capture exists before init runs, so it
// would see a message printed there.
TEST_F(LanguageFixtures, SourceLanguageWithoutTableIsSilent) {
    lang.init(fixtureOptions("en"));
    EXPECT_FALSE(prints.contains("File error"));
    EXPECT_EQ(lang.current(), "en");
}

TEST_F(LanguageFixtures, ChangeAndCurrent) {
    lang.init(fixtureOptions("it"));
    // An unsupported initial language leaves no current one, even though the options name "en" as
    // default. The first successful change sets it, and a refused change keeps the one before.
    EXPECT_EQ(lang.current(), std::nullopt);  // unsupported initial
    EXPECT_EQ(lang.get("|Saving game...|"), "|Saving game...|");
    EXPECT_TRUE(lang.change("fr"));
    EXPECT_EQ(lang.current(), "fr");
    EXPECT_FALSE(lang.change("it"));
    EXPECT_EQ(lang.current(), "fr");
    EXPECT_TRUE(lang.isSupported("de"));
    EXPECT_FALSE(lang.isSupported("it"));
}

TEST_F(LanguageFixtures, DefaultsToTheFirstSupportedLanguage) {
    // With neither default nor initial given, the first entry of the list wins: "fr" here, because
    // it stands before "en". The format is left out too, and the table is read as JSON.
    lang.init(Json{{"supported", {"fr", "en"}}, {"directory", "language"}});
    EXPECT_EQ(lang.current(), "fr");
    EXPECT_EQ(lang.get("|Saving game...|"), "Sauvegarde en cours...");
}

// A loaded table stays in memory while another language is current. The file is changed to "deux"
// between the two lookups, so still getting "un" shows that change reused the loaded table.
TEST(LanguageTables, ChangeBackDoesNotReadTheFileAgain) {
    testing_support::TempDirs dirs;
    const auto res = dirs.root() / "res";
    write(res / "lang" / "fr.pockleLanguage", Json{{kSavingDigest, "un"}}.dump());
    useResources(res, dirs);
    auto& lang = Pockle.Language;
    lang.init(Json{{"supported", {"en", "fr"}}, {"directory", "lang"}, {"initial", "fr"}});
    EXPECT_EQ(lang.get("|Saving game...|"), "un");
    write(res / "lang" / "fr.pockleLanguage", Json{{kSavingDigest, "deux"}}.dump());
    EXPECT_TRUE(lang.change("en"));
    EXPECT_TRUE(lang.change("fr"));
    EXPECT_EQ(lang.get("|Saving game...|"), "un");
}

// Without a directory option, tables are read from the resource root. Only reading works this way:
// build refuses such a setup, as the rebuild tests show.
TEST(LanguageTables, TablesDirectlyInTheResourcesWithoutADirectory) {
    testing_support::TempDirs dirs;
    const auto res = dirs.root() / "res";
    write(res / "fr.pockleLanguage", Json{{kSavingDigest, "un"}}.dump());
    useResources(res, dirs);
    Pockle.Language.init(Json{{"supported", {"fr"}}});
    EXPECT_EQ(Pockle.Language.get("|Saving game...|"), "un");
}

TEST(LanguageTables, DirectoryThatLeavesTheResourcesIsRefused) {
    testing_support::TempDirs dirs;
    testing_support::PrintCapture prints;
    const auto res = dirs.root() / "res";
    // The table lies one level above the resources, where "../" points, and is valid. If the
    // directory were accepted, the lookup would answer "un", so the unchanged text shows that the
    // path was refused and not merely empty.
    write(dirs.root() / "fr.pockleLanguage", Json{{kSavingDigest, "un"}}.dump());
    // Nothing is written below res in this test, so the folder has to be created explicitly.
    files::makeDirectories(res);
    useResources(res, dirs);
    Pockle.Language.init(Json{{"supported", {"fr"}}, {"directory", "../"}});
    EXPECT_FALSE(Pockle.Language.isLanguageLoaded("fr"));
    EXPECT_EQ(Pockle.Language.get("|Saving game...|"), "|Saving game...|");
    EXPECT_TRUE(prints.contains("File error:"));
}

struct FormatCase {
    const char* pattern;
    std::vector<Json> args;
    // Null in the row whose expected text is built in the loop, and in the error table, where a
    // reason is paired with the case instead.
    const char* want;
};

// Arguments are converted to fit the conversion: 2.0 passes as a whole number for %d, %s takes
// numbers and booleans by their text, and %c takes a character code, 65 giving "A". Bars are
// removed while padding stays, so "%-4s|" with "ab" gives "ab" and two spaces.
TEST(LanguageFormat, FormatsLikePrintfAndRemovesBars) {
    const FormatCase cases[] = {
        {"%d items", {3}, "3 items"},
        {"%5.2f", {3.14159}, " 3.14"},
        {"|%s| of %d", {"a", 2}, "a of 2"},
        {"%x/%X/%o", {255, 255, 8}, "ff/FF/10"},
        {"100%%", {}, "100%"},
        {"%d", {2.0}, "2"},
        {"%-4s|", {"ab"}, "ab  "},
        {"%.1s", {"xyz"}, "x"},
        {"%s %s", {7, true}, "7 true"},
        {"%c", {65}, "A"},
        {"%03i", {-4}, "-04"},
        {"%ld", {5}, "5"},
        {"%s", {std::string(300, 'w')}, nullptr},  // longer than any first buffer
        {"no slots", {}, "no slots"},
    };
    for (const auto& c : cases) {
        std::string got = Pockle.Language.format(c.pattern, c.args);
        // Only the row with 300 characters has no expected text; its result must arrive whole, not
        // cut at some buffer size.
        if (c.want)
            EXPECT_EQ(got, c.want) << c.pattern;
        else
            EXPECT_EQ(got, std::string(300, 'w'));
    }
}

// A bad pattern or argument list returns a text that starts with "Format error: " and prints the
// same text, so a caller sees the problem on screen. Unlike get, which ignores spare arguments,
// format reports them: "%s" with two arguments gives "2 arguments for 1 conversions".
TEST(LanguageFormat, WrongArgumentsGiveAClearText) {
    testing_support::PrintCapture prints;
    const std::pair<FormatCase, const char*> cases[] = {
        {{"%d items", {}, nullptr}, "missing argument 1"},
        {{"%s and %s", {"a"}, nullptr}, "missing argument 2"},
        {{"%d", {"many"}, nullptr}, "argument 1 is not a number"},
        {{"%f", {nullptr}, nullptr}, "argument 1 is not a number"},
        {{"%d", {2.5}, nullptr}, "argument 1 is not a whole number"},
        {{"%s", {"a", "b"}, nullptr}, "2 arguments for 1 conversions"},
        {{"%n", {1}, nullptr}, "unknown conversion %n"},
        {{"%*d", {1, 2}, nullptr}, "unknown conversion %*"},
        {{"50%", {}, nullptr}, "incomplete conversion"},
        {{"%123d", {1}, nullptr}, "width too long"},
    };
    for (const auto& [c, reason] : cases) {
        // Cleared for each row, so a message from an earlier row cannot satisfy the check.
        prints.clear();
        std::string got = Pockle.Language.format(c.pattern, c.args);
        EXPECT_EQ(got.rfind("Format error: ", 0), 0u) << c.pattern << " -> " << got;
        EXPECT_NE(got.find(reason), std::string::npos) << c.pattern << " -> " << got;
        EXPECT_TRUE(prints.contains(got)) << c.pattern;
    }
}

// A small project: sources with keys, a table folder with an old translation and a stray file.
class LanguageRebuild : public ::testing::Test {
  protected:
    // Exactly four keys should be found: two in hud.cfg and two in room.cpp. The image, the test
    // source and the README hold texts between bars too, but must not add any.
    void SetUp() override {
        res = dirs.root() / "res";
        write(res / "game" / "config" / "hud.cfg", R"({"label": "|Saving game...|", "other": "|New text|"})");
        // The || and | operators are bars that mark no key. They sit between real keys, so a scan
        // that paired bars carelessly would produce extra entries.
        write(res / "game" / "stages" / "bar" / "room.cpp",
              "if (a || b) say(\"|Hello <>|\");\nint x = a | b;\nsay(\"|Bye|\");\n");
        write(res / "game" / "images" / "sign.png", "|Not a key|");
        write(res / "tests" / "room_test.cpp", "\"|Test only|\"");
        write(res / "README.md", "|Docs only|");
        // One entry whose text is still in the sources, and one, "Gone", whose text is not: a
        // rebuild keeps the first and drops the second.
        write(res / "lang" / "fr.pockleLanguage",
              Json{{kSavingDigest, "Sauvegarde..."}, {LanguageLibrary::digest("Gone"), "Parti"}}.dump());
        // Three files to tell apart: a table for a language that is not supported, which a rebuild
        // deletes, a file in the same folder that is not a table, and a table outside the folder.
        // The last two must survive.
        write(res / "lang" / "old.pockleLanguage", "{}");
        write(res / "lang" / "notes.txt", "keep me");
        write(res / "outside.pockleLanguage", "{}");
        useResources(res, dirs);
        // build runs only in the simulator. The setting is shared, so SetUp assigns it again for
        // each test.
        engine::platform().environment = "simulator";
    }
    Json options() const {
        return Json{{"supported", {"en", "fr"}}, {"default", "en"}, {"directory", "lang"}};
    }
    // A missing or unreadable table becomes a null Json, which contains no key. A check that a key
    // is absent would therefore pass without any file, so pair it with a check for a key that must
    // be there.
    Json table(const std::string& code) const {
        return engine::readJsonFile(res / "lang" / (code + ".pockleLanguage")).value_or(Json());
    }
    testing_support::TempDirs dirs;
    testing_support::PrintCapture prints;
    files::Path res;
};

TEST_F(LanguageRebuild, RebuildsEveryTableFromTheSources) {
    Pockle.Language.init(options());
    ASSERT_TRUE(Pockle.Language.build());
    const Json en = table("en");
    // The whole table is compared, so a key picked up from the image, the test source or the
    // README would fail here. In the source language a text maps to itself without bars.
    const Json want = Json{{LanguageLibrary::digest("Bye"), "Bye"},
                           {LanguageLibrary::digest("Hello <>"), "Hello <>"},
                           {LanguageLibrary::digest("New text"), "New text"},
                           {kSavingDigest, "Saving game..."}};
    EXPECT_EQ(en, want);
    const Json fr = table("fr");
    EXPECT_EQ(fr.size(), 4u);
    EXPECT_EQ(fr.value(kSavingDigest, ""), "Sauvegarde...");         // translation kept
    EXPECT_EQ(fr.value(LanguageLibrary::digest("Bye"), ""), "Bye");  // new text in the source wording
    EXPECT_FALSE(fr.contains(LanguageLibrary::digest("Gone")));      // no longer in the sources
    // In memory too.
    EXPECT_EQ(Pockle.Language.getIn("fr", "|Saving game...|"), "Sauvegarde...");
    EXPECT_EQ(Pockle.Language.getIn("en", "|Bye|"), "Bye");
}

// The rebuild deletes only table files, and only inside the table folder: old.pockleLanguage goes,
// while notes.txt beside it and outside.pockleLanguage one level up stay.
TEST_F(LanguageRebuild, TouchesNothingOutsideTheTableFolder) {
    Pockle.Language.init(options());
    ASSERT_TRUE(Pockle.Language.build());
    EXPECT_FALSE(files::exists(res / "lang" / "old.pockleLanguage"));
    EXPECT_EQ(slurp(res / "lang" / "notes.txt"), "keep me");
    EXPECT_EQ(slurp(res / "outside.pockleLanguage"), "{}");
    EXPECT_EQ(slurp(res / "game" / "images" / "sign.png"), "|Not a key|");
    EXPECT_EQ(slurp(res / "README.md"), "|Docs only|");
}

TEST_F(LanguageRebuild, WithoutADirectoryDoesNothingAndSaysSo) {
    // Null stands for leaving the option out. The other values all lead to the resource root,
    // "../res" by going out and back in. If one were accepted, the root would become the table
    // folder and outside.pockleLanguage would be removed as a stale table.
    for (const Json& directory : {Json(), Json(""), Json("."), Json("./"), Json("../res")}) {
        Json o = options();
        if (directory.is_null())
            o.erase("directory");
        else
            o["directory"] = directory;
        Pockle.Language.init(o);
        // init may print messages of its own; clearing here ties "not rebuilt" to build.
        prints.clear();
        EXPECT_FALSE(Pockle.Language.build()) << directory;
        EXPECT_TRUE(prints.contains("not rebuilt")) << directory;
        EXPECT_EQ(slurp(res / "outside.pockleLanguage"), "{}");
        EXPECT_TRUE(files::exists(res / "lang" / "old.pockleLanguage"));
        EXPECT_FALSE(files::exists(res / "en.pockleLanguage"));
    }
}

TEST_F(LanguageRebuild, OnlyInTheSimulator) {
    // Overrides the simulator setting from SetUp before init and build look at it.
    engine::platform().environment = "device";
    Pockle.Language.init(options());
    EXPECT_FALSE(Pockle.Language.build());
    EXPECT_TRUE(prints.contains("only in the simulator"));
    EXPECT_FALSE(files::exists(res / "lang" / "en.pockleLanguage"));
}

// With "rebuild" set, init does the build itself. The tables go to buildBaseDir plus directory,
// out/lang here, while the sources are still read from the resources.
TEST_F(LanguageRebuild, InitRebuildsWhenAskedAndWritesBelowTheBuildBase) {
    Json o = options();
    o["rebuild"] = true;
    o["buildBaseDir"] = (dirs.root() / "out").string();
    o["excludes"] = {"game/config"};
    Pockle.Language.init(o);
    const Json en = engine::readJsonFile(dirs.root() / "out" / "lang" / "en.pockleLanguage").value_or(Json());
    // Shows that a table was written at all; without it the next check would also pass on a
    // missing file.
    EXPECT_TRUE(en.contains(LanguageLibrary::digest("Bye")));
    EXPECT_FALSE(en.contains(kSavingDigest));  // excluded by the option
}

TEST_F(LanguageRebuild, CsvTablesRoundTrip) {
    Json o = options();
    o["format"] = "csv";
    // Replaces the JSON table from SetUp with a CSV one. A line holds the translation, a colon,
    // the digest and a closing comma, and the rebuilt file must contain that same line again.
    write(res / "lang" / "fr.pockleLanguage",
          std::string("Au revoir:") + LanguageLibrary::digest("Bye") + ",\n");
    Pockle.Language.init(o);
    ASSERT_TRUE(Pockle.Language.build());
    const std::string fr = slurp(res / "lang" / "fr.pockleLanguage");
    EXPECT_NE(fr.find("Au revoir:" + LanguageLibrary::digest("Bye") + ",\n"), std::string::npos) << fr;
    // A second init drops the loaded tables, so the lookups below read what build wrote to disk.
    Pockle.Language.init(o);
    EXPECT_TRUE(Pockle.Language.change("fr"));
    EXPECT_EQ(Pockle.Language.get("|Bye|"), "Au revoir");
    EXPECT_EQ(Pockle.Language.get("|Saving game...|"), "Saving game...");
}

// Fragments are literal: ".h" keeps headers, not every path with an "h" in it (shaders, videos,
// pages); a bare extension must end the name.
TEST_F(LanguageRebuild, FiltersMatchFragmentsLiterally) {
    write(res / "game" / "stages" / "bar" / "room.h", "say(\"|Header text|\");\n");
    write(res / "game" / "shaders" / "glow.frag", "// |Shader text|\n");
    write(res / "game" / "videos" / "chapter.ogv", "|Video text|");
    // ".html" begins with ".h", so a filter that only looked for the fragment would take this page
    // for a header.
    write(res / "game" / "help" / "page.html", "<p>|Page text|</p>");
    // Read as a regular expression, the dot in ".cfg" would match the "x" of "xcfg"; as a literal
    // fragment it does not.
    write(res / "game" / "config" / "xcfg.txt", "|Lookalike text|");
    Pockle.Language.init(options());
    ASSERT_TRUE(Pockle.Language.build());
    const Json en = table("en");
    EXPECT_TRUE(en.contains(LanguageLibrary::digest("Header text")));
    for (const char* text : {"Shader text", "Video text", "Page text", "Lookalike text"})
        EXPECT_FALSE(en.contains(LanguageLibrary::digest(text))) << text;
}

// A binary among the sources (a video, a damaged config) used to make the table writer throw after
// the old tables were gone.
TEST_F(LanguageRebuild, FilesThatAreNotUtf8AreSkipped) {
    // The length is given because the text contains a zero byte, where a plain C string would end.
    // 14 counts the 13 bytes written out and the zero that closes the literal.
    write(res / "game" / "videos" / "chapter1.ogv", std::string("OggS\xff\xfe|\xe9t\xe9|\x00\x01", 14));
    write(res / "game" / "config" / "broken.cfg", "{\"label\": \"|Caf\xe9|\"}");
    Pockle.Language.init(options());
    ASSERT_TRUE(Pockle.Language.build());
    EXPECT_TRUE(prints.contains("broken.cfg is not UTF-8 text, skipped"));
    const Json en = table("en");
    EXPECT_TRUE(en.contains(LanguageLibrary::digest("Bye")));
    // The usual four keys: the damaged config adds none and does not stop the files around it from
    // being read.
    EXPECT_EQ(en.size(), 4u);
    EXPECT_EQ(table("fr").value(kSavingDigest, ""), "Sauvegarde...");
}

// The old tables go only once every new one is written: a failed write keeps them all.
TEST_F(LanguageRebuild, AFailedWriteKeepsTheOldTables) {
    const std::string oldFrench = slurp(res / "lang" / "fr.pockleLanguage");
    Pockle.Language.init(options());
    // The function answers whether a write may succeed, so only the French table fails and the
    // English one goes through.
    files::setWriteFaultForTesting(
        [](const files::Path& target) { return target.filename() != "fr.pockleLanguage"; });
    const bool built = Pockle.Language.build();
    // The hook is global. The result is stored first so that the hook is gone before any check
    // runs and cannot break the writes of later tests.
    files::setWriteFaultForTesting(nullptr);
    EXPECT_FALSE(built);
    EXPECT_EQ(slurp(res / "lang" / "fr.pockleLanguage"), oldFrench);
    EXPECT_TRUE(files::exists(res / "lang" / "old.pockleLanguage"));
}

// The same init is run twice and only the environment differs: on a device the missing folder
// stays missing, in the simulator it is created, ready for build to write into.
TEST(LanguageInit, MakesTheTableFolderOutsideARealDevice) {
    testing_support::TempDirs dirs;
    const auto res = dirs.root() / "res";
    files::makeDirectories(res);
    useResources(res, dirs);
    engine::platform().environment = "device";
    Pockle.Language.init(Json{{"supported", {"en"}}, {"directory", "lang"}});
    EXPECT_FALSE(files::isDirectory(res / "lang"));
    engine::platform().environment = "simulator";
    Pockle.Language.init(Json{{"supported", {"en"}}, {"directory", "lang"}});
    EXPECT_TRUE(files::isDirectory(res / "lang"));
}

}  // namespace
