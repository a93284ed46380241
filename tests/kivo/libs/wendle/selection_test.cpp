/*
 * Checks which puzzle the splash builds, given a list from a configured address, a stored copy in
 * the temporary directory or the packaged data, and a counter in "wendle.dat" that picks the
 * record. Tests put the files or the server's reply in place first, then call build(), then ask
 * builtKind() what came out. With no address the puzzle is there as soon as build() returns; with
 * one, the test has to step until the reply has been handled. The packaged list begins with a
 * concentric puzzle and the test list with a keypad, so the kind tells which list was used.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>

#include "engine/files/files.h"
#include "engine/net/http.h"
#include "kivo/libs/wendle/core.h"
#include "kivo/libs/wendle/puzzle.h"
#include "kivo/libs/wendle/puzzles/concentric.h"
#include "kivo/libs/wendle/puzzles/keypad.h"
#include "kivo/libs/wendle/puzzles/pattern.h"
#include "kivo/libs/wendle/puzzles/shape.h"
#include "tests/kivo/libs/wendle/wendle_fixture.h"
#include "tests/support/http_server.h"

namespace {

namespace fs = std::filesystem;

// Makes the parent directories first, as a stream does not create them, and replaces what the file
// held. The temporary stream is closed by the end of the statement, so the kit can read the text
// straight away.
void writeFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// What was built: the kind, or "none".
std::string builtKind() {
    // Goes by the object's real type and not by the record's text, so a record that was read but
    // refused gives "none". A kind not named here gives "other", which matches no case.
    auto* p = Wendle.puzzle();
    if (!p) return "none";
    if (dynamic_cast<wendle::puzzles::Concentric*>(p)) return "concentric";
    if (dynamic_cast<wendle::puzzles::Keypad*>(p)) return "keypad";
    if (dynamic_cast<wendle::puzzles::Pattern*>(p)) return "pattern";
    if (dynamic_cast<wendle::puzzles::Shape*>(p)) return "shape";
    return "other";
}

// One start of the kit. "none" comes about in two ways, which saysWhy tells apart: the counter
// points at no record, and nothing is printed, or the record is there but is refused, and a line
// is printed.
struct ListCase {
    const char* name;
    const char* downloaded;  // the copy in the temporary directory; nullptr: none
    const char* counter;     // "wendle.dat"; nullptr: missing
    const char* kind;        // what is built, "none" for nothing
    bool saysWhy;            // a refused record prints one line
};

void PrintTo(const ListCase& c, std::ostream* os) {
    *os << c.name;
}

// Two records of different kinds, so the result shows which one the counter chose: a missing
// counter gives the keypad, 2 the shape, and 3 is past the end.
const char* kKeypadList =
    R"([{"type": "keypad", "action": "tap", "rows": 2, "columns": 2, "requiredSequence": [4, 1]},
                              {"type": "shape", "rows": 1, "columns": 2, "requiredSequence": [0, 90]}])";

class WendleSelection : public wendle_testing::WendleTest, public ::testing::WithParamInterface<ListCase> {};

// Lays out the files of one case, builds once, and checks the kind, the printed line and that a
// puzzle starts hidden.
TEST_P(WendleSelection, TheListAndTheCounterPickThePuzzle) {
    const ListCase& c = GetParam();
    if (c.downloaded)
        writeFile(engine::files::directory(engine::files::Base::Temporary) / "puzzles.json", c.downloaded);
    if (c.counter) writeFile(dirs.documents() / "wendle.dat", c.counter);
    // Has to exist before build(), since the refusal is printed while the kit is being built.
    testing_support::PrintCapture printed;
    build(Json::object());
    EXPECT_EQ(builtKind(), c.kind);
    EXPECT_EQ(printed.contains("cannot be played"), c.saysWhy);
    if (auto* p = Wendle.puzzle()) {
        EXPECT_FALSE(p->group()->isVisible);
    }
}

// The cases fall into two groups. A list that fails as a whole, through bad JSON, not being an
// array, an unknown kind or an entry that is no record, gives way to the packaged one. A list that
// passes but whose chosen record cannot be played builds nothing and says so. For rings, 40 is cut
// down and not refused: ring 7 still exists afterwards, ring 9 does not. A 100 by 100 keypad is
// refused although button 9999 would lie within its 10000.
INSTANTIATE_TEST_SUITE_P(
    Lists, WendleSelection,
    ::testing::Values(
        ListCase{"downloaded", kKeypadList, nullptr, "keypad", false},
        ListCase{"packaged", nullptr, nullptr, "concentric", false},
        ListCase{"undecodableDownloadFallsBackToPackaged", "[{\"type\": ", nullptr, "concentric", false},
        ListCase{"downloadedNotAList", R"({"type": "keypad"})", nullptr, "concentric", false},
        ListCase{"counterTwo", kKeypadList, "2", "shape", false},
        ListCase{"counterWithNewline", kKeypadList, "2\n", "shape", false},
        ListCase{"counterNotANumber", kKeypadList, "x", "none", false},
        ListCase{"counterPastTheEnd", kKeypadList, "3", "none", false},
        ListCase{"counterZero", kKeypadList, "0", "none", false},
        // A list that fails the check as a whole is not used (and removed, below).
        ListCase{"unknownKind", R"([{"type": "../../engine/evil"}])", nullptr, "concentric", false},
        ListCase{"notARecord", R"([5])", nullptr, "concentric", false},
        ListCase{"oversizedRingsClamped", R"([{"type": "concentric", "shape": "circle", "rings": 40,
                  "requiredSequence": [7, 1]}])",
                 nullptr, "concentric", false},
        ListCase{"ringOutOfRange", R"([{"type": "concentric", "shape": "circle", "rings": 40,
                  "requiredSequence": [9]}])",
                 nullptr, "none", true},
        ListCase{"repeatedRing", R"([{"type": "concentric", "shape": "circle", "rings": 3,
                  "requiredSequence": [1, 1]}])",
                 nullptr, "none", true},
        ListCase{"moreRingsThanThereAre", R"([{"type": "concentric", "shape": "rectangle", "rings": 2,
                  "requiredSequence": [1, 2, 1]}])",
                 nullptr, "none", true},
        ListCase{"unknownRingShape", R"([{"type": "concentric", "shape": "star", "rings": 2,
                  "requiredSequence": [1]}])",
                 nullptr, "none", true},
        ListCase{"oversizedGrid", R"([{"type": "keypad", "action": "swipe", "rows": 100, "columns": 100,
                  "requiredSequence": [1, 9999]}])",
                 nullptr, "none", true},
        ListCase{"repeatedButton", R"([{"type": "keypad", "action": "tap", "rows": 2, "columns": 2,
                  "requiredSequence": [1, 2, 2]}])",
                 nullptr, "none", true},
        ListCase{"emptySequence", R"([{"type": "keypad", "action": "tap", "rows": 2, "columns": 2,
                  "requiredSequence": []}])",
                 nullptr, "none", true},
        ListCase{"patternGridTooSmall", R"([{"type": "pattern", "columns": 2, "rows": 2,
                  "grid": [["+", "-"]], "requiredSequence": [[0, 0], [0, 0]]}])",
                 nullptr, "none", true},
        ListCase{"patternTurnItLacks", R"([{"type": "pattern", "columns": 1, "rows": 2,
                  "grid": [["+", "-"]], "requiredSequence": [[45, 0]]}])",
                 nullptr, "none", true},
        ListCase{"shapeWrongLength", R"([{"type": "shape", "rows": 2, "columns": 2,
                  "requiredSequence": [0, 90, 0]}])",
                 nullptr, "none", true},
        ListCase{"shapeBarItLacks", R"([{"type": "shape", "rows": 1, "columns": 2,
                  "requiredSequence": [0, 45]}])",
                 nullptr, "none", true}),
    [](const ::testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

// A plain fixture beside the parameterised one, because googletest does not let TEST_F use a class
// that takes parameters.
class WendleLogo : public wendle_testing::WendleTest {};

TEST_F(WendleLogo, ATapDoesNothingWithoutAPuzzle) {
    // No list is stored here, so the counter is held against the packaged one, where 99 finds no
    // record.
    writeFile(dirs.documents() / "wendle.dat", "99");
    build(Json::object());
    stepTo(1000);
    tapLogo();
    EXPECT_EQ(Wendle.puzzle(), nullptr);
    EXPECT_TRUE(Wendle.art()->logo()->isVisible);
}

TEST_F(WendleLogo, WithPuzzlesSwitchedOffATapOpensNothing) {
    build({{"puzzle", {{"enabled", false}}}});
    stepTo(1000);
    tapLogo();
    // The puzzle is still built when switched off; it is the tap that must leave its group hidden.
    ASSERT_NE(Wendle.puzzle(), nullptr);
    EXPECT_FALSE(Wendle.puzzle()->group()->isVisible);
}

// A list fetched from the configured address is stored and used; with no address anywhere
// nothing is sent at all.
class WendleFetch : public wendle_testing::WendleTest {
  protected:
    testing_support::HttpServer server;
};

TEST_F(WendleFetch, TheListComesFromTheConfiguredAddress) {
    server.reply("/lists/puzzles.json", testing_support::HttpServer::Reply().withBody(kKeypadList));
    build({{"puzzleURL", server.url("/lists/puzzles.json")}});
    // build() returns before the reply is in, so there is no puzzle yet and the test must step to
    // get one.
    EXPECT_EQ(Wendle.puzzle(), nullptr);
    // The qualified name matters: this is the shared helper, not the fixture's own stepUntil().
    ASSERT_TRUE(testing_support::stepUntil([] { return Wendle.puzzle() != nullptr; }));
    EXPECT_EQ(builtKind(), "keypad");
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].method, "GET");
    EXPECT_TRUE(fs::exists(engine::files::directory(engine::files::Base::Temporary) / "puzzles.json"));
}

// The body is a std::string because some of the texts are put together at run time.
struct HostileList {
    const char* name;
    std::string body;
};

void PrintTo(const HostileList& c, std::ostream* os) {
    *os << c.name;
}

// Joins the records with commas and none before the first: shapes(2) gives [{"type":
// "shape"},{"type": "shape"}].
std::string shapes(int count) {
    std::string list = "[";
    for (int i = 0; i < count; ++i) list += std::string(i ? "," : "") + R"({"type": "shape"})";
    return list + "]";
}

// Each body breaks one rule. The last two are well-formed lists of a known kind and fail on size
// alone: 1001 records, or a padding of 2 MiB that takes the text past that size. The array is
// defined above the instantiation that reads it, so the strings are ready by then.
const HostileList kHostileLists[] = {
    {"NotJson", "<html>puzzles</html>"},
    {"NotAList", R"({"type": "keypad"})"},
    {"UnknownKind", R"([{"type": "../../engine/evil"}])"},
    {"NotARecord", "[5]"},
    {"TooManyPuzzles", shapes(1001)},
    {"PastTheCap", R"([{"type": "shape", "pad": ")" + std::string(2 * 1024 * 1024, 'x') + R"("}])"},
};

class WendleHostileList : public wendle_testing::WendleTest,
                          public ::testing::WithParamInterface<HostileList> {
  protected:
    static fs::path stored() {
        return engine::files::directory(engine::files::Base::Temporary) / "puzzles.json";
    }
    testing_support::HttpServer server;
};

// A downloaded list is kept only once it has been decoded and checked; the copy in use stays.
TEST_P(WendleHostileList, IsNeverKept) {
    // A good copy is in place before the fetch, so the test can see whether a bad reply overwrites
    // or removes it.
    writeFile(stored(), kKeypadList);
    server.reply("/lists/puzzles.json", testing_support::HttpServer::Reply().withBody(GetParam().body));
    build({{"puzzleURL", server.url("/lists/puzzles.json")}});
    ASSERT_TRUE(testing_support::stepUntil([] { return Wendle.puzzle() != nullptr; }));
    EXPECT_EQ(builtKind(), "keypad");
    EXPECT_EQ(engine::files::readTextIfExists(stored()).value_or("<missing>"), kKeypadList);
    // The directory holds this one file and nothing else, so no partial or temporary download is
    // left beside it.
    EXPECT_EQ(engine::files::list(stored().parent_path()), std::vector<std::string>{"puzzles.json"});
}

// One kept by an earlier build goes at the next start, which plays the packaged list.
TEST_P(WendleHostileList, LeftByAnEarlierRunIsRemoved) {
    // Here the bad text is already on disk and no address is given, so the check on reading is
    // tested, not the one on fetching.
    writeFile(stored(), GetParam().body);
    testing_support::PrintCapture printed;
    build(Json::object());
    EXPECT_EQ(builtKind(), "concentric");
    EXPECT_FALSE(fs::exists(stored()));
    EXPECT_TRUE(printed.contains("File error: the downloaded splash puzzle list cannot be used"));
}

INSTANTIATE_TEST_SUITE_P(Lists, WendleHostileList, ::testing::ValuesIn(kHostileLists),
                         [](const ::testing::TestParamInfo<HostileList>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(WendleFetch, AFailedFetchFallsBackToThePackagedList) {
    server.reply("/lists/puzzles.json",
                 testing_support::HttpServer::Reply().withStatus(500).withBody("oops"));
    build({{"puzzleURL", server.url("/lists/puzzles.json")}});
    ASSERT_TRUE(testing_support::stepUntil([] { return Wendle.puzzle() != nullptr; }));
    EXPECT_EQ(builtKind(), "concentric");
}

TEST_F(WendleFetch, WithoutAnAddressNothingIsSent) {
    build(Json::object());
    // Asked straight after build(), before any step, so a request started there would still be
    // counted.
    EXPECT_EQ(engine::net::Http::instance().inFlight(), 0u);
    EXPECT_EQ(builtKind(), "concentric");
    // Stepping on for 200 ms also catches a request that is sent later than build().
    stepTo(200);
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(WendleFetch, TheServicesAddressIsUsedWhenNoPuzzleAddressIsGiven) {
    engine::files::Directories d = engine::files::directories();
    // Changes one field of a copy of the current directories, so the documents and temporary
    // directories stay as they were. The packaged resources are then out of reach and the services
    // file is the test's own.
    d.resource = dirs.root() / "resources";
    engine::files::configure(d);
    // The file holds the server's bare address; the kit adds "/wendle/puzzles.json" to it, as the
    // request's path below shows.
    writeFile(d.resource / "game/config/services.cfg", "{\"url\": \"" + server.url("") + "\"}");
    server.reply("/wendle/puzzles.json", testing_support::HttpServer::Reply().withBody(kKeypadList));
    build(Json::object());
    ASSERT_TRUE(testing_support::stepUntil([] { return Wendle.puzzle() != nullptr; }));
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].path, "/wendle/puzzles.json");
}

TEST_F(WendleFetch, AListArrivingAfterTheKitIsGoneIsDropped) {
    server.reply("/lists/puzzles.json",
                 testing_support::HttpServer::Reply().withBody(kKeypadList).withDelay(300));
    // With no animation and no duration the splash runs through its phases at once, well before
    // the reply, which is held back for 300 ms.
    build({{"puzzleURL", server.url("/lists/puzzles.json")}, {"animated", false}, {"duration", 0}});
    ASSERT_TRUE(stepUntil([&] { return destroyed(); }));
    EXPECT_EQ(Wendle.puzzle(), nullptr);
    // The request has to be given up together with the kit, not merely ignored when it ends.
    EXPECT_EQ(engine::net::Http::instance().inFlight(), 0u);
    // The condition never holds, so this steps until its limit and gives the late reply time to
    // arrive.
    testing_support::stepUntil([] { return false; }, 500);
    EXPECT_EQ(Wendle.puzzle(), nullptr);
}

}  // namespace
