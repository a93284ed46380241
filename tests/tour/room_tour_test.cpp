// The room tour: every shipped stage at 1024 by 768, in its first state and in each state a
// script reveals (tests/fixtures/tour/states.json), compared with small references and laid out
// as one contact sheet per area in tour/ beside the test binary.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/display/display.h"
#include "engine/display/text.h"
#include "engine/render/image_io.h"
#include "engine/render/texture.h"
#include "engine/runtime/runtime.h"
#include "kivo/core/core.h"
#include "kivo/core/entry.h"
#include "kivo/core/flags.h"
#include "kivo/frontend/frontend.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/random/random_library.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/libs/utilities/utilities.h"
#include "kivo/presentation/cinematic.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/stage.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/inventory/inventory.h"
#include "kivo/tools/messages.h"
#include "tests/support/gl_context.h"
#include "tests/support/stepping.h"
#include "tests/support/temp_dirs.h"

namespace {

namespace fs = std::filesystem;
using engine::render::Texture;
using testing_support::stepFrames;

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
// References are this small: enough to see a prop come or go, cheap to keep.
constexpr int kReferenceWidth = 128;
constexpr int kReferenceHeight = 96;
// Per channel, on the downscaled picture: a few renderer rounding steps, never a prop.
constexpr int kTolerance = 10;
// Frames stepped after a build: fades in and opening transitions have settled.
constexpr int kSettleFrames = 30;
// Frames stepped at the end, longer than any plain timer a room starts.
constexpr int kTimersOut = 300;
// The contact sheet's pictures and their label strip.
constexpr int kThumbWidth = 320;
constexpr int kThumbHeight = 240;
constexpr int kLabelHeight = 34;
constexpr int kColumns = 6;
constexpr int kGap = 8;

const fs::path& sourceDir() {
    static const fs::path dir = SKELMIRA_SOURCE_DIR;
    return dir;
}
fs::path tourFixtures() {
    return fs::path(SKELMIRA_FIXTURES) / "tour";
}
fs::path binaryDir() {
    std::error_code ec;
    auto exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : exe.parent_path();
}

// The area a stage's contact sheet is named after: its first two name parts (city1-bridge),
// or the one part of a stage that has no more (flashback).
std::string areaOf(const std::string& stage) {
    const auto first = stage.find('-');
    if (first == std::string::npos) return stage;
    const auto second = stage.find('-', first + 1);
    return second == std::string::npos ? stage : stage.substr(0, second);
}

// Every stage.cfg under game/stages/ that a player can reach, by stage name; the menus'
// background is the front end's, not a room.
std::vector<std::string> shippedStages() {
    std::vector<std::string> names;
    const fs::path root = sourceDir() / "game" / "stages";
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().filename() != "stage.cfg") continue;
        const fs::path relative = fs::relative(entry.path().parent_path(), root);
        std::string name;
        for (const auto& part : relative) name += (name.empty() ? "" : "-") + part.string();
        if (name.rfind("frontend", 0) == 0) continue;
        names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

Json readJson(const fs::path& path) {
    std::ifstream in(path);
    if (!in) return nullptr;
    return Json::parse(in, nullptr, false);
}

Json tourStates() {
    return readJson(tourFixtures() / "states.json");
}

// One picture of the tour: a stage in one state.
struct Stop {
    std::string stage;
    std::string state = "first";
    Json flags = Json::object();  // stage name -> flag name -> value
    Json items = Json::array();   // picked up (silently) before the build
    Json window;                  // {"over": stage, "params": {...}} for a stage opened as a window
    int frames = kSettleFrames;
    std::string area() const { return areaOf(stage); }
    std::string file() const { return stage + "." + state + ".png"; }
    fs::path reference() const { return tourFixtures() / area() / file(); }
};

std::set<std::string> areaFilter() {
    std::set<std::string> areas;
    const char* env = std::getenv("SKELMIRA_TOUR_AREAS");
    if (!env) return areas;
    std::stringstream list(env);
    for (std::string area; std::getline(list, area, ',');)
        if (!area.empty()) areas.insert(area);
    return areas;
}

std::vector<Stop> tourStops(const Json& data) {
    const Json states = data.is_object() ? data.value("states", Json::object()) : Json::object();
    const Json windows = data.is_object() ? data.value("windows", Json::object()) : Json::object();
    const auto only = areaFilter();
    std::vector<Stop> stops;
    for (const auto& stage : shippedStages()) {
        if (!only.empty() && !only.count(areaOf(stage))) continue;
        Stop first;
        first.stage = stage;
        if (windows.contains(stage)) first.window = windows[stage];
        stops.push_back(first);
        if (!states.contains(stage) || !states[stage].is_array()) continue;
        for (const auto& state : states[stage]) {
            Stop stop = first;
            stop.state = state.value("name", "state");
            stop.flags = state.value("flags", Json::object());
            stop.items = state.value("items", Json::array());
            stop.frames = state.value("frames", kSettleFrames);
            stops.push_back(stop);
        }
    }
    return stops;
}

// A box-filtered copy, each side divided by a whole factor when it can be.
std::shared_ptr<Texture> downscale(const Texture& image, int width, int height) {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * height * 4);
    const auto& px = image.pixels();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int x0 = x * image.width() / width, x1 = std::max(x0 + 1, (x + 1) * image.width() / width);
            const int y0 = y * image.height() / height,
                      y1 = std::max(y0 + 1, (y + 1) * image.height() / height);
            unsigned sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx)
                    for (int k = 0; k < 4; ++k)
                        sum[k] += px[(static_cast<std::size_t>(sy) * image.width() + sx) * 4 + k];
            const unsigned n = static_cast<unsigned>((x1 - x0) * (y1 - y0));
            for (int k = 0; k < 4; ++k)
                out[(static_cast<std::size_t>(y) * width + x) * 4 + k] =
                    static_cast<std::uint8_t>((sum[k] + n / 2) / n);
        }
    return Texture::fromPixels(width, height, std::move(out));
}

