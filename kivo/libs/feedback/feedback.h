#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/group.h"
#include "engine/display/rect.h"
#include "engine/files/files.h"
#include "engine/json.h"
#include "engine/runtime/events.h"
#include "engine/system/text_field_display.h"

namespace pockle {

// Pockle.Feedback: a panel, opened with a key, where the player types a remark and presses a
// rating button. Each remark is kept as a "<seconds>.feedback" record in the documents and posted
// to the feedback service; records the service has not stored ("1") are sent again at the next
// init. Registered with the other libraries; the game never initialises it.
class FeedbackLibrary {
  public:
    using ExtraData = std::function<Json()>;

    static constexpr const char* kExtension = ".feedback";

    static FeedbackLibrary& instance();

    // Options: apiUrl, activationKeys (default ["f12"]), buttonCount (default 5); onFeedback is
    // the extra-data function.
    void init(const Json& options = Json::object(), ExtraData onFeedback = nullptr);
    bool isInitialised() const { return _panel != nullptr; }

    void setAPIUrl(std::string_view url) { _apiUrl = url; }
    const std::string& getAPIUrl() const { return _apiUrl; }
    void setCallback(ExtraData callback) { _callback = std::move(callback); }
    const ExtraData& getCallback() const { return _callback; }

    // Key-down of an activation key: closes an open panel (true) or opens it (nothing).
    std::optional<bool> key(const Json& event);
    void userInput(const Json& event);
    void open();
    // Writes the record of this rating, posts it and closes the panel.
    void submit(int rating);
    void close();
    bool isOpen() const { return _open; }
    void disable() { _disabled = true; }
    void enable() { _disabled = false; }
    bool isDisabled() const { return _disabled; }
    void update();
    // Stops listening and takes the panel down.
    void destroy();

    // The panel's parts, for tests.
    const std::shared_ptr<engine::display::Group>& panel() const { return _panel; }
    const std::shared_ptr<engine::display::Rect>& textFrame() const { return _frame; }
    const std::shared_ptr<engine::system::TextFieldDisplay>& textBox() const { return _textBox; }
    const std::vector<std::shared_ptr<engine::display::DisplayObject>>& buttons() const { return _buttons; }
    const engine::files::Path& capturePath() const { return _capture; }

    // "<seconds>.feedback" or "<seconds>-<n>.feedback": the names this library writes.
    static bool isRecordName(std::string_view name);

  private:
    void buildPanel();
    Json buildRecord(int rating) const;
    engine::files::Path newRecordPath() const;
    void post(const engine::files::Path& record);
    void sendStored();
    bool touch(const Json& event);
    bool onConsole() const;

    Json _options = Json::object();
    std::string _apiUrl;
    ExtraData _callback;
    std::vector<std::string> _activationKeys;
    int _buttonCount = 5;
    bool _open = false;
    bool _disabled = false;
    std::shared_ptr<engine::display::Group> _panel;
    std::shared_ptr<engine::display::Rect> _frame;
    std::shared_ptr<engine::display::Rect> _thumbnail;
    std::shared_ptr<engine::display::DisplayObject> _thumbnailImage;
    std::shared_ptr<engine::system::TextFieldDisplay> _textBox;
    std::vector<std::shared_ptr<engine::display::DisplayObject>> _buttons;
    engine::files::Path _capture;
    std::vector<engine::ListenerId> _listeners;
    int _pressedButton = 0;
};

}  // namespace pockle
