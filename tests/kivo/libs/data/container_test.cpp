/*
 * Checks how a container keeps named boxes of key-value data and carries them to and from a file,
 * base64 text unless the plaintext option is set. A typical test places bytes in a temporary
 * documents directory, opens them through the shared store or a Container of its own, changes
 * boxes, then compares memory, file bytes and printed lines. A box is a record of data plus a
 * header with times and a checksum, so exact file comparisons depend on a pinned clock. The store,
 * the clock and the write fault outlive a single test, so the fixture resets them around each one.
 * Runtime events and frame steps drive the saves that happen outside a direct call.
 */
#include "kivo/libs/data/container.h"

#include <gtest/gtest.h>

#include "engine/files/files.h"
#include "engine/formats/base64.h"
#include "engine/formats/digest.h"
#include "engine/runtime/runtime.h"
#include "kivo/libs/data/data.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/utilities/epoch_clock.h"
#include "tests/support/fixtures.h"
#include "tests/support/temp_dirs.h"

namespace files = engine::files;
using pockle::Container;
using testing_support::PrintCapture;
using testing_support::TempDirs;

namespace {

// Pinned time in seconds. It ends up in box headers and in the suffix of files kept aside, so
// expected values can be written out in full.
constexpr std::int64_t kNow = 1700000000;

constexpr auto& fixture = testing_support::persistenceFixture;

class ContainerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The clock must be pinned before a box is created, since creation stamps the header with
        // the current time.
        pockle::setEpochSecondsForTesting([] { return kNow; });
        Pockle.Data.resetForTesting();
    }
    void TearDown() override {
        Pockle.Data.resetForTesting();
        pockle::setEpochSecondsForTesting(nullptr);
        // Cleared here as well as in the test that sets it, because a failed ASSERT there returns
        // early and would leave later tests unable to write.
        files::setWriteFaultForTesting(nullptr);
    }
    files::Path file(std::string_view name) const {
        return dirs.documents() / (std::string(name) + ".pockleData");
    }
    // An ASSERT in a helper returns from the helper alone. The calling test goes on, but is
    // already marked as failed.
    void place(std::string_view name, std::string_view bytes) {
        ASSERT_TRUE(files::writeAtomic(file(name), bytes));
    }
    // The "<missing>" marker tells an absent file from an empty one, which reads as "". Several
    // tests depend on that difference.
    std::string onDisk(std::string_view name) const {
        return files::readTextIfExists(file(name)).value_or("<missing>");
    }
    // Loaded as the flags of a slot are: the second loadContainer loads.
    std::shared_ptr<Container> slot(std::string_view name) {
        Pockle.Data.loadContainer(name);
        return Pockle.Data.loadContainer(name);
    }
    std::vector<std::string> documents() const { return files::list(dirs.documents()); }

    // A member of the fixture, so it is built before SetUp and destroyed after TearDown. The store
    // is therefore reset while the directories still exist.
    TempDirs dirs;
};

}  // namespace

TEST_F(ContainerTest, FirstLoadContainerIsUnloadedAndTheSecondLoadsTheSameObject) {
    place("slot1", fixture("slot1.pockleData"));
    auto first = Pockle.Data.loadContainer("slot1");
    EXPECT_TRUE(first->get("a", "flags").is_null());
    // A set on an unloaded container is dropped: no "flags" box appears, and after the load the
    // key reads 1 from the file, not 5.
    first->set("a", 5, "flags");
    EXPECT_EQ(first->getAll("flags"), nullptr);

    auto second = Pockle.Data.loadContainer("slot1");
    EXPECT_EQ(first, second);
    EXPECT_EQ(second->get("a", "flags"), Json(1));
    EXPECT_EQ(Pockle.Data.getContainer("slot1"), first);
    // getContainer looks up without creating, so an unknown name gives null where loadContainer
    // would make a container.
    EXPECT_EQ(Pockle.Data.getContainer("slot2"), nullptr);
}

TEST_F(ContainerTest, SaveWritesTheHandMadeFileByteForByte) {
    auto c = slot("slot1");
    // One set has to reproduce the whole fixture, including key order, header times and checksum,
    // so any change to the file format shows up here.
    c->set("a", 1, "flags");
    ASSERT_TRUE(c->save());
    EXPECT_EQ(onDisk("slot1"), fixture("slot1.pockleData"));
    // The base64 text has to be one unbroken line; an encoder that wraps its output would fail
    // here.
    EXPECT_EQ(onDisk("slot1").find('\n'), std::string::npos);
}