// Pixels of two equal-sized pictures further apart than the tolerance in any channel.
struct Difference {
    int pixels = 0;
    int worst = 0;
    int x = 0, y = 0;
};
Difference compare(const Texture& a, const Texture& b) {
    Difference d;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const auto pa = testing_support::pixelAt(a, x, y), pb = testing_support::pixelAt(b, x, y);
            int most = 0;
            for (int k = 0; k < 4; ++k) most = std::max(most, std::abs(pa[k] - pb[k]));
            if (most > kTolerance) ++d.pixels;
            if (most > d.worst) {
                d.worst = most;
                d.x = x;
                d.y = y;
            }
        }
    return d;
}

bool updating() {
    const char* update = std::getenv("SKELMIRA_UPDATE_REFERENCES");
    return update && std::string(update) == "1";
}

class RoomTour : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(gl.ok());
        loadCore();
        ASSERT_NE(kivo, nullptr);
        kivo->frontend->close();
        _transitions = Pockle.Settings.get("stageTransitionsEnabled");
        Pockle.Settings.set("stageTransitionsEnabled", false, true);
    }
    void TearDown() override {
        kivo->theatre = std::make_unique<Theatre>();
        // Plain timers some rooms start (a flashback's steps) run out on no stage.
        stepFrames(kTimersOut);
        kivo->inventory->dropAllItems(true);
        kivo->audio->stopAll();
        kivo->flags->reset();
        kivo->messages->hide();
        Pockle.Settings.set("stageTransitionsEnabled", _transitions.is_null() ? Json(true) : _transitions,
                            true);
    }

    // Builds the stop's stage in a fresh theatre from its flags and items, lets it settle and
    // answers the picture of its stages.
    static std::shared_ptr<Texture> visit(const Stop& stop, const std::function<void()>& before = nullptr) {
        kivo->flags->reset();
        kivo->inventory->dropAllItems(true);
        // "global" holds flags that belong to no stage (the flashback to play).
        for (const auto& [stage, flags] : stop.flags.items())
            for (const auto& [name, value] : flags.items())
                kivo->flags->set(stage == "global" ? name : "game-stages-" + stage + "-" + name, value, {},
                                 true);
        for (const auto& item : stop.items) kivo->inventory->pickupItem(item.get<std::string>(), true);
        Pockle.Random.seed(1);
        pockle::UtilitiesLibrary::seed(1);
        kivo->theatre = std::make_unique<Theatre>(Json::object());
        // The last stop's pictures go with its theatre, as a stage change lets them go in play.
        engine::display::Display::current().releaseUnusedTextures();
        kivo->theatre->setStageFolder("game/stages/");
        if (stop.window.is_object()) {
            kivo->theatre->changeStage(stop.window.value("over", ""));
            stepFrames(2);
            kivo->theatre->openWindow(stop.stage, stop.window.value("params", Json::object()));
        } else if (!kivo->theatre->changeStage(stop.stage)) {
            ADD_FAILURE() << stop.stage << " does not build";
        }
        stepFrames(stop.frames);
        if (before) before();
        auto shot = stagesAlone();
        kivo->audio->stopAll();
        if (kivo->cinematic->isStarted()) kivo->cinematic->stop(true);
        return shot;
    }

    // The screen with only the theatre's stages drawn: no HUD, bar, caption, popup or build
    // stamp, whose changes are not a room's.
    static std::shared_ptr<Texture> stagesAlone() {
        auto& screen = engine::display::Display::current();
        std::set<const engine::display::DisplayObject*> rooms;
        for (const auto& stage : kivo->theatre->getStages()) {
            if (!stage || stage->isDestroyed() || !stage->getContainer()) continue;
            const engine::display::DisplayObject* top = stage->getContainer().get();
            while (top->parent() && top->parent() != screen.stage().get()) top = top->parent();
            rooms.insert(top);
        }
        std::vector<engine::display::DisplayObject*> hidden;
        for (const auto& child : screen.stage()->children())
            if (child->isVisible && !rooms.count(child.get())) {
                child->isVisible = false;
                hidden.push_back(child.get());
            }
        auto shot = screen.captureScreenTexture();
        for (auto* child : hidden) child->isVisible = true;
        return shot;
    }

    testing_support::GlContext gl{kWidth, kHeight};
    testing_support::TempDirs dirs;

  private:
    Json _transitions;
};

