#pragma once

// The bar's stages played through injected input on their real definitions.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/stages/city1/bar/bar_names.h"
#include "kivo/frontend/frontend.h"
#include "kivo/presentation/chapters.h"
#include "kivo/tools/hud.h"
#include "tests/game/stages/city1/apartment/apartment_room.h"

namespace bar_test {

using namespace apartment_test;

// Messages that also keep what was shown and with which values, so a test can read the wording.
class MessageLog : public Messages {
  public:
    void show(const Json& content, const Json& unused, const std::vector<Json>& values) override {
        shown.push_back({content, values});
        Messages::show(content, unused, values);
    }
    std::vector<std::pair<Json, std::vector<Json>>> shown;
};

class BarRoom : public ApartmentRoom {
  protected:
    void SetUp() override {
        ApartmentRoom::SetUp();
        // The start-up's full-screen offer would stand over the rooms and keep the HUD down.
        kivo->frontend->hidePopup();
        kivo->flags->set("currentChapter", 3);
        auto log = std::make_unique<MessageLog>();
        _log = log.get();
        _messages = std::exchange(kivo->messages, std::move(log));
    }
    void TearDown() override {
        ApartmentRoom::TearDown();
        kivo->messages = std::move(_messages);
        kivo->inventory->reset();
        if (kivo->hud) kivo->hud->show();
    }

    static void setFlag(std::string_view stage, std::string_view name, const Json& value) {
        kivo->flags->set(stageFlag(stage, name), value);
    }
    // The last message shown, its text and values ("" when none was).
    std::string lastText() const { return _log->shown.empty() ? "" : _log->shown.back().first.dump(); }
    std::vector<Json> lastValues() const {
        return _log->shown.empty() ? std::vector<Json>{} : _log->shown.back().second;
    }
    std::size_t messageCount() const { return _log->shown.size(); }

  private:
    MessageLog* _log = nullptr;
    std::unique_ptr<Messages> _messages;
};

}  // namespace bar_test