TEST_F(ContainerTest, HandMadeFileLoadsAndSavesBackUnchanged) {
    place("slot1", fixture("slot1.pockleData"));
    auto c = slot("slot1");
    EXPECT_EQ(c->get("a", "flags"), Json(1));
    EXPECT_EQ((*c->getAll("flags")), Json({{"a", 1}}));
    ASSERT_TRUE(c->save());
    EXPECT_EQ(onDisk("slot1"), fixture("slot1.pockleData"));
}

TEST_F(ContainerTest, AuthenticateTellsIntactFromTamperedBoxes) {
    struct Case {
        const char* fixture;
        const char* box;
        // Three outcomes: true for a matching checksum, false for a mismatch, and no value when
        // the box does not exist.
        std::optional<bool> expected;
    } cases[] = {
        {"slot1.pockleData", "flags", true},           {"other-encoder.pockleData", "flags", true},
        {"other-encoder.pockleData", "default", true}, {"tampered.pockleData", "flags", false},
        {"slot1.pockleData", "missing", std::nullopt},
    };
    int n = 0;
    for (const auto& c : cases) {
        // Each case needs a name of its own, because the store hands back the container it already
        // holds for a known name.
        const std::string name = "case" + std::to_string(n++);
        place(name, fixture(c.fixture));
        auto container = slot(name);
        EXPECT_EQ(container->authenticate(c.box), c.expected) << c.fixture << " " << c.box;
    }
}

TEST_F(ContainerTest, SetRenewsTheChecksumAndTheModifiedTime) {
    // The tampered box fails authentication as loaded. The set below computes a new checksum over
    // all of its data, so the box then passes with the altered content included.
    place("slot1", fixture("tampered.pockleData"));
    auto c = slot("slot1");
    // Moving the clock on by 60 separates the two times: modified becomes 1700000060 while created
    // stays at 1700000000.
    pockle::setEpochSecondsForTesting([] { return kNow + 60; });
    c->set("b", "x", "flags");
    EXPECT_TRUE(c->authenticate("flags").value_or(false));
    // export_ returns the whole record as base64 JSON, which is how the tests get at a header.
    Json header = Json::parse(engine::base64Decode(*c->export_("flags")).value())["header"];
    EXPECT_EQ(header["modified"], kNow + 60);
    EXPECT_EQ(header["created"], kNow);
}

TEST_F(ContainerTest, UndecodableFileIsKeptAsideAndTheSlotStartsEmpty) {
    const std::string valid = fixture("slot1.pockleData");
    // The cases fail at different stages: base64 decoding, JSON parsing, or the shape of container
    // and box. The "too deep" text is balanced JSON with 5000 lists inside one another, so it also
    // guards against unbounded recursion in the parser.
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"not base64", "this is not base64 at all!"},
        {"truncated", valid.substr(0, valid.size() - 7)},
        {"base64 of text", engine::base64Encode("not json")},
        {"base64 of a list", engine::base64Encode("[1,2,3]")},
        {"box not a record", engine::base64Encode("{\"flags\":5}")},
        {"data not a record", engine::base64Encode("{\"flags\":{\"data\":[1],\"header\":{}}}")},
        {"bit flipped",
         [&] {
             auto json = engine::base64Decode(valid).value();
             // Turning '{' (0x7B) into '[' (0x5B) changes a single bit. The base64 stays valid,
             // but the JSON no longer parses.
             json[0] = '[';
             return engine::base64Encode(json);
         }()},
        {"too deep", engine::base64Encode("{\"flags\":{\"data\":{\"a\":" + std::string(5000, '[') +
                                          std::string(5000, ']') + "}}}")},
    };
    int n = 0;
    for (const auto& c : cases) {
        const std::string name = "slot" + std::to_string(++n);
        place(name, c.bytes);
        // Starts before the load and lives for one round, so the count of one line below belongs
        // to this case alone.
        PrintCapture capture;
        auto container = slot(name);
        // The container counts as loaded despite the bad file. Otherwise the save further down
        // would be refused, as it is for an unloaded container.
        ASSERT_TRUE(container->isLoaded()) << c.what;
        EXPECT_TRUE(container->list().empty()) << c.what;
        ASSERT_EQ(capture.lines().size(), 1u) << c.what;
        EXPECT_NE(capture.lines()[0].find("File error: "), std::string::npos) << c.what;

        // For the first case this is slot1.pockleData.corrupt-1700000000. The time is the same in
        // every round, so the differing slot names keep the copies apart.
        const files::Path aside = dirs.documents() / (name + ".pockleData.corrupt-" + std::to_string(kNow));
        EXPECT_EQ(files::readTextIfExists(aside).value_or("<missing>"), c.bytes) << c.what;

        // A save after the recovery writes the slot's normal file and must leave the copy as it
        // was, since that copy is the one place the original bytes survive.
        container->set("fresh", true, "flags");
        ASSERT_TRUE(container->save()) << c.what;
        EXPECT_EQ(files::readTextIfExists(aside).value_or("<missing>"), c.bytes) << c.what;
    }
}

