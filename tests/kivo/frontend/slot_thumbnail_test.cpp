/*
 * Checks which file names count as a save slot's thumbnail, and so which files a save may have
 * deleted. The parameterised suite writes one file per name into a temporary documents directory,
 * asks for its removal on behalf of slot 1, and compares both the returned flag and the disk with
 * the case. The single tests cover a path that leaves the directory, a value that is not a string,
 * a file that does not exist, and the names that fileName builds.
 */
#include "kivo/frontend/slot_thumbnail.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>

#include "tests/support/temp_dirs.h"

namespace {

namespace fs = std::filesystem;

struct NameCase {
    const char* name;
    bool deleted;
};

void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.name;
}

class ThumbnailNames : public ::testing::TestWithParam<NameCase> {
  protected:
    testing_support::TempDirs dirs;
};

// The flag arrives with imported saves: only slot 1's own thumbnail may go.
TEST_P(ThumbnailNames, OnlyTheSlotsOwnThumbnailIsDeleted) {
    const fs::path file = dirs.documents() / GetParam().name;
    // The case "photos/slot1-1.jpg" needs its own directory; without it the file would not be
    // written and the check that it survives would fail.
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "x";
    EXPECT_EQ(slot_thumbnail::remove(Json(GetParam().name), 1), GetParam().deleted);
    EXPECT_EQ(fs::exists(file), !GetParam().deleted);
}

INSTANTIATE_TEST_SUITE_P(
    Names, ThumbnailNames,
    ::testing::Values(NameCase{"slot1-1700000000.jpg", true}, NameCase{"slot1-1700000000.png", true},
                      NameCase{"slot2-1700000000.jpg", false}, NameCase{"slot12-1700000000.jpg", false},
                      NameCase{"slot1-.jpg", false}, NameCase{"slot1-17x.jpg", false},
                      NameCase{"slot1.pockleData", false}, NameCase{"slot1-1700000000.jpg.bak", false},
                      NameCase{"settings.ini", false}, NameCase{"photos/slot1-1.jpg", false}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so
        // "slot1-17x.jpg" becomes "slot1_17x_jpg". The results must also differ from one another.
        std::string n;
        for (char c : std::string(info.param.name))
            n += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return n;
    });

TEST(ThumbnailName, ClimbingOutOfTheDocumentsIsNoThumbnail) {
    testing_support::TempDirs dirs;
    const fs::path outside = dirs.root() / "x.jpg";
    std::ofstream(outside) << "x";
    EXPECT_FALSE(slot_thumbnail::remove(Json("../x.jpg"), 1));
    EXPECT_FALSE(slot_thumbnail::isThumbnailName("../slot1-1.jpg", 1));
    EXPECT_TRUE(fs::exists(outside));
    EXPECT_FALSE(slot_thumbnail::remove(Json(42), 1));
    EXPECT_FALSE(slot_thumbnail::remove(Json("slot1-1.jpg"), 1));  // missing: no error
}

TEST(ThumbnailName, NamesCarryTheSlotAndTheSeconds) {
    EXPECT_EQ(slot_thumbnail::fileName(3, 1700000000, false), "slot3-1700000000.jpg");
    EXPECT_EQ(slot_thumbnail::fileName(3, 1700000000, true), "slot3-1700000000.png");
    EXPECT_TRUE(slot_thumbnail::isThumbnailName(slot_thumbnail::fileName(3, 5, false), 3));
}

}  // namespace
