#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/display/circle.h"
#include "engine/display/group.h"
#include "engine/json.h"
#include "engine/runtime/events.h"
#include "engine/runtime/transitions.h"

namespace pockle {

// Pockle.Promo: a full-screen promotion for another of the maker's products, fetched from the
// promotion service, shown at most once per device. Releasing a touch on it opens the product's
// store page; its close button only hides it.
class PromoLibrary {
  public:
    static constexpr const char* kConfigFile = "pocklePromo.config";
    static constexpr const char* kShownFile = "pockle.pocklePromo";

    static PromoLibrary& instance();

    // Options: id, url (the service's base address), disabled. Reads the shown record; fetches
    // the configuration when there is an address and an id, unless disabled or on the console.
    void init(const Json& options = Json::object());
    void refreshConfig();

    // Shows the next promotion meant for this game and not shown before. transition shapes the
    // fade-in (default alpha from 0.01 over 500 ms); skipFade leaves it out.
    void show(const Json& transition = Json(), bool skipFade = false);
    // Removes the overlay: at once, or after a fade (default to alpha 0.01 over 250 ms).
    void hide(const Json& transition = Json(), bool instant = false);
    void disable();
    void enable() { _disabled = false; }
    bool isEnabled() const { return !_disabled; }
    bool isInitiated() const { return _initiated; }

    const std::string& getID() const { return _id; }
    void setID(std::string_view id) { _id = id; }
    const std::string& getURL() const { return _url; }
    void setURL(std::string_view url) { _url = url; }
    const std::string& getStore() const { return _store; }
    void setStore(std::string_view store) { _store = store; }

    void update(double delta);
    // Removes the overlay and its touch listener.
    void destroy();

    // Read-outs for tests and the simulator.
    const Json& config() const { return _config; }
    const Json& shownRecord() const { return _shown; }
    const std::shared_ptr<engine::display::Group>& overlay() const { return _overlay; }
    const std::optional<std::string>& currentPromotion() const { return _current; }
    bool takesTouches() const { return _touchable; }

    // The address with every byte outside the unreserved set percent-encoded (one path segment).
    static std::string escapeSegment(std::string_view segment);
    // Only http and https links reach the browser.
    static bool isStoreLink(std::string_view link);

  private:
    void readShownRecord();
    void writeShownRecord();
    std::string storeKey() const;
    void imageArrived(bool ok, const std::shared_ptr<engine::display::DisplayObject>& image, bool skipFade,
                      const Json& transition);
    void addCloseButton(const engine::display::Bounds& imageBounds);
    bool touch(const Json& event);
    void openStoreLink();
    void finishHide();

    Json _options = Json::object();
    std::string _id;
    std::string _url;
    std::string _store;
    bool _disabled = false;
    bool _initiated = false;
    Json _config = Json::object();
    Json _shown = Json::object();
    std::shared_ptr<engine::display::Group> _overlay;
    std::shared_ptr<engine::display::Circle> _closeButton;
    std::optional<std::string> _current;
    engine::TransitionId _transition = 0;
    std::optional<engine::ListenerId> _touchListener;
    // Touches are taken only once the image shows.
    bool _touchable = false;
    enum class Pressed { None, Catcher, Close } _pressed = Pressed::None;
    // Results of requests made for an overlay that has gone are dropped.
    std::uint64_t _generation = 0;
};

}  // namespace pockle