TEST_F(ContainerTest, MalformedBoxesAreLeftOutAndTheWellFormedOnesLoad) {
    // The created time differs from the pinned clock, so a box that was rebuilt instead of loaded
    // would be noticed.
    const std::string flags =
        R"("flags":{"data":{"door":true},"header":{"name":"flags","created":1500000000}})";
    struct Case {
        const char* what;
        std::string json;
        // Text the printed report must contain. With four bad boxes the first three are named and
        // the rest counted, giving "and 1 more"; a line break in a name is shown as '?' to keep
        // the report on one line.
        const char* named;
    } cases[] = {
        {"box not a record", "{" + flags + R"(,"broken":5})", "\"broken\""},
        {"data a list", R"({"hints":{"data":[1],"header":{}},)" + flags + "}", "\"hints\""},
        {"header text", "{" + flags + R"(,"a":{"data":{},"header":"x"},"b":[],"c":1,"d":2})",
         "4 malformed boxes (\"a\", \"b\", \"c\" and 1 more)"},
        {"name with a line break", "{" + flags + R"(,"bad\nname":3})", "\"bad?name\""},
    };
    int n = 0;
    for (const auto& c : cases) {
        const std::string name = "slot" + std::to_string(++n);
        const std::string bytes = engine::base64Encode(c.json);
        place(name, bytes);
        PrintCapture capture;
        // Built directly rather than through the store, so a single explicit load is enough.
        Container container(name);
        ASSERT_TRUE(container.load().value_or(false)) << c.what;
        // One bad box does not condemn the file: the good box loads beside it, though the file is
        // still copied aside because the next save drops what was left out.
        EXPECT_EQ(container.list(), std::vector<std::string>{"flags"}) << c.what;
        EXPECT_EQ(container.get("door", "flags"), Json(true)) << c.what;
        ASSERT_EQ(capture.lines().size(), 1u) << c.what;
        EXPECT_NE(capture.lines()[0].find("File error: "), std::string::npos) << c.what;
        EXPECT_NE(capture.lines()[0].find(c.named), std::string::npos) << capture.lines()[0];
        EXPECT_EQ(capture.lines()[0].find('\n'), std::string::npos) << c.what;

        // The file stays as it was until the next save; its copy stays after that.
        const files::Path aside = dirs.documents() / (name + ".pockleData.corrupt-" + std::to_string(kNow));
        EXPECT_EQ(onDisk(name), bytes) << c.what;
        EXPECT_EQ(files::readTextIfExists(aside).value_or("<missing>"), bytes) << c.what;
        ASSERT_TRUE(container.save()) << c.what;
        Json saved = Json::parse(engine::base64Decode(onDisk(name)).value());
        // Saving writes the boxes in memory, so the malformed ones are now gone from the main file
        // and remain in the copy.
        EXPECT_EQ(saved.size(), 1u) << c.what;
        // The created time from the file survives load and save; it is not replaced by the current
        // clock.
        EXPECT_EQ(saved["flags"]["header"]["created"], 1500000000) << c.what;
        EXPECT_EQ(files::readTextIfExists(aside).value_or("<missing>"), bytes) << c.what;
    }
}

// Encoders that cannot tell an empty record from an empty list write "[]" for both.
TEST_F(ContainerTest, EmptyListsFromOtherEncodersReadAsEmptyRecords) {
    const std::string header = R"({"name":"flags","version":0.1,"created":1500000000})";
    struct Case {
        const char* what;
        std::string json;
        // Must be listed in sorted order, because the names from the container are sorted before
        // the comparison.
        std::vector<std::string> boxes;
    } cases[] = {
        {"empty container", "[]", {}},
        {"empty default box beside the flags",
         R"({"default":{"data":[],"header":[]},"flags":{"data":{"door":true},"header":)" + header + "}}",
         {"default", "flags"}},
        {"emptied flags box", R"({"flags":{"data":[],"header":)" + header + "}}", {"flags"}},
    };
    int n = 0;
    for (const auto& c : cases) {
        const std::string name = "slot" + std::to_string(++n);
        place(name, engine::base64Encode(c.json));
        PrintCapture capture;
        auto container = slot(name);
        ASSERT_TRUE(container->isLoaded()) << c.what;
        EXPECT_TRUE(capture.lines().empty()) << c.what;
        // Each round adds exactly one file, so round n sees n of them. A copy kept aside would
        // make it n + 1.
        EXPECT_EQ(documents().size(), static_cast<std::size_t>(n)) << c.what << ": nothing kept aside";
        auto boxes = container->list();
        std::sort(boxes.begin(), boxes.end());
        EXPECT_EQ(boxes, c.boxes) << c.what;
        for (const auto& box : c.boxes) {
            ASSERT_NE(container->getAll(box), nullptr);
            // The empty list has to become a record on load; left as a list, it could not take the
            // named key set below.
            EXPECT_TRUE(container->getAll(box)->is_object()) << c.what;
        }
        container->set("key", 1, "flags");
        EXPECT_EQ(container->get("key", "flags"), 1) << c.what;
    }
    // This is the second case, as numbering starts at slot1. Its filled "flags" box must be
    // unharmed by the empty lists in the "default" box beside it.
    EXPECT_EQ(slot("slot2")->get("door", "flags"), true);

    auto target = slot("target");
    // Import takes a single box record rather than a whole container, and has to make the same
    // allowance for an empty list.
    EXPECT_TRUE(target->import_(engine::base64Encode(R"({"data":[],"header":)" + header + "}"), "flags"));
    EXPECT_TRUE(target->getAll("flags")->is_object());
}

