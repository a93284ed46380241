// Every item of the game's inventory has an icon of its own on the item sheet: its own frame,
// drawn, and unlike every other item's.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/json.h"
#include "engine/render/image_io.h"
#include "engine/render/texture.h"

namespace {

namespace fs = std::filesystem;

Json inventoryConfig() {
    std::ifstream in(fs::path(SKELMIRA_SOURCE_DIR) / "game" / "config" / "inventory.cfg");
    return in ? Json::parse(in, nullptr, false) : Json();
}

// One frame's premultiplied pixels, cut from a grid sheet read left to right, top to bottom.
std::vector<int> framePixels(const engine::render::Texture& sheet, int width, int height, int frame) {
    const int columns = sheet.width() / width;
    const int left = (frame - 1) % columns * width, top = (frame - 1) / columns * height;
    std::vector<int> out;
    out.reserve(static_cast<std::size_t>(width) * height * 4);
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x)
            for (int k = 0; k < 4; ++k)
                out.push_back(sheet.pixels()[(static_cast<std::size_t>(y) * sheet.width() + x) * 4 + k]);
    return out;
}

// The mean difference per channel of two frames, as they show on a dark tile.
double difference(const std::vector<int>& a, const std::vector<int>& b) {
    double sum = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (i % 4 != 3) sum += std::abs(a[i] - b[i]);
    return sum / static_cast<double>(a.size() / 4 * 3);
}

class ItemIcons : public ::testing::Test {
  protected:
    void SetUp() override {
        config = inventoryConfig();
        ASSERT_TRUE(config.is_object()) << "inventory.cfg is missing or not JSON";
        items = config.value("items", Json::object());
        sheetRecord = config["imagesheets"].value("default", Json::object());
        ASSERT_FALSE(items.empty());
        sheet = engine::render::loadImageFile(fs::path(SKELMIRA_SOURCE_DIR) / sheetRecord.value("path", ""));
        ASSERT_NE(sheet, nullptr) << sheetRecord.dump();
        width = sheetRecord.value("width", 0);
        height = sheetRecord.value("height", 0);
        ASSERT_GT(width, 0);
        ASSERT_GT(height, 0);
    }
    Json config, items, sheetRecord;
    std::shared_ptr<engine::render::Texture> sheet;
    int width = 0, height = 0;
};

TEST_F(ItemIcons, EveryItemHasAFrameOfItsOwnOnTheSheet) {
    const int frames = sheetRecord.value("numFrames", 0);
    const int columns = sheet->width() / width, rows = sheet->height() / height;
    EXPECT_EQ(sheet->width() % width, 0);
    EXPECT_EQ(sheet->height() % height, 0);
    EXPECT_LE(frames, columns * rows) << "the sheet holds fewer frames than it claims";
    std::map<int, std::string> owner;
    for (const auto& [id, item] : items.items()) {
        ASSERT_TRUE(item.contains("frame") && item["frame"].is_number_integer()) << id << " has no frame";
        const int frame = item["frame"].get<int>();
        EXPECT_GE(frame, 1) << id;
        EXPECT_LE(frame, frames) << id << "'s frame is past the sheet's last";
        EXPECT_TRUE(item.value("imagesheet", "default") == "default") << id;
        const auto [at, fresh] = owner.emplace(frame, id);
        EXPECT_TRUE(fresh) << id << " and " << at->second << " share frame " << frame;
    }
}

TEST_F(ItemIcons, EveryIconIsDrawnAndLooksUnlikeEveryOther) {
    std::vector<std::pair<std::string, std::vector<int>>> icons;
    for (const auto& [id, item] : items.items()) {
        const int frame = item.value("frame", 0);
        if (frame < 1 || frame > (sheet->width() / width) * (sheet->height() / height)) continue;
        icons.emplace_back(id, framePixels(*sheet, width, height, frame));
        // Something covers at least a twentieth of the tile.
        int covered = 0;
        for (std::size_t i = 3; i < icons.back().second.size(); i += 4)
            covered += icons.back().second[i] > 128;
        EXPECT_GT(covered, width * height / 20) << id << "'s icon is (nearly) empty";
    }
    // A player tells two items apart at a glance; a copy with a small mark is not enough.
    for (std::size_t i = 0; i < icons.size(); ++i)
        for (std::size_t j = i + 1; j < icons.size(); ++j)
            EXPECT_GT(difference(icons[i].second, icons[j].second), 2.5)
                << icons[i].first << " and " << icons[j].first << " look alike";
}

}  // namespace
