// Stages drawn from an art source (art.py beside stage.cfg) ship every image their props show, at
// the props' size and as an "@2x" variant of twice that, so a resized prop or a source left
// unrendered is caught before a player sees a stretched or missing picture.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/json.h"

namespace fs = std::filesystem;

namespace {

// Walks game/stages for folders with an art.py, lists the images and sizes their stage.cfg asks
// for, and compares these with the dimensions in the PNG headers of each image and its "@2x"
// variant. Only files in the source tree are read; no stage is built and no picture is decoded.
// The first test names folders that must be among those found, so that one losing its art.py does
// not just drop out of the size check.
const fs::path kRoot = SKELMIRA_SOURCE_DIR;

// Width and height from a PNG's header; nothing for a file that is not a PNG.
std::optional<std::pair<int, int>> pngSize(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char head[24] = {};
    // A missing file or one shorter than 24 bytes fails here and counts as no PNG.
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return std::nullopt;
    if (head[1] != 'P' || head[2] != 'N' || head[3] != 'G') return std::nullopt;
    // PNG stores numbers with the highest byte first: the bytes 0, 0, 1, 44 give 256 + 44 = 300.
    // Each byte is widened to unsigned before the shift, so a high one cannot overflow a signed
    // int.
    auto be = [&](int at) {
        return static_cast<int>((std::uint32_t(head[at]) << 24) | (std::uint32_t(head[at + 1]) << 16) |
                                (std::uint32_t(head[at + 2]) << 8) | std::uint32_t(head[at + 3]));
    };
    // After the 8-byte signature and the first chunk's 4-byte length and 4-byte type, the width
    // starts at byte 16 and the height at byte 20.
    return std::make_pair(be(16), be(20));
}

struct Shown {
    fs::path file;
    double width, height;
};

std::vector<Shown> imagesOf(const fs::path& folder) {
    std::ifstream in(folder / "stage.cfg");
    // Parsing without exceptions turns a missing or malformed file into a value that is no object,
    // which gives an empty list below.
    Json cfg = Json::parse(in, nullptr, false);
    std::vector<Shown> out;
    if (!cfg.is_object() || !cfg.contains("props") || !cfg["props"].is_array()) return out;
    for (const auto& prop : cfg["props"]) {
        if (!prop.contains("visual") || !prop["visual"].is_object()) continue;
        const Json& visual = prop["visual"];
        const std::string type = visual.value("type", "");
        // A visual without a size of its own is taken as 60 by 60.
        const double w = visual.value("width", 60.0), h = visual.value("height", 60.0);
        if (type == "texture" && visual.contains("path")) {
            out.push_back({folder / visual["path"].get<std::string>(), w, h});
        } else if (type == "animation" && visual.contains("path")) {
            // The path gives only the folder and the extension; the frames are numbered from 1, so
            // "walk/1.png" with a count of 3 stands for 1.png, 2.png and 3.png in "walk".
            const fs::path first = folder / visual["path"].get<std::string>();
            for (int n = 1; n <= visual.value("count", 1); ++n)
                out.push_back({first.parent_path() / (std::to_string(n) + first.extension().string()), w, h});
        } else if (type == "states" && visual.contains("states") && visual["states"].is_object()) {
            // Paths of states start at the source root, unlike the two kinds above, which start at
            // the stage's folder.
            for (const auto& state : visual["states"])
                if (state.contains("path")) out.push_back({kRoot / state["path"].get<std::string>(), w, h});
        }
    }
    return out;
}

std::vector<fs::path> drawnStages() {
    std::vector<fs::path> found;
    for (const auto& entry : fs::recursive_directory_iterator(kRoot / "game/stages"))
        if (entry.path().filename() == "art.py") found.push_back(entry.path().parent_path());
    return found;
}

TEST(DrawnArt, TheBridgeRoomsTheCreditsAndTheirViewsAreDrawnFromSources) {
    const auto stages = drawnStages();
    auto drawn = [&](const std::string& folder) {
        for (const auto& s : stages)
            if (s == kRoot / "game/stages" / folder) return true;
        return false;
    };
    for (const char* folder : {"city1/bridge/room", "city1/bridge/room/openingCutscene", "city1/bridge/room2",
                               "city1/bridge/room2/dark", "city1/bridge/tunnel", "city1/bridge/tunnel/locker",
                               "city1/bridge/outside", "city1/bridge/outside/room/puzzle", "credits"})
        EXPECT_TRUE(drawn(folder)) << folder;
}

TEST(DrawnArt, EveryImageADrawnStageShowsIsThereAtItsSizeAndTwice) {
    int checked = 0;
    for (const auto& stage : drawnStages()) {
        for (const auto& shown : imagesOf(stage)) {
            const auto plain = pngSize(shown.file);
            // An assertion, because the size is dereferenced next; the first missing file ends the
            // test.
            ASSERT_TRUE(plain) << shown.file << " is missing or no PNG";
            // Sizes in the config may be fractions while pixels are whole, so one pixel of
            // difference is allowed, and two on the doubled image.
            EXPECT_NEAR(plain->first, shown.width, 1) << shown.file;
            EXPECT_NEAR(plain->second, shown.height, 1) << shown.file;
            const fs::path twice = shown.file.parent_path() /
                                   (shown.file.stem().string() + "@2x" + shown.file.extension().string());
            const auto big = pngSize(twice);
            ASSERT_TRUE(big) << twice << " is missing";
            EXPECT_NEAR(big->first, 2 * shown.width, 2) << twice;
            EXPECT_NEAR(big->second, 2 * shown.height, 2) << twice;
            ++checked;
        }
    }
    // Keeps the test from passing when the walk finds few images or none.
    EXPECT_GT(checked, 200);
}

}  // namespace