TEST_F(ContainerTest, EmptyFileIsANewContainerNotACorruptOne) {
    place("slot1", "");
    PrintCapture capture;
    auto c = slot("slot1");
    EXPECT_TRUE(c->isLoaded());
    EXPECT_TRUE(capture.lines().empty());
    // The exact listing also proves that no corrupt copy was made.
    EXPECT_EQ(documents(), std::vector<std::string>{"slot1.pockleData"});
}

TEST_F(ContainerTest, MissingFileIsCreatedEmptyOnLoad) {
    Pockle.Data.init({{"logging", false}});
    // Initiating the store itself uses the name "pockle". The result is an empty file, not
    // "<missing>", while the default box checked next exists in memory without having been saved.
    EXPECT_EQ(onDisk("pockle"), "");
    EXPECT_TRUE(Pockle.Data.exists("default"));
    EXPECT_TRUE(Pockle.Data.isInitiated());
}

TEST_F(ContainerTest, InterruptedSaveKeepsTheOldFileAndReportsFailure) {
    auto c = slot("slot1");
    // Logging is needed for the failure message checked below, and it accounts for pockle.log in
    // the directory listing.
    c->enableLog();
    c->set("a", 1, "flags");
    ASSERT_TRUE(c->save());
    const std::string good = onDisk("slot1");

    std::vector<std::string> phases;
    // Added after the good save, so the recorded phases come from the failing one alone.
    c->addEventListener("save", [&](const Json& e) { phases.push_back(e["phase"]); });
    c->set("a", 2, "flags");
    PrintCapture capture;
    // Returning false from the hook makes the write fail.
    files::setWriteFaultForTesting([](const files::Path&) { return false; });
    EXPECT_FALSE(c->save());
    files::setWriteFaultForTesting(nullptr);

    EXPECT_EQ(onDisk("slot1"), good);
    // A failed save announces its start but never "ended", so a listener may treat "ended" as
    // proof that the data was written.
    EXPECT_EQ(phases, std::vector<std::string>{"started"});
    EXPECT_FALSE(capture.contains("Data saved."));
    EXPECT_TRUE(capture.contains("PockleData: save() - Data could not be saved - "));
    // No half-written or temporary file may remain beside the log and the old save.
    EXPECT_EQ(documents(), (std::vector<std::string>{"pockle.log", "slot1.pockleData"}));

    // What the next start reads is the last good save.
    Container fresh("slot1");
    fresh.load();
    EXPECT_EQ(fresh.get("a", "flags"), Json(1));
}

TEST_F(ContainerTest, SaveWhileNotLoadedLeavesTheFileAlone) {
    place("slot1", fixture("slot1.pockleData"));
    // Asked for once instead of through slot(), so the container is still unloaded. Saving it
    // would replace real data with an empty container.
    auto c = Pockle.Data.loadContainer("slot1");
    c->enableLog();
    PrintCapture capture;
    EXPECT_FALSE(c->save());
    EXPECT_EQ(onDisk("slot1"), fixture("slot1.pockleData"));
    EXPECT_TRUE(capture.contains("PockleData: save() - Data could not be saved"));
}

