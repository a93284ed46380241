#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/group.h"
#include "engine/json.h"
#include "kivo/frontend/element.h"

namespace elements {
class Button;
class CheckBox;
class Image;
class Label;
class Scrollview;
class Slider;
class TextField;
}  // namespace elements

// A front-end screen: a hidden group with its elements, their focus and highlight, the tab order
// of its controls and the rule that a visible screen takes every pointer event while the menus
// are open (a popup always). Concrete screens replace build (calling Screen::build first) and
// may replace input and update, calling the base's.
class Screen {
  public:
    static std::unique_ptr<Screen> newScreen(std::string_view name);

    explicit Screen(std::string_view name);
    virtual ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    virtual void build();
    bool isBuilt() const { return _isBuilt; }
    // Places everything from the content area the window has now. Concrete screens replace it,
    // calling the base's (the version line and the social row).
    virtual void layOut();
    // Lays a built screen out again when the content area changed since its last layout.
    void layOutIfStale();
    void show(const Json& params = nullptr);
    void hide();
    void toggle();
    bool isVisible() const { return _visual->isVisible; }

    // kind: "label", "button", "scrollview", "checkBox", "slider", "textField" or "image".
    ElementPtr newElement(std::string_view kind, Json params = Json::object(),
                          ElementListener listener = nullptr);
    std::shared_ptr<elements::Label> newLabel(Json params);
    std::shared_ptr<elements::Button> newButton(Json params, ElementListener listener = nullptr);
    std::shared_ptr<elements::Scrollview> newScrollview(Json params = Json::object());
    std::shared_ptr<elements::CheckBox> newCheckBox(Json params, ElementListener listener = nullptr);
    std::shared_ptr<elements::Slider> newSlider(Json params, ElementListener listener = nullptr);
    std::shared_ptr<elements::TextField> newTextField(Json params);
    std::shared_ptr<elements::Image> newImage(Json params, ElementListener listener = nullptr);
    // The menus' own pieces. A screen title: the "screenTitle" font (three quarters with the
    // dyslexia font), 500 wide, left-aligned, its left edge 20 inside the safe area and its top
    // 10 below it.
    std::shared_ptr<elements::Label> newScreenTitle(std::string_view text);
    // A button of the "button" font, its label left-aligned with the menus' spacing; fontScale
    // scales the font's size (the dyslexia font's three quarters come on top).
    std::shared_ptr<elements::Button> newMenuButton(std::string_view id, std::string_view text,
                                                    ElementListener listener, double fontScale = 1);
    // Puts a screen title at its place in the safe area.
    static void placeScreenTitle(elements::Label& title);
    // A Back button at the bottom left, its left edge level with the title's, above the saving
    // notice's band.
    static void placeBackButton(elements::Button& back);
    // Where the band at the bottom of the window begins that the saving notice and the version
    // line use; nothing else is put into it.
    static double footerTop();
    // Called by a destroyed element.
    void removeElement(const Element* element);
    const std::vector<ElementPtr>& getElements() const { return _elements; }

    void setFocus(Element* element);
    Element* getFocus() const { return _focus; }
    void setHighlightedElement(Element* element, bool manuallySelected = false);
    Element* getHighlightedElement() const { return _highlightedElement; }
    void setManuallySelectedIndex(std::optional<int> index) { _currentIndex = index; }
    std::optional<int> getManuallySelectedIndex() const { return _currentIndex; }
    // The visible buttons, check boxes and sliders in element order; none while hidden.
    std::vector<Element*> getSelectableElements() const;
    std::size_t countSelectableElements() const { return getSelectableElements().size(); }

    virtual bool input(const Json& event);
    virtual bool tap(const Json& event);
    virtual void update(double dt);
    // A popup was hidden: the first control (or the one at the manual index) gets the focus back.
    virtual void onPopupClose();
    void addSocialButtons();
    const std::vector<std::shared_ptr<elements::Button>>& getSocialButtons() const { return _social; }

    const std::string& getName() const { return _name; }
    bool isPopup() const { return _isPopup; }
    const engine::display::GroupPtr& getVisual() const { return _visual; }

    // Hooks of concrete screens.
    virtual void onShow(const Json& /*params*/) {}
    virtual void onHide() {}
    virtual void onUpdate() {}
    // The settings screen redraws its rows.
    virtual void refresh() {}

    // The HUD stays visible under this screen.
    bool keepHudVisible = false;

  protected:
    void openLink(std::string_view address);
    void layOutSocialButtons();
    // Whether a pointer event is offered to this element (the settings list keeps the rows it
    // has scrolled out of sight from taking presses).
    virtual bool offersEventTo(const Element& /*element*/, const Json& /*event*/) const { return true; }

    std::string _name;
    engine::display::GroupPtr _visual;
    std::vector<ElementPtr> _elements;
    bool _isBuilt = false;
    bool _isPopup = false;
    Element* _focus = nullptr;
    Element* _highlightedElement = nullptr;
    std::optional<int> _currentIndex;
    bool _openingURL = false;
    std::string _urlTimer;
    std::string _focusTimer;
    std::shared_ptr<elements::Label> _version;
    std::vector<std::shared_ptr<elements::Button>> _social;
    std::optional<std::array<double, 6>> _laidOutFor;
};
