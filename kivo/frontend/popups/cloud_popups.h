#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "kivo/frontend/elements/text_field.h"
#include "kivo/frontend/popup.h"

// The popups of the cloud save exchange: the id a slot was exported under, the id to import a
// slot from, and the short message when either failed. None calls a callback.
namespace popups {

// "gameExported", shown with {id}: puts the id on the clipboard and says whether it is there.
class GameExported : public Popup {
  public:
    GameExported();
    void onShow(const Json& params) override;
};

// "importGame": the id field (at most 10 characters) exists only while the popup is shown.
// Import fetches the record under the upper-cased id and, when the core takes it, plays it. The
// record goes only into the slot current when Import was pressed and only while the menus are
// still open; otherwise it is refused with a printed line.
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

// "cloudFailed", shown with {caption}: says in a line that an export or import did not happen.
class CloudFailed : public Popup {
  public:
    CloudFailed();
    void onShow(const Json& params) override;
};

// Shows "cloudFailed" with the caption (a translation key) while the menus are open; over the
// game nothing is shown.
void showCloudFailed(std::string_view caption);

std::unique_ptr<Popup> newGameExported();
std::unique_ptr<Popup> newCloudFailed();
std::unique_ptr<Popup> newImportGame();

}  // namespace popups