TEST_F(ContainerTest, ReadsCreateMissingBoxesInMemoryOnly) {
    place("slot1", fixture("slot1.pockleData"));
    auto c = slot("slot1");
    // A read of an unknown box creates that box as a side effect, yet the file must not change
    // until a save.
    EXPECT_TRUE(c->get("x", "newBox").is_null());
    EXPECT_TRUE(c->exists("newBox"));
    EXPECT_EQ(onDisk("slot1"), fixture("slot1.pockleData"));
    Json record = Json::parse(engine::base64Decode(*c->export_("newBox")).value());
    EXPECT_EQ(record["data"], Json::object());
    EXPECT_EQ(record["header"]["created"], kNow);
    // The checksum covers the data as JSON text, here just {}, so a new box carries a valid one
    // from the start.
    EXPECT_EQ(record["header"]["checksum"], "99914b932bd37a50b983c5e7c90ae93b");
    // Creation does not count as a change: the modified time first appears with a set.
    EXPECT_FALSE(record["header"].contains("modified"));
}

TEST_F(ContainerTest, ComparisonsAndArithmetic) {
    auto c = slot("slot1");
    // Without a box name the value goes to the default box.
    c->set("five", 5);
    c->set("text", "abc");
    EXPECT_TRUE(c->isHigher("five", 3));
    EXPECT_FALSE(c->isLower("five", 3));
    EXPECT_FALSE(c->isHigher("missing", 3));
    EXPECT_TRUE(c->is("five", 5));
    EXPECT_TRUE(c->isNumber("five"));
    EXPECT_TRUE(c->isString("text"));
    EXPECT_FALSE(c->isTable("text"));
    c->increment("five");
    // From 5, the increment adds the default step of 1 to give 6, and taking away 3 leaves 3.
    c->decrement("five", 3);
    EXPECT_EQ(c->get("five"), Json(3));
    // Arithmetic on a value that is not a number is ignored and leaves the text intact.
    c->increment("text");
    EXPECT_EQ(c->get("text"), Json("abc"));
    // Setting null removes the key.
    c->set("text", nullptr);
    EXPECT_FALSE(c->isSet("text"));
}

TEST_F(ContainerTest, EventsCarryTheirFieldsAndReachListenersInOrder) {
    auto c = slot("slot1");
    std::vector<Json> seen;
    std::vector<std::string> order;
    // The listener passed to init receives events of all names, whereas addEventListener below
    // subscribes to one.
    c->init({}, [&](const Json& e) {
        seen.push_back(e);
        order.push_back("init listener");
    });
    auto id = c->addEventListener("set", [&](const Json&) { order.push_back("set listener"); });
    c->set("k", 1, "flags");
    c->set("k", 2);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], Json({{"name", "set"}, {"key", "k"}, {"new", 1}, {"box", "flags"}}));
    // No "box" field, because the default box was meant, and no "old" field: the 1 set under the
    // same key before belongs to "flags", and boxes do not share keys.
    EXPECT_EQ(seen[1], Json({{"name", "set"}, {"key", "k"}, {"new", 2}}));
    // Listeners for the specific event run before the general one from init, even though that was
    // registered first.
    EXPECT_EQ(order,
              (std::vector<std::string>{"set listener", "init listener", "set listener", "init listener"}));

    c->removeEventListener("set", id);
    order.clear();
    seen.clear();
    c->set("k", 3);
    EXPECT_EQ(seen[0]["old"], Json(2));
    EXPECT_EQ(order, std::vector<std::string>{"init listener"});

    seen.clear();
    ASSERT_TRUE(c->save());
    // A successful save dispatches exactly two events, the start and the end.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1]["phase"], "ended");
    const std::string elapsed = seen[1]["elapsed"];
    // Elapsed time is text with three decimals: in "0.012" the point is at 1 and the size is 5,
    // which leaves 4 characters from the point on.
    EXPECT_EQ(elapsed.size() - elapsed.find('.'), 4u) << elapsed;

    seen.clear();
    // The key already has a value, so nothing is set and no event goes out.
    c->setIfNew("k", 9);
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(c->export_("missing"));
    EXPECT_TRUE(seen.empty());
    // An event without a name cannot be matched to listeners and is dropped.
    c->dispatchEvent({{"phase", "no name"}});
    EXPECT_TRUE(seen.empty());
}

TEST_F(ContainerTest, WipeKeepsTheHeaderAndAMissingBoxIsLeftAlone) {
    place("slot1", fixture("slot1.pockleData"));
    auto c = slot("slot1");
    c->wipe("flags");
    EXPECT_TRUE(c->getAll("flags")->empty());
    EXPECT_FALSE(c->authenticate("flags").value());  // old checksum kept until the next set
    Json header = Json::parse(engine::base64Decode(*c->export_("flags")).value())["header"];
    EXPECT_EQ(header["created"], kNow);

    PrintCapture capture;
    // Unlike get, wipe does not create a missing box; it prints one line naming it.
    c->wipe("nothing");
    EXPECT_FALSE(c->exists("nothing"));
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_NE(capture.lines()[0].find("nothing"), std::string::npos);
}

