#pragma once

#include <memory>
#include <string>

#include "kivo/frontend/elements/text_field.h"
#include "kivo/frontend/popup.h"

// The two popups of the cloud save exchange: the id a slot was exported under, and the id to
// import a slot from. Neither calls a callback.
namespace popups {

// "gameExported", shown with {id}: puts the id on the clipboard and says whether it is there.
class GameExported : public Popup {
  public:
    GameExported();
    void onShow(const Json& params) override;
};

// "importGame": the id field (at most 10 characters) exists only while the popup is shown.
// Import fetches the record under the upper-cased id and, when the core takes it, plays it.
class ImportGame : public Popup {
  public:
    static constexpr std::size_t kMaxCharacters = 10;

    ImportGame();
    void build() override;
    void onShow(const Json& params) override;
    void onHide() override;
    const std::shared_ptr<elements::TextField>& getField() const { return _field; }
    // Upper case and no more than the field holds.
    static std::string idFromText(std::string_view typed);

  private:
    void released(const ElementEvent& event);

    std::shared_ptr<elements::TextField> _field;
};

std::unique_ptr<Popup> newGameExported();
std::unique_ptr<Popup> newImportGame();

}  // namespace popups
