/*
 * Fetches a list of promotions, shows the first suitable one as an overlay and opens its store
 * link when the player taps it. init starts the download, and show does nothing useful until that
 * has delivered a configuration. show then requests the image, imageArrived completes the overlay
 * and lets touches in, and a tap leads through hide to finishHide, which clears everything. A set
 * _overlay means a banner is up or loading, and _generation tells a late image that its banner has
 * gone.
 */
#include "kivo/libs/promo/promo.h"

#include <cctype>

#include "engine/display/display.h"
#include "engine/display/factory.h"
#include "engine/display/rect.h"
#include "engine/display/text.h"
#include "engine/files/files.h"
#include "engine/formats/json_io.h"
#include "engine/log.h"
#include "engine/net/http.h"
#include "engine/net/remote_image.h"
#include "engine/platform/profile.h"
#include "engine/runtime/runtime.h"
#include "engine/system/url_opener.h"
#include "kivo/libs/device/device.h"
#include "kivo/libs/fonts/fonts.h"
#include "kivo/libs/utilities/data_reader.h"

namespace pockle {

namespace files = engine::files;
namespace display = engine::display;

namespace {

bool onConsole() {
    return engine::platform().platform == "nx64";
}

// Only null and false count as false; 0, an empty string and an empty record count as true.
// Callers pass a null default so that a missing key reads as false.
bool truthy(const Json& v) {
    return !v.is_null() && !(v.is_boolean() && !v.get<bool>());
}

}  // namespace

// The download, touch and transition callbacks capture this pointer, so the object has to outlive
// them, as a function-local static does.
PromoLibrary& PromoLibrary::instance() {
    static PromoLibrary library;
    return library;
}

// Percent-encodes the bytes outside the unreserved set, including the slash, so the result stays a
// single path segment: "a b/c" becomes "a%20b%2Fc".
std::string PromoLibrary::escapeSegment(std::string_view segment) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Unsigned, because a negative char would be invalid for isalnum and would index outside the
    // hex table.
    for (unsigned char c : segment) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // The high four bits come first, then the low four: a slash is 0x2F, giving 2 and then
            // 15, so "%2F".
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

bool PromoLibrary::isStoreLink(std::string_view link) {
    auto starts = [&](std::string_view scheme) {
        if (link.size() <= scheme.size()) return false;
        for (std::size_t i = 0; i < scheme.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(link[i])) != scheme[i]) return false;
        return true;
    };
    return starts("http://") || starts("https://");
}

// The disabled option is handled before the fetch is considered. Leaving it out of a later call
// does not enable promotions again, since _disabled is only ever set here.
void PromoLibrary::init(const Json& options) {
    _options = options.is_object() ? options : Json::object();
    readShownRecord();
    // Numbers are accepted as text, so an id of 42 becomes "42"; a missing key or another type
    // gives an empty string.
    auto text = [&](const char* key) {
        auto it = _options.find(key);
        if (it == _options.end()) return std::string();
        return it->is_string() ? it->get<std::string>() : it->is_number() ? it->dump() : std::string();
    };
    _id = text("id");
    _url = text("url");
    if (truthy(_options.value("disabled", Json()))) disable();
    // A disabled banner never shows, so its configuration is not fetched either.
    if (!_url.empty() && !_id.empty() && !_disabled) refreshConfig();
    _store = storeKey();
}

// Gives the key looked up in a promotion's "stores" record. The result is never empty: a platform
// that is neither console nor desktop and has no target store gives "none".
std::string PromoLibrary::storeKey() const {
    const auto& device = DeviceLibrary::instance();
    if (device.isConsole()) return "nx64";
    if (device.isOSX() || device.isWindows() || device.isLinux()) return device.isSteam() ? "steam" : "itch";
    std::string store = engine::platform().targetStore;
    return store.empty() ? "none" : store;
}

// _shown ends up as a record whatever happens; with no readable file it is empty and every
// promotion counts as not yet shown.
void PromoLibrary::readShownRecord() {
    _shown = Json::object();
    auto path = files::pathFor(kShownFile, files::Base::Documents);
    if (!path || !files::exists(*path)) return;
    auto record = engine::readJsonFileIfExists(*path);
    if (record && record->is_object()) _shown = *record;
}

// A failed write is only logged. The promotion stays marked in memory, so it is not repeated in
// this run but may be in the next.
void PromoLibrary::writeShownRecord() {
    auto path = files::pathFor(kShownFile, files::Base::Documents);
    if (!path || !files::writeAtomic(*path, _shown.dump()))
        engine::print(std::string("File error: ") + kShownFile + " could not be written");
}