TEST_F(ContainerTest, ExportImportAndDuplicateCopyTheWholeRecord) {
    place("slot1", fixture("other-encoder.pockleData"));
    auto c = slot("slot1");
    // The exported text is accepted under another box name. The comparison below covers the header
    // too, so an import must not restamp times or checksum.
    ASSERT_TRUE(c->import_(*c->export_("flags"), "copy"));
    EXPECT_EQ(Json::parse(*engine::base64Decode(*c->export_("copy"))),
              Json::parse(*engine::base64Decode(*c->export_("flags"))));
    // The new box comes first and the source second; swapping them would copy in the wrong
    // direction.
    c->duplicate("second", "flags");
    EXPECT_EQ(c->get("name", "second"), Json("Ada"));

    for (std::string_view bad : {"", "!!!", "WzEsMl0=" /* [1,2] */, "NQ==" /* 5 */}) {
        EXPECT_FALSE(c->import_(bad, "flags")) << bad;
    }
    // A refused import leaves the target box as it was.
    EXPECT_EQ(c->get("count", "flags"), Json(3));
}

TEST_F(ContainerTest, PlaintextRoundTrip) {
    Container c("plain");
    // init also loads the container, so no separate load is needed before set and save.
    c.init({{"plaintext", true}});
    c.set("a", Json::array({1, "two"}), "flags");
    ASSERT_TRUE(c.save());
    // The file is parsed as it stands, without decoding, which is what the plaintext option
    // promises.
    Json onFile = Json::parse(onDisk("plain"));
    EXPECT_EQ(onFile["flags"]["data"]["a"], Json::array({1, "two"}));

    Container again("plain");
    again.init({{"plaintext", true}});
    EXPECT_EQ(again.get("a", "flags"), Json::array({1, "two"}));
}

TEST_F(ContainerTest, LogLinesGoToConsoleAndFileOnlyWhileLogging) {
    PrintCapture capture;
    Container c("slot1");
    c.init({{"logging", true}, {"key", "secret"}});
    // Switching logging off must itself leave no line in the log, as checked below.
    c.disableLog();
    c.set("a", 1);
    c.save();
    c.enableLog();
    c.save();
    const std::string log = files::readTextIfExists(dirs.documents() / "pockle.log").value_or("");
    EXPECT_NE(log.find("PockleData: init() - begin initiation - {\"logging\":true,\"key\":\"************\"}"),
              std::string::npos);
    EXPECT_NE(log.find("PockleData: init() - openssl plugin required for encryption."), std::string::npos);
    // The key may reach the log only in its masked form, here twelve stars.
    EXPECT_EQ(log.find("secret"), std::string::npos);
    EXPECT_EQ(log.find("Logging disabled."), std::string::npos);
    EXPECT_NE(log.find("PockleData: enableLog() - Logging enabled."), std::string::npos);
    // One "Data saved." only: the first save ran with logging off.
    EXPECT_EQ(log.find("Data saved."), log.rfind("Data saved."));
    EXPECT_TRUE(capture.contains("PockleData: save() - Data saved."));
    c.clearLog();
    EXPECT_FALSE(files::exists(dirs.documents() / "pockle.log"));
}

TEST_F(ContainerTest, KeyWithDisabledEncryptionSignsWithHmac) {
    Container c("keyed");
    c.init({{"key", "secret"}, {"disableEncryption", true}});
    c.set("a", 1);
    // The data here is {"a":1} in the default box. The expected value is fixed, so a change in how
    // the data is written out or how the key enters the hash would be caught, and would also make
    // existing keyed files fail authentication.
    EXPECT_EQ(c.hash().value(), "274c68536c61ca432deef2e058a74260");
    EXPECT_TRUE(c.authenticate().value());
    // Options read back from outside show the mask, not the key.
    EXPECT_EQ(c.options()["key"], "************");
}

TEST_F(ContainerTest, ChunkedSaveSpreadsOverFramesAndWritesTheSameFile) {
    Container reference("reference");
    reference.init();
    Container chunked("chunked");
    chunked.init({{"chunkSize", 4}});
    // Both containers get the same values in the same order, and the pinned clock gives them the
    // same header times. Without that the two files could not be compared byte for byte.
    for (auto* c : {&reference, &chunked}) {
        c->set("long", std::string(100, 'x'), "flags");
        c->set("n", 7, "flags");
    }
    ASSERT_TRUE(reference.save());
    // True here means the save has started, not that the data is on disk.
    ASSERT_TRUE(chunked.save());
    EXPECT_TRUE(chunked.isSaving());
    EXPECT_FALSE(chunked.save());      // ignored while one runs
    EXPECT_EQ(onDisk("chunked"), "");  // the old file stays whole until the last piece
    // The limit of 200 steps turns a save that never finishes into a failed check instead of an
    // endless loop.
    for (int i = 0; i < 200 && chunked.isSaving(); ++i) engine::runtime().step();
    EXPECT_FALSE(chunked.isSaving());
    EXPECT_EQ(onDisk("chunked"), onDisk("reference"));
}

