// Every voice line the rooms play can be read: each has its subtitle, the subtitle shows as a
// caption when the voice plays, also over the cinematic bars, and the player's short cries leave
// the remark their room shows with them on screen.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/display/group.h"
#include "engine/display/text.h"
#include "kivo/presentation/cinematic.h"
#include "kivo/services/language.h"
#include "tests/game/stages/city1/apartment/street/street_room.h"

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = SKELMIRA_SOURCE_DIR;

// The player's cries: short enough that the room's own remark, shown with each, is their caption;
// a subtitle of theirs would replace that remark.
const std::string kCries = "will-will_ow";

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

Json readJson(const fs::path& path) {
    return Json::parse(readText(path), nullptr, false);
}

const Json& subtitleLines() {
    static const Json lines = readJson(kRoot / "game/config/subtitles.cfg").value("lines", Json::object());
    return lines;
}

// The voice sounds as the audio registers them: the listed files below game/audio/voice, named by
// their path below the type folder, and the audio configuration's own voice entries.
std::set<std::string> registeredVoices() {
    std::set<std::string> voices;
    const Json listing = readJson(kRoot / "fileListing.pockleAudio");
    for (std::size_t i = 0; listing.is_array() && i < listing.size(); ++i) {
        const Json& record = listing[i];
        std::string path = record.value("path", "");
        const std::string folder = "game/audio/voice/";
        if (path.rfind(folder, 0) != 0) continue;
        path = path.substr(folder.size());
        path = path.substr(0, path.find('.'));
        for (char& c : path)
            if (c == '/') c = '-';
        voices.insert(path);
    }
    const Json audio = readJson(kRoot / "game/config/audio.cfg");
    Json configured = Json::object();
    if (audio.is_object() && audio.contains("voice") && audio["voice"].is_object())
        configured = audio["voice"];
    for (auto it = configured.begin(); it != configured.end(); ++it) voices.insert(it.key());
    return voices;
}

// The voices that a room script or a configuration names: a string literal of a C++ file, or a
// string of a JSON file, under game/ that is a voice's name, or the stem a script completes with
// a number or a place ("will-will_ow" + 3, "will-locations-will_" + "house").
std::set<std::string> namedVoices(const std::set<std::string>& voices) {
    std::set<std::string> strings;
    const std::regex literal(R"re("((?:[^"\\\n]|\\.)*)")re");
    for (const auto& entry : fs::recursive_directory_iterator(kRoot / "game")) {
        const auto ext = entry.path().extension();
        if (ext != ".cpp" && ext != ".h" && ext != ".cfg") continue;
        const std::string text = readText(entry.path());
        for (auto it = std::sregex_iterator(text.begin(), text.end(), literal); it != std::sregex_iterator();
             ++it)
            strings.insert((*it)[1]);
    }
    std::set<std::string> named;
    for (const auto& s : strings) {
        if (s.size() < 6) continue;
        for (const auto& voice : voices)
            if (voice.rfind(s, 0) == 0) named.insert(voice);
    }
    return named;
}

TEST(Subtitles, EveryVoiceTheRoomsNameHasItsLine) {
    const std::set<std::string> voices = registeredVoices();
    const std::set<std::string> named = namedVoices(voices);
    // The reader finds the lines played by name, by a place and by a numbered variant.
    for (const char* voice : {"ending_subtitles", "phone-concernedFriend_shesGone3",
                              "will-locations-will_house", "will-will_ow5"})
        EXPECT_TRUE(named.count(voice)) << voice;
    for (const auto& voice : named) {
        const bool cry = voice.rfind(kCries, 0) == 0;
        if (cry) {
            EXPECT_FALSE(subtitleLines().contains(voice)) << voice << " would replace its room's remark";
            continue;
        }
        ASSERT_TRUE(subtitleLines().contains(voice)) << voice << " has no subtitle";
        const Json& line = subtitleLines()[voice];
        std::vector<std::string> texts;
        if (line.is_string()) texts.push_back(line.get<std::string>());
        for (std::size_t i = 0; line.is_array() && i < line.size(); ++i) {
            const Json& entry = line[i];
            texts.push_back(entry.is_object()   ? entry.value("text", "")
                            : entry.is_string() ? entry.get<std::string>()
                                                : "");
        }
        if (line.is_object()) texts.push_back(line.value("text", ""));
        ASSERT_FALSE(texts.empty()) << voice;
        for (const auto& text : texts)
            EXPECT_TRUE(text.size() > 2 && text.front() == '|' && text.back() == '|')
                << voice << ": " << text << " is not a translation key";
    }
    // A line under a name no voice has would never be shown.
    for (auto it = subtitleLines().begin(); it != subtitleLines().end(); ++it)
        EXPECT_TRUE(voices.count(it.key())) << it.key() << " is no voice sound";
}

using street_test::StreetRoom;
using testing_support::stepFrames;

// Whether a is drawn over b: after it in the children of the group where their branches meet.
bool drawnAbove(const engine::display::DisplayObject& a, const engine::display::DisplayObject& b) {
    std::vector<const engine::display::DisplayObject*> chainA, chainB;
    for (const engine::display::DisplayObject* o = &a; o; o = o->parent()) chainA.insert(chainA.begin(), o);
    for (const engine::display::DisplayObject* o = &b; o; o = o->parent()) chainB.insert(chainB.begin(), o);
    std::size_t i = 0;
    while (i < chainA.size() && i < chainB.size() && chainA[i] == chainB[i]) ++i;
    if (i == 0 || i >= chainA.size() || i >= chainB.size()) return false;
    const auto* common = dynamic_cast<const engine::display::Group*>(chainA[i - 1]);
    return common && common->indexOf(chainA[i]) > common->indexOf(chainB[i]);
}

class SpokenLines : public StreetRoom {
  protected:
    static std::string caption() {
        return kivo->messages->caption() ? kivo->messages->caption()->text() : "<none>";
    }
};

TEST_F(SpokenLines, AVoiceShowsItsSubtitleOverTheCinematicBars) {
    enter("city1-apartment-street");
    kivo->cinematic->start(nullptr, true);
    stepFrames(2);
    ASSERT_TRUE(kivo->audio->play("will-locations-will_house", Json::object()));
    stepFrames(2);
    EXPECT_EQ(caption(),
              kivo->language->translate(subtitleLines()["will-locations-will_house"].get<std::string>()));
    ASSERT_TRUE(kivo->messages->current());
    EXPECT_TRUE(kivo->messages->isVisible());
    EXPECT_TRUE(drawnAbove(*kivo->messages->current(), *kivo->cinematic->topBar()));
    kivo->audio->stop("will-locations-will_house");
    kivo->cinematic->stop(nullptr, true);
}

TEST_F(SpokenLines, ALineOfSeveralCaptionsQueuesThemInOrder) {
    enter("city1-apartment-street");
    ASSERT_TRUE(kivo->audio->play("ending_subtitles", Json::object()));
    stepFrames(1);
    const Json& line = subtitleLines()["ending_subtitles"];
    ASSERT_TRUE(line.is_array());
    ASSERT_EQ(kivo->messages->queue().size(), line.size());
    EXPECT_EQ(caption(), kivo->language->translate(line[0].get<std::string>()));
    kivo->audio->stop("ending_subtitles");
}

TEST_F(SpokenLines, ACryLeavesTheRemarkOfItsRoomOnScreen) {
    enter("city1-apartment-street-alley");
    tap("fire");
    stepFrames(3);
    EXPECT_EQ(caption(), kivo->language->translate("|Ow! That's hot.|"));
}

}  // namespace