void PromoLibrary::refreshConfig() {
    if (onConsole() || _url.empty()) return;
    engine::net::Options options;
    // The callback logs the failure itself.
    options.printErrors = false;
    engine::net::Http::instance().download(
        _url + "/config.json", kConfigFile, files::Base::Documents,
        [this](const engine::net::Response& response) {
            if (!response.ok) {
                engine::print("Network error - download failed: " + response.error);
                return;
            }
            auto text = files::readText(response.file);
            if (!text) return;
            engine::JsonDecodeError why;
            if (auto config = engine::parseJson(*text, why)) {
                if (!config->is_object())
                    engine::print(std::string("File error: ") + kConfigFile + " is not a JSON record");
                // A file that parses but is not a record becomes an empty configuration and still
                // counts as initiated, so show runs and finds nothing. A failed download or parse
                // leaves the previous configuration in place.
                _config = config->is_object() ? std::move(*config) : Json::object();
                rememberConfigFile(kConfigFile, _config);
                _initiated = true;
            } else {
                engine::print("Decode failed at " + std::to_string(why.byte) + ": " + why.reason);
            }
        },
        options);
}

// Does nothing to a banner that is already up: the first test fails, and _current being set skips
// the final hide.
void PromoLibrary::show(const Json& transition, bool skipFade) {
    if (_initiated && !_disabled && !_overlay && !_current) {
        auto& screen = display::Display::current();
        _overlay = display::newGroup(nullptr);
        ++_generation;
        auto catcher = display::newRect(_overlay.get(), screen.contentCenterX(), screen.contentCenterY(),
                                        screen.contentWidth() * 2, screen.contentHeight() * 2);
        catcher->alpha = 0.01;
        // Until the image arrives, touch declines events and the game beneath still gets them.
        _touchable = false;
        _pressed = Pressed::None;
        _touchListener = engine::runtime().events().addEventListener(
            "touch", [this](const Json& event) { return touch(event); });

        // Kept in a named object because items() refers to it throughout the loop.
        const Json promotions = configRecord(_config, "promotions");
        {
            for (const auto& [key, promotion] : promotions.items()) {
                if (_shown.contains(key) || !promotion.is_object()) continue;
                const Json ids = configRecord(promotion, "ids");
                // The contains test must come first, since indexing a const record with a missing
                // key is undefined.
                if (!ids.contains(_id) || !truthy(ids[_id])) continue;
                const std::string image = configText(promotion, "image");
                if (image.empty()) continue;
                // Set before the request, so that the check at the end does not take the overlay
                // down while the image loads.
                _current = key;
                engine::print("show " + key);
                const double x = configNumber(promotion, "width", 0),
                             y = configNumber(promotion, "height", 0);
                // Captured by value for comparison on arrival. If this show made it 5, hiding
                // makes it 6 and the next show 7, so an image still carrying 5 is discarded
                // instead of joining the wrong banner.
                const std::uint64_t generation = _generation;
                // The engine names the local file by a digest of the address, never by the name.
                engine::net::loadRemoteImage(
                    _url + "/" + escapeSegment(image), _overlay, x, y,
                    [this, generation, skipFade, transition](const engine::net::RemoteImageResult& result) {
                        if (generation != _generation || !_overlay) {
                            if (result.image) result.image->removeSelf();
                            return;
                        }
                        imageArrived(result.ok, result.image, skipFade, transition);
                    });
                break;
            }
        }
    }
    // With nothing chosen, this removes the overlay and listener created above.
    if (!_current) hide(Json(), true);
}

void PromoLibrary::imageArrived(bool ok, const std::shared_ptr<display::DisplayObject>& image, bool skipFade,
                                const Json& transition) {
    if (!ok) {
        // Nothing to show, so nothing is left to take the player's touches.
        engine::print("Network error - download failed");
        hide(Json(), true);
        return;
    }
    const Json& promotion = _config["promotions"][*_current];
    // Marked only once the image is here, so a failed download leaves the promotion eligible for
    // another try.
    _shown[*_current] = true;
    writeShownRecord();

    auto& screen = display::Display::current();
    display::Bounds bounds{};
    if (truthy(promotion.value("banner", Json()))) {
        image->removeSelf();
        bounds = display::Bounds{screen.contentCenterX(), screen.contentCenterY(), screen.contentCenterX(),
                                 screen.contentCenterY()};
    } else {
        // Both sides scale from the screen, so the image takes the screen's proportions: at 0.75,
        // a 1000 by 800 screen gives 750 by 600.
        const double scale = configNumber(promotion, "scale", 0.75);
        image->set("width", screen.contentWidth() * scale);
        image->set("height", screen.contentHeight() * scale);
        image->x = screen.contentCenterX();
        image->y = screen.contentCenterY();
        // Read after sizing and placing, because the close button is positioned from these bounds.
        bounds = image->contentBounds();
    }
    addCloseButton(bounds);
    _touchable = true;

    if (!skipFade) {
        if (_transition) engine::runtime().transitions().cancel(_transition);
        engine::TransitionParams params;
        if (transition.is_object()) {
            params = engine::TransitionParams::fromJson(transition);
        } else {
            params.time = 500;
            params.values = {{"alpha", 0.01}};
        }
        // Runs from the given values to the overlay's present ones, so the default fades in from
        // an alpha of 0.01.
        _transition = engine::runtime().transitions().from(_overlay, params);
    }
}