TEST_F(ContainerTest, PiecesEncodedSeparatelyStillLoad) {
    const std::string json = *engine::base64Decode(fixture("slot1.pockleData"));
    std::string pieces;
    // Five bytes encode to eight characters ending in one '=', so padding turns up in the middle
    // of the file. A decoder that stops at the first padding would lose everything after the first
    // piece.
    for (std::size_t at = 0; at < json.size(); at += 5) pieces += engine::base64Encode(json.substr(at, 5));
    place("slot1", pieces);
    EXPECT_EQ(slot("slot1")->get("a", "flags"), Json(1));
}

TEST_F(ContainerTest, SuspendAndExitSaveOnlyWhenAsked) {
    auto c = slot("slot1");
    c->set("a", 1);
    engine::runtime().events().dispatchEvent({{"name", "system"}, {"type", "applicationSuspend"}});
    // Still the empty file made by the load: a suspend saves nothing until it is asked for.
    EXPECT_EQ(onDisk("slot1"), "");
    c->enableSaveOnSuspend();
    engine::runtime().events().dispatchEvent({{"name", "system"}, {"type", "applicationSuspend"}});
    EXPECT_NE(onDisk("slot1"), "");
    // Changed after the suspend save, so reading 2 back shows that the exit event wrote the file
    // again.
    c->set("a", 2);
    c->enableSaveOnExit();
    engine::runtime().events().dispatchEvent({{"name", "system"}, {"type", "applicationExit"}});
    // A separate container reads the file itself; asking the store would return the object already
    // in memory.
    Container fresh("slot1");
    fresh.load();
    EXPECT_EQ(fresh.get("a"), Json(2));
}

// Frames stop with a suspend and end with an exit, so a save spread over frames must not be what
// the system event relies on: it lands within the event, with every value set so far.
TEST_F(ContainerTest, SuspendAndExitWriteAtOnceEvenWhileAChunkedSaveRuns) {
    for (const char* type : {"applicationSuspend", "applicationExit"}) {
        const std::string name = std::string("chunked-") + type;
        Container c(name);
        c.init({{"chunkSize", 3}, {"saveOnSuspend", true}, {"saveOnExit", true}});
        c.set("early", 1, "flags");
        // No save is running yet. Despite the chunkSize option the event must write in one go,
        // without a frame step.
        engine::runtime().events().dispatchEvent({{"name", "system"}, {"type", type}});
        EXPECT_FALSE(c.isSaving()) << type;
        {
            Container fresh(name);
            fresh.load();
            EXPECT_EQ(fresh.get("early", "flags"), 1) << type;
        }
        // Long enough that the chunked save is still under way when the event arrives.
        c.set("long", std::string(300, 'x'), "flags");
        ASSERT_TRUE(c.save());
        ASSERT_TRUE(c.isSaving());
        // Set after the save began. Finishing the running save would not be enough if its content
        // was fixed at the start; the event has to write the current values.
        c.set("late", 2, "flags");
        engine::runtime().events().dispatchEvent({{"name", "system"}, {"type", type}});
        EXPECT_FALSE(c.isSaving()) << type;
        Container fresh(name);
        fresh.load();
        EXPECT_EQ(fresh.get("late", "flags"), 2) << type;
        EXPECT_EQ(fresh.get("long", "flags"), std::string(300, 'x')) << type;
        // The dropped save does not come back later over the newer file.
        const std::string written = onDisk(name);
        // Enough frames for an abandoned save to show itself, if its remaining pieces were still
        // queued.
        for (int i = 0; i < 300; ++i) engine::runtime().step();
        EXPECT_EQ(onDisk(name), written) << type;
    }
}

TEST_F(ContainerTest, DestroyedContainerCannotOverwriteItsFile) {
    place("slot1", fixture("slot1.pockleData"));
    auto c = slot("slot1");
    // The test still holds the object after destroy, so a late save through such a pointer is
    // possible and has to be refused.
    c->destroy();
    EXPECT_FALSE(c->save());
    EXPECT_EQ(onDisk("slot1"), fixture("slot1.pockleData"));
}

TEST_F(ContainerTest, DeleteEmptiesAndRemovesTheFile) {
    place("slot1", fixture("slot1.pockleData"));
    auto c = slot("slot1");
    EXPECT_TRUE(c->delete_());
    EXPECT_TRUE(c->list().empty());
    EXPECT_EQ(onDisk("slot1"), "<missing>");
}

