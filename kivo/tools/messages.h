#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/json.h"
#include "engine/runtime/events.h"
#include "kivo/core/core_roles.h"
#include "kivo/tools/area_watch.h"

namespace engine::display {
class Group;
class ShapeObject;
class Text;
}  // namespace engine::display

// The captions at the top of the screen, one at a time: pick-up messages, prop descriptions,
// remarks and subtitles. Each stays for a time worked out from its words, then gives way to the
// next entry of its queue; any new message replaces what is showing or queued, and a press on the
// caption dismisses it. Reads game/config/messages.cfg: font (alias) and offset (content units).
class Messages : public MessagesRole {
  public:
    // One queued caption: its translation key and the ms to wait, once the one before has gone.
    struct Entry {
        std::string text;
        double delay = 0;
    };

    Messages();
    explicit Messages(const Json& config);
    ~Messages() override;
    Messages(const Messages&) = delete;
    Messages& operator=(const Messages&) = delete;

    // content: a text, a record {text, delay}, or a list of either. The second argument plays no
    // part; the values fill the "<>" marks of every entry. Nothing happens for empty content, or
    // while "messagesHide" or "debugTrailerModeEnabled" is on; missing content shows again the
    // caption a hide took away, when its entry is still queued.
    virtual void show(const Json& content, const Json& unused, const std::vector<Json>& values);
    virtual void show(const Json& content) { show(content, nullptr, {}); }
    // Nothing follows the caption on screen, which stays for its remaining time.
    void stop() override;
    // The caption goes at once; its queue stays for a show without content to bring it back.
    void hide() override;
    // The caption and the queue go at once.
    void reset() override { clearQueue(); }
    bool currentlyHasMessage() const { return _current != nullptr; }
    // A caption is on screen and not hidden for a photo.
    bool isVisible() const;

    // A press on the caption takes the focus; its release removes the caption and the queue.
    bool input(const Json& event) override;
    bool tap(const Json&) override { return false; }
    void update(double delta) override;
    void toFront();
    void postInit() override {}
    void destroy() override;
    // Hides the caption around a photo capture (camera prePhoto / postPhoto).
    bool kivo(const Json& event);

    // The caption on screen: its group, text and background (nullptr when idle).
    const std::shared_ptr<engine::display::Group>& current() const { return _current; }
    const std::shared_ptr<engine::display::Text>& caption() const { return _caption; }
    const std::shared_ptr<engine::display::ShapeObject>& back() const { return _back; }
    const std::vector<Entry>& queue() const { return _queue; }
    // The on-screen time in ms of an untranslated text, by its words and the settings.
    static double onScreenTime(const std::string& text);

  private:
    std::vector<Entry> entriesOf(const Json& content) const;
    void clearQueue();
    void removeCaption();
    void showEntry();
    void captionEnded();

    Json _config;
    std::vector<Entry> _queue;
    // The fill-ins of the queue's texts.
    std::vector<Json> _values;
    std::size_t _index = 1;
    std::shared_ptr<engine::display::Group> _current;
    std::shared_ptr<engine::display::Text> _caption;
    std::shared_ptr<engine::display::ShapeObject> _back;
    bool _focused = false;
    bool _inPhoto = false;
    std::optional<engine::ListenerId> _listener;
    AreaWatch _area;
};