// Sizes the button from the banner's width and sets it just inside the top right corner. A width
// of 750 gives a radius of 22.5 and an inset of 9, so the circle overhangs both edges by 13.5.
void PromoLibrary::addCloseButton(const display::Bounds& b) {
    const double radius = (b.xMax - b.xMin) * 0.03;
    const double inset = radius * 2 / 5;
    _closeButton = display::newCircle(_overlay.get(), b.xMax - inset, b.yMin + inset, radius);
    _closeButton->setFillColor({0, 0, 0, 0.75});
    _closeButton->setStrokeColor({1, 1, 1, 0.75});
    _closeButton->setStrokeWidth(2);
    display::Text::Options label;
    label.text = "X";
    label.font = FontsLibrary::instance().systemFontBold;
    label.fontSize = radius * 4;
    auto mark = display::newText(_overlay.get(), label, _closeButton->x, _closeButton->y);
    // Shrinks the label to its final size: with a radius of 22.5, the font size of 90 shows as
    // 31.5.
    mark->xScale = mark->yScale = 0.35;
    mark->setFillColor({1, 1, 1, 0.75});
}

// The press decides the action and the release carries it out, wherever the finger has moved
// meanwhile. Both targets hide the banner, but only a press outside the close button opens the
// store.
bool PromoLibrary::touch(const Json& event) {
    if (!_overlay || !_touchable) return false;
    const std::string phase = event.value("phase", "");
    const double x = event.value("x", 0.0), y = event.value("y", 0.0);
    if (phase == "began") {
        _pressed =
            _closeButton && _closeButton->containsContentPoint(x, y) ? Pressed::Close : Pressed::Catcher;
        return true;
    }
    if (phase == "moved") return true;
    const Pressed pressed = _pressed;
    // Cleared so that one press acts once. A release whose press came before the banner accepted
    // touches finds None and is merely swallowed.
    _pressed = Pressed::None;
    // Comes before hiding because it needs _current, which finishHide clears.
    if (pressed == Pressed::Catcher) openStoreLink();
    if (pressed != Pressed::None) hide();
    return true;
}

void PromoLibrary::openStoreLink() {
    if (!_current) return;
    const Json stores = configRecord(configRecord(_config, "promotions").value(*_current, Json()), "stores");
    const std::string link = configText(stores, _store.empty() ? "generic" : _store);
    // Only web links reach the system opener; for others a message is logged, and touch still
    // hides the banner.
    if (!isStoreLink(link)) {
        engine::print("Network error: the promotion has no web link for the store \"" + _store + "\"");
        return;
    }
    engine::system::openUrl(link);
}

// Both ways out end in finishHide, at once or when the fade completes. Without an overlay there is
// only _current to clear.
void PromoLibrary::hide(const Json& transition, bool instant) {
    if (!_overlay) {
        _current.reset();
        return;
    }
    // Stops a second tap during the fade from opening the link again.
    _touchable = false;
    if (instant) {
        finishHide();
        return;
    }
    auto& transitions = engine::runtime().transitions();
    // A fade-in still running would compete with the fade-out for the overlay's alpha.
    if (_transition) transitions.cancel(_transition);
    engine::TransitionParams params;
    if (transition.is_object()) {
        params = engine::TransitionParams::fromJson(transition);
    } else {
        params.time = 250;
        params.values = {{"alpha", 0.01}};
    }
    // Saved before being replaced, so the caller's own completion runs first, while the overlay
    // still exists.
    auto done = params.onComplete;
    params.onComplete = [this, done] {
        if (done) done();
        finishHide();
    };
    _transition = transitions.to(_overlay, params);
}

// Can be called at any time, even with no banner up, since the steps check what there is to
// release.
void PromoLibrary::finishHide() {
    if (_transition) engine::runtime().transitions().cancel(_transition);
    _transition = 0;
    _current.reset();
    _closeButton.reset();
    _touchable = false;
    // Makes an image still loading stale, so its callback removes it on arrival.
    ++_generation;
    if (_touchListener) engine::runtime().events().removeEventListener(*_touchListener);
    _touchListener.reset();
    if (_overlay) _overlay->removeSelf();
    _overlay.reset();
}

// The flag blocks later calls to show; a banner already up goes without a fade.
void PromoLibrary::disable() {
    _disabled = true;
    hide(Json(), true);
}

void PromoLibrary::update(double) {
    // Repeated on each update so that objects added later do not cover the banner.
    if (_overlay) _overlay->toFront();
}

void PromoLibrary::destroy() {
    finishHide();
}

}  // namespace pockle