TEST_F(ContainerTest, NamesThatLeaveTheDocumentsAreRefused) {
    PrintCapture capture;
    auto c = slot("../escape");
    // The caller still gets a container, so code that uses the result need not expect null, but it
    // never becomes loaded.
    EXPECT_FALSE(c->isLoaded());
    EXPECT_FALSE(files::exists(dirs.root() / "escape.pockleData"));
}

namespace {

// Boxes whose key order is not sorted, with overwrites, removals, a re-added key, nested records
// and a wipe that keeps the checksum of the data before it.
void fillOrdered(Container& c) {
    // 37 and 60 share no factor, so the 60 rounds give 60 different keys in a scattered order: k0,
    // k37, k14, k51 and so on. Round 47 gives 1739 % 60 = 59, hence the 47 expected for k59 later.
    for (int i = 0; i < 60; ++i) c.set("k" + std::to_string((i * 37) % 60), i, "flags");
    c.set("k5", "again", "flags");
    // Null removes k17 and the next line adds it anew, a different case from k5 above, which is
    // overwritten while present.
    c.set("k17", nullptr, "flags");
    c.set("k17", true, "flags");
    Json nested = Json::object();
    for (int i = 30; i > 0; --i) nested["n" + std::to_string(i)] = Json::array({i, std::to_string(i)});
    nested.erase("n12");
    nested["n12"] = Json{{"zeta", 1}, {"alpha", 2}};
    c.set("record", nested, "flags");
    // UTF-8 written as byte escapes, so the saved bytes do not depend on the encoding of the
    // source.
    c.set("\xc3\xa4-umlaut", "\xe2\x82\xac", "flags");
    c.set("x", 1, "other");
    c.set("y", 2, "other");
    c.wipe("other");
    c.set("z", 3, "third");
}

}  // namespace

TEST_F(ContainerTest, OrderedBoxesSaveExactlyTheCommittedBytes) {
    Container c("ordered");
    // There is no file of this name yet; loading creates it and succeeds.
    ASSERT_TRUE(c.load().value_or(false));
    fillOrdered(c);
    ASSERT_TRUE(c.save());
    // Any change to the key order, number format, escaping or checksum breaks this comparison, and
    // with it agreement with files already saved.
    EXPECT_EQ(onDisk("ordered"), fixture("ordered.pockleData"));

    // Read back and written again, nothing moves.
    Container again("ordered");
    ASSERT_TRUE(again.load().value_or(false));
    EXPECT_EQ(again.get("k17", "flags"), Json(true));
    EXPECT_EQ(again.get("k59", "flags"), Json(47));
    ASSERT_TRUE(again.save());
    EXPECT_EQ(onDisk("ordered"), fixture("ordered.pockleData"));
}

TEST_F(ContainerTest, ChecksumsReadAfterSetsAreThoseOfTheDataAsSet) {
    Container c("sums");
    ASSERT_TRUE(c.load().value_or(false));
    for (int i = 0; i < 50; ++i) c.set("game-playTime", i, "flags");
    c.set("door", true, "flags");
    // The checksum is the MD5 of the compact JSON with keys in the order they were first set, so
    // "game-playTime" stands before "door". Of the 50 sets just the last value, 49, counts.
    const std::string expected = engine::md5Hex(R"({"game-playTime":49,"door":true})");
    EXPECT_EQ(c.hash("flags"), expected);
    EXPECT_EQ(c.authenticate("flags"), true);
    {
        PrintCapture capture;
        c.print("flags");
        ASSERT_EQ(capture.lines().size(), 1u);
        EXPECT_NE(capture.lines()[0].find(expected), std::string::npos) << capture.lines()[0];
    }
    Json exported = Json::parse(engine::base64Decode(*c.export_("flags")).value());
    EXPECT_EQ(exported["header"]["checksum"], expected);

    // Changed behind the store's back after the set: the header keeps the checksum of the set.
    c.set("door", false, "flags");
    (*c.getAll("flags"))["sneaked"] = 1;
    ASSERT_TRUE(c.save());
    Json saved = Json::parse(engine::base64Decode(onDisk("sums")).value());
    // The save writes the checksum stored by the last set. Computing it afresh here would cover
    // the sneaked key and hide the change.
    EXPECT_EQ(saved["flags"]["header"]["checksum"], engine::md5Hex(R"({"game-playTime":49,"door":false})"));
    // authenticate hashes the current data, which now includes the extra key, and so no longer
    // matches the header.
    EXPECT_EQ(c.authenticate("flags"), false);
}
