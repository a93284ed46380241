#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/rounded_rect.h"
#include "kivo/frontend/elements/button.h"
#include "kivo/frontend/elements/label.h"
#include "kivo/frontend/screen.h"

// What a popup hands the callback given with showPopup: {phase "released", index}, the index
// counting the buttons from 1.
using PopupCallback = std::function<void(const Json& record)>;

class Popup;
// The buttons' element events, with the popup they belong to.
using PopupListener = std::function<void(Popup& popup, const ElementEvent& event)>;

// A small modal panel over the menus or the game: title, caption and a row of numbered buttons.
// While visible it takes every pointer event and tap, whether or not the menus are open.
class Popup : public Screen {
  public:
    // width (300), height (125), cornerRadius, backColour, strokeColour, strokeWidth, title,
    // titleImage {path, width, height}, titleOffset, caption, captionFontSize, captionWidthScale,
    // captionColour, buttons (labels), buttonWidth (60).
    static std::unique_ptr<Popup> newPopup(std::string_view name, const Json& params,
                                           PopupListener listener = nullptr);
    Popup(std::string_view name, const Json& params, PopupListener listener);

    void build() override;
    void layOut() override;

    void setCallback(PopupCallback callback) { _callback = std::move(callback); }
    const PopupCallback& getCallback() const { return _callback; }
    // Calls the callback, when one is set, with {phase "released", index}.
    void callBack(int index) const;
    // The given text, untranslated.
    void setCaption(std::string_view text);
    const Json& getParams() const { return _params; }
    const std::vector<std::shared_ptr<elements::Button>>& getButtons() const { return _buttons; }
    const std::shared_ptr<elements::Label>& getCaption() const { return _caption; }
    const std::shared_ptr<elements::Label>& getTitle() const { return _title; }

  private:
    Json _params;
    PopupListener _listener;
    PopupCallback _callback;
    std::shared_ptr<engine::display::RoundedRect> _back;
    std::shared_ptr<elements::Label> _title;
    std::shared_ptr<elements::Label> _caption;
    std::vector<std::shared_ptr<elements::Button>> _buttons;
};
