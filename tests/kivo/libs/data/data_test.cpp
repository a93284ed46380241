/*
 * Checks the container registry behind Pockle.Data: moving a container out and in as text,
 * refusing damaged text, copying the primary container and forwarding to it. Each test creates its
 * TempDirs before it touches the registry, so saved containers land in a temporary documents
 * folder. The registry itself is shared, which is why the fixture resets it on both sides of a
 * test. Results are checked in memory and, where saving matters, on disk.
 */
#include "kivo/libs/data/data.h"

#include <gtest/gtest.h>

#include "engine/files/files.h"
#include "engine/formats/base64.h"
#include "kivo/libs/pockle.h"
#include "tests/support/temp_dirs.h"

namespace files = engine::files;
using testing_support::PrintCapture;
using testing_support::TempDirs;

namespace {

// Every test starts from a registry with only the primary container, and leaves one so.
class DataRegistry : public ::testing::Test {
  protected:
    void SetUp() override { Pockle.Data.resetForTesting(); }
    void TearDown() override { Pockle.Data.resetForTesting(); }
};

}  // namespace

TEST_F(DataRegistry, ExportedContainerImportsUnderAnotherNameAndIsSaved) {
    TempDirs dirs;
    Pockle.Data.loadContainer("slot1");
    auto source = Pockle.Data.loadContainer("slot1");
    source->set("door", true, "flags");
    source->set("count", 2, "flags");
    const auto text = Pockle.Data.exportContainer("slot1");
    ASSERT_TRUE(text);

    auto copy = Pockle.Data.importContainer(*text, "slot2");
    ASSERT_TRUE(copy);
    EXPECT_EQ(Pockle.Data.getContainer("slot2"), copy);
    EXPECT_EQ(*copy->getAll("flags"), *source->getAll("flags"));
    EXPECT_EQ(copy->export_("flags"), source->export_("flags"));

    // Built directly and not through the registry, this container can only learn its values from
    // the file, so finding count = 2 proves that the import also saved slot2.
    pockle::Container reread("slot2");
    reread.load();
    EXPECT_EQ(reread.get("count", "flags"), Json(2));
}

TEST_F(DataRegistry, DamagedImportTextChangesNothing) {
    TempDirs dirs;
    Pockle.Data.loadContainer("slot1");
    auto slot = Pockle.Data.loadContainer("slot1");
    slot->set("keep", 1, "flags");
    slot->save();
    const std::string before = files::readText(dirs.documents() / "slot1.pockleData").value();

    // The outer text is well formed and flags holds a real export, but other does not, so one bad
    // box has to sink the whole import.
    const std::string oneGoodOneBad =
        engine::base64Encode("{\"flags\":\"" + *slot->export_("flags") + "\",\"other\":\"@@@\"}");
    PrintCapture capture;
    for (const std::string& bad : {std::string("garbage"), engine::base64Encode("[1]"), oneGoodOneBad}) {
        EXPECT_EQ(Pockle.Data.importContainer(bad, "slot1"), nullptr);
    }
    EXPECT_EQ(capture.lines().size(), 3u);
    EXPECT_EQ(slot->get("keep", "flags"), Json(1));
    EXPECT_FALSE(slot->exists("other"));
    EXPECT_EQ(files::readText(dirs.documents() / "slot1.pockleData").value(), before);
}

TEST_F(DataRegistry, DuplicateContainerCopiesEveryBox) {
    TempDirs dirs;
    Pockle.Data.init({{"logging", false}});
    Pockle.Data.set("a", 1);
    Pockle.Data.set("b", 2, "other");
    auto copy = Pockle.Data.duplicateContainer("backup");
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->get("a"), Json(1));
    EXPECT_EQ(copy->get("b", "other"), Json(2));
    EXPECT_EQ(Pockle.Data.duplicateContainer(""), nullptr);
}

TEST_F(DataRegistry, ForwardsToThePrimaryContainer) {
    TempDirs dirs;
    Pockle.Data.init();
    // Addresses are compared, so the name must lead to the same object and not to an equal copy.
    EXPECT_EQ(&Pockle.Data.primary(), Pockle.Data.getContainer("pockle").get());
    Pockle.Data.set("x", 3);
    EXPECT_TRUE(Pockle.Data.isHigher("x", 2));
    EXPECT_EQ(Pockle.Data.primary().get("x"), Json(3));
    EXPECT_DOUBLE_EQ(Pockle.Data.getVersion(), 0.1);
}