// A label's text drawn white on clear, at the window's resolution, cut to its lines' size.
std::shared_ptr<Texture> labelPicture(const std::string& text, double pixels) {
    auto& screen = engine::display::Display::current();
    const double scale = kHeight / screen.actualContentHeight();
    auto label = std::make_shared<engine::display::Text>(text, "", pixels / scale);
    screen.stage()->insert(label);
    label->anchorX = 0;
    label->anchorY = 0;
    label->x = screen.screenOriginX();
    label->y = screen.screenOriginY();
    auto picture = screen.captureObjectTexture(*label);
    label->removeSelf();
    return picture;
}

// The pixel (premultiplied) at x, y of a picture, or clear outside it.
void blend(std::vector<std::uint8_t>& sheet, int sheetWidth, int x, int y, const std::uint8_t* src) {
    std::uint8_t* dst = &sheet[(static_cast<std::size_t>(y) * sheetWidth + x) * 4];
    const int a = src[3];
    for (int k = 0; k < 4; ++k) dst[k] = static_cast<std::uint8_t>(src[k] + dst[k] * (255 - a) / 255);
}

// Names split after a dash into lines that fit the label strip.
std::vector<std::string> labelLines(const std::string& stage, const std::string& state) {
    constexpr std::size_t kChars = 46;
    std::vector<std::string> lines{""};
    std::stringstream parts(stage);
    for (std::string part; std::getline(parts, part, '-');) {
        const std::string piece = (lines.back().empty() ? "" : "-") + part;
        if (lines.back().size() + piece.size() > kChars && !lines.back().empty())
            lines.push_back(part);
        else
            lines.back() += piece;
    }
    lines.back() += "  [" + state + "]";
    return lines;
}

