#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/display/display_object.h"
#include "engine/json.h"
#include "engine/runtime/events.h"

class Element;
class Screen;

// What an element hands its listener. value comes with "valueChanged", manuallySelected with
// "highlighted".
struct ElementEvent {
    std::string phase;
    Json id;
    Element* element = nullptr;
    Json value;
    std::optional<bool> manuallySelected;
};

using ElementListener = std::function<void(const ElementEvent&)>;

// A control of a front-end screen or popup. It owns its display object (a group, or the text or
// image itself) and belongs to the screen that made it, which drives it with update and input.
// Kinds replace update and input and call the base's versions they replace.
class Element : public std::enable_shared_from_this<Element> {
  public:
    // The base element of a kind around the object (a fresh group when none is given).
    static std::shared_ptr<Element> newElement(std::string_view kind,
                                               engine::display::DisplayObjectPtr object,
                                               const Json& params = nullptr,
                                               ElementListener listener = nullptr);

    Element(std::string_view kind, engine::display::DisplayObjectPtr object, const Json& params,
            ElementListener listener);
    virtual ~Element();
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    const std::string& getType() const { return _type; }
    const Json& getID() const { return _id; }
    const std::string& getUUID() const { return _uuid; }
    const engine::display::DisplayObjectPtr& getVisual() const { return _visual; }

    void show();
    void hide();
    void toggle();
    bool isVisible() const;

    virtual void setScreen(Screen* screen) { _screen = screen; }
    // The screen is going away.
    void detachScreen() { _screen = nullptr; }
    Screen* getScreen() const { return _screen; }

    // Both report every time, also when the state does not change.
    void highlight(bool manuallySelected = false);
    void unhighlight();
    bool isHighlighted() const { return _isHighlighted; }

    // Every frame; true stops the screen's pass over its later elements.
    virtual bool update(double dt);
    // The hit test; true when the element takes the event.
    virtual bool input(const Json& event);
    virtual void tap(const Json&) {}
    // n may be a number or numeric text.
    bool isThisMyTabIndex(const Json& n) const;

    // Leaves the screen's element list and the points of interest and removes the display
    // object; timers aimed at the element do nothing afterwards.
    virtual void destroy();
    bool isDestroyed() const { return _destroyed; }

    // The slider re-colours its box on the framework's mode-filter refresh.
    virtual void refreshModeFilter() {}

    // Written by the screen when it gives or takes focus.
    bool isFocus = false;
    // Numbered by the screen every frame for its visible controls.
    std::optional<int> tabIndex;

  protected:
    void report(std::string_view phase, Json value = nullptr, std::optional<bool> manuallySelected = {});
    // "popup-" or "frontend-" and the screen's name.
    std::string pointOfInterestSection() const;
    void registerPointOfInterest(const engine::display::DisplayObjectPtr& object, std::string_view id);
    // The pointer lies in the element's on-screen bounds.
    bool contains(const Json& event) const;
    bool isControl() const;

    std::string _type;
    Json _id;
    std::string _uuid;
    ElementListener _listener;
    Screen* _screen = nullptr;
    engine::display::DisplayObjectPtr _visual;
    bool _isHighlighted = false;
    bool _destroyed = false;

  private:
    std::optional<engine::ListenerId> _kivoListener;
    std::vector<std::pair<std::string, std::string>> _pointsOfInterest;
};

using ElementPtr = std::shared_ptr<Element>;

// The colour-mode filter the front end applies to its texts and images.
void applyFrontendModeFilter(const engine::display::DisplayObjectPtr& object);