// shots: each stop's picture at the thumbnail size.
void writeContactSheet(const std::string& area,
                       const std::vector<std::pair<Stop, std::shared_ptr<Texture>>>& shots) {
    const int columns = std::min<int>(kColumns, static_cast<int>(shots.size()));
    const int rows = (static_cast<int>(shots.size()) + columns - 1) / columns;
    const int cellW = kThumbWidth + kGap, cellH = kThumbHeight + kLabelHeight + kGap;
    const int width = columns * cellW + kGap, height = rows * cellH + kGap;
    std::vector<std::uint8_t> sheet(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < sheet.size(); i += 4) {
        sheet[i] = 24;
        sheet[i + 1] = 26;
        sheet[i + 2] = 32;
        sheet[i + 3] = 255;
    }
    for (std::size_t n = 0; n < shots.size(); ++n) {
        const int left = kGap + static_cast<int>(n % columns) * cellW;
        const int top = kGap + static_cast<int>(n / columns) * cellH;
        const auto& thumb = shots[n].second;
        for (int y = 0; y < kThumbHeight; ++y)
            for (int x = 0; x < kThumbWidth; ++x)
                blend(sheet, width, left + x, top + y,
                      &thumb->pixels()[(static_cast<std::size_t>(y) * kThumbWidth + x) * 4]);
        int lineTop = top + kThumbHeight + 2;
        for (const auto& line : labelLines(shots[n].first.stage, shots[n].first.state)) {
            const auto text = labelPicture(line, 11);
            if (!text) continue;
            // The capture covers the window; the text sits at its top left corner.
            for (int y = 0; y < std::min(14, text->height()) && lineTop + y < height; ++y)
                for (int x = 0; x < std::min(kThumbWidth, text->width()); ++x)
                    blend(sheet, width, left + x, lineTop + y,
                          &text->pixels()[(static_cast<std::size_t>(y) * text->width() + x) * 4]);
            lineTop += 14;
        }
    }
    const fs::path out = binaryDir() / "tour" / (area + ".png");
    fs::create_directories(out.parent_path());
    engine::render::saveImageFile(*Texture::fromPixels(width, height, std::move(sheet)), out);
}

TEST(RoomTourData, EveryStateNamesAShippedStageFlagsAndItems) {
    const Json data = tourStates();
    ASSERT_TRUE(data.is_object()) << tourFixtures() / "states.json"
                                  << " is missing or not JSON";
    const auto stages = shippedStages();
    const std::set<std::string> shipped(stages.begin(), stages.end());
    const Json inventory = readJson(sourceDir() / "game" / "config" / "inventory.cfg");
    ASSERT_TRUE(inventory.is_object());
    const Json allStates = data.value("states", Json::object());
    for (const auto& [stage, states] : allStates.items()) {
        EXPECT_TRUE(shipped.count(stage)) << "states for " << stage << ", which is no shipped stage";
        ASSERT_TRUE(states.is_array()) << stage;
        std::set<std::string> names{"first"};
        for (const auto& state : states) {
            const std::string name = state.value("name", "");
            EXPECT_FALSE(name.empty()) << stage << " has a state without a name";
            EXPECT_TRUE(names.insert(name).second) << stage << " names the state " << name << " twice";
            EXPECT_EQ(name.find_first_of("/. "), std::string::npos)
                << stage << ": " << name << " is no file name";
            const Json flagsOf = state.value("flags", Json::object());
            const Json items = state.value("items", Json::array());
            for (const auto& [of, flags] : flagsOf.items()) {
                EXPECT_TRUE(shipped.count(of) || of == "global")
                    << stage << " " << name << " sets flags of " << of << ", which is no stage";
                EXPECT_TRUE(flags.is_object()) << stage << " " << name << " " << of;
            }
            for (const auto& item : items)
                EXPECT_TRUE(item.is_string() && inventory["items"].contains(item.get<std::string>()))
                    << stage << " " << name << " picks up " << item << ", which is no item";
            EXPECT_TRUE(flagsOf.size() + items.size() > 0) << stage << " " << name << " changes nothing";
        }
    }
    const Json windows = data.value("windows", Json::object());
    for (const auto& [stage, window] : windows.items()) {
        EXPECT_TRUE(shipped.count(stage)) << "window " << stage << " is no shipped stage";
        EXPECT_TRUE(shipped.count(window.value("over", ""))) << "window " << stage << " opens over no stage";
    }
}

TEST(RoomTourData, StagesAreGroupedByTheirAreas) {
    EXPECT_EQ(areaOf("city1-bridge-room-valves"), "city1-bridge");
    EXPECT_EQ(areaOf("city2-dockyard"), "city2-dockyard");
    EXPECT_EQ(areaOf("flashback"), "flashback");
    EXPECT_EQ(areaOf("world-island-house-bedroom"), "world-island");
    const auto stages = shippedStages();
    EXPECT_EQ(std::count(stages.begin(), stages.end(), "credits"), 1);
    EXPECT_EQ(std::count(stages.begin(), stages.end(), "frontend-background"), 0);
}

// A prop no bigger than a card going missing must show in the small pictures, and the same
// build twice must not.
TEST_F(RoomTour, TheSmallPicturesCatchASmallPropGoingMissingAndNothingElse) {
    Stop stop;
    stop.stage = "city1-bridge-room";
    stop.state = "cardShown";
    stop.flags = {{"city1-bridge-room-pizzaPuzzle", {{"pizzleUnlocked", true}}},
                  {"city1-bridge-room", {{"introTextSeen", true}}}};
    const auto once = visit(stop);
    const auto again = visit(stop);
    const auto without = visit(stop, [] {
        if (Prop* card = kivo->theatre->getCurrentStage()->getProp("bridgeCard")) card->hide();
    });
    ASSERT_TRUE(once && again && without);
    auto small = [](const auto& shot) { return downscale(*shot, kReferenceWidth, kReferenceHeight); };
    EXPECT_EQ(compare(*small(once), *small(again)).pixels, 0);
    EXPECT_GT(compare(*small(once), *small(without)).pixels, 0);
}

TEST_F(RoomTour, EveryStageInEveryStateLooksAsItsReference) {
    const Json data = tourStates();
    ASSERT_TRUE(data.is_object()) << tourFixtures() / "states.json"
                                  << " is missing or not JSON";
    const auto stops = tourStops(data);
    ASSERT_FALSE(stops.empty());
    const auto started = std::chrono::steady_clock::now();
    std::map<std::string, std::vector<std::pair<Stop, std::shared_ptr<Texture>>>> sheets;
    std::set<fs::path> visited;
    int missing = 0;
    for (const auto& stop : stops) {
        auto shot = visit(stop);
        if (!shot) {
            ADD_FAILURE() << stop.stage << " [" << stop.state << "]: no picture";
            continue;
        }
        // Only the sheet's small copy is kept: 470 full pictures take gigabytes.
        sheets[stop.area()].emplace_back(stop, downscale(*shot, kThumbWidth, kThumbHeight));
        const auto small = downscale(*shot, kReferenceWidth, kReferenceHeight);
        visited.insert(stop.reference());
        if (updating()) {
            fs::create_directories(stop.reference().parent_path());
            EXPECT_TRUE(engine::render::saveImageFile(*small, stop.reference())) << stop.reference();
            continue;
        }
        const auto expected = engine::render::loadImageFile(stop.reference());
        const fs::path actual = binaryDir() / "tour-actual" / stop.file();
        if (!expected) {
            ++missing;
            fs::create_directories(actual.parent_path());
            engine::render::saveImageFile(*shot, actual);
            ADD_FAILURE() << stop.stage << " [" << stop.state << "]: no reference " << stop.reference()
                          << "; make it with SKELMIRA_UPDATE_REFERENCES=1 build/skelmira_tests "
                             "--gtest_filter=RoomTour.EveryStage* and look at build/tour/"
                          << stop.area() << ".png first";
            continue;
        }
        const Difference d = compare(*small, *expected);
        if (d.pixels > 0) {
            fs::create_directories(actual.parent_path());
            engine::render::saveImageFile(*shot, actual);
            ADD_FAILURE() << stop.stage << " [" << stop.state << "]: " << d.pixels << " of "
                          << kReferenceWidth * kReferenceHeight << " pixels differ from " << stop.reference()
                          << " (worst " << d.worst << " at " << d.x << "," << d.y
                          << "); what it looks like now: " << actual;
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    for (const auto& [area, shots] : sheets) writeContactSheet(area, shots);
    std::cout << "Room tour: " << stops.size() << " pictures of " << sheets.size() << " areas in " << seconds
              << " s; contact sheets in " << binaryDir() / "tour"
              << "\n";

    // A reference left behind by a stage or state that is gone would never be checked again.
    if (!areaFilter().empty()) return;
    for (const auto& entry : fs::recursive_directory_iterator(tourFixtures()))
        if (entry.path().extension() == ".png" && !visited.count(entry.path())) {
            if (updating())
                fs::remove(entry.path());
            else
                ADD_FAILURE() << entry.path() << " belongs to no stage or state of the tour";
        }
}

}  // namespace
