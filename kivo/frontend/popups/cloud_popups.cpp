/*
 * Exchanges save slots with the cloud through three popups: one shows the id of an exported slot,
 * one takes an id and downloads the slot stored under it, and one reports a failure in a line. On
 * import, the id, the current slot and whether the menus are open are noted when the button is
 * released, and the popup is then hidden. The answer is handled by a free function that holds no
 * pointer to the popup and checks the noted state against the present one before it touches the
 * game. After a successful import it saves, closes the menus and changes the stage, in that order.
 */
#include "kivo/frontend/popups/cloud_popups.h"

#include <cctype>

#include "engine/log.h"
#include "engine/system/text_input.h"
#include "kivo/core/config.h"
#include "kivo/core/core.h"
#include "kivo/core/flags.h"
#include "kivo/frontend/frontend.h"
#include "kivo/libs/clipboard/clipboard.h"
#include "kivo/libs/cloud/cloud.h"
#include "kivo/libs/device/device.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/terminal/terminal_library.h"
#include "kivo/services/language.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/hud.h"

namespace popups {

namespace {

constexpr double kPanelWidth = 300;

// Without a language service the key comes back as it stands, with its bars and any <> still in it
// and the values unused.
std::string translate(std::string_view text, const std::vector<Json>& values) {
    if (::kivo && ::kivo->language) return ::kivo->language->get(text, values);
    return std::string(text);
}

void hidePopup() {
    if (::kivo && ::kivo->frontend) ::kivo->frontend->hidePopup();
}

// The stage the imported slot stood in; a name that names no stage starts the slot at the
// first stage, so the player is never left without a room.
std::string stageAfterImport(Theatre& theatre) {
    // Read after import_ has taken the record, so the flag is that of the imported slot and not of
    // the one it replaced.
    const Json current = ::kivo->flags->get("theatre-currentStage");
    if (current.is_string() && theatre.stageFileExists(theatre.getStagePath(current.get<std::string>())))
        return current.get<std::string>();
    return theatre.getFirstStage();
}

bool menusOpen() {
    return ::kivo && ::kivo->frontend && ::kivo->frontend->isOpen();
}

// Slot and fromMenus are the state at the press of Import, compared here with the state on
// arrival. The checks run before import_, so a refused record leaves the slot untouched. An import
// started with the menus closed skips the first check, and its failures are only printed, since
// showCloudFailed needs open menus.
void imported(const std::string& id, int slot, bool fromMenus, const Json& record) {
    if (!::kivo) return;
    auto& k = *::kivo;
    // The player has gone back to the game: nothing is shown over it and the HUD stays as it is.
    if (fromMenus && !menusOpen()) {
        engine::print("Cloud error: the import of " + pockle::CloudLibrary::withoutBlanks(id) +
                      " arrived after the menus were left; nothing was changed");
        return;
    }
    // Asked for one slot, it never lands in another the player has loaded since.
    if (k.getCurrentSlotIndex() != slot) {
        engine::print("Cloud error: the import asked for slot " + std::to_string(slot) + " arrived in slot " +
                      std::to_string(k.getCurrentSlotIndex()) + "; nothing was changed");
        showCloudFailed("|The game could not be imported.|");
        return;
    }
    // The cloud library has printed why nothing came.
    if (!record.is_object() || !record.contains("data") || !k.import_(record["data"])) {
        // The test for "data" comes before import_ in the condition, so a failed download never
        // reaches the core.
        showCloudFailed("|The game could not be imported.|");
        return;
    }
    Pockle.Terminal.print("Game Imported:", pockle::CloudLibrary::withoutBlanks(id));
    k.save();
    if (k.frontend && k.frontend->isOpen()) k.frontend->close();
    if (k.theatre) k.theatre->changeStage(stageAfterImport(*k.theatre));
    if (k.hud) k.hud->show();
}

}  // namespace

void showCloudFailed(std::string_view caption) {
    if (menusOpen()) ::kivo->frontend->showPopup("cloudFailed", nullptr, {{"caption", std::string(caption)}});
}

CloudFailed::CloudFailed()
    : Popup("cloudFailed",
            {{"title", "|Cloud Save|"},
             {"caption", "|The game could not be imported.|"},
             {"captionWidthScale", 0.9},
             {"buttons", Json::array({"|OK|"})}},
            [](Popup&, const ElementEvent& e) {
                if (e.phase == "released") hidePopup();
            }) {}

// Popup::setCaption does not translate, so the key is translated here. When no caption string is
// given, the text already on the popup stays.
void CloudFailed::onShow(const Json& params) {
    const Json given = params.is_object() ? params.value("caption", Json()) : Json();
    if (given.is_string()) setCaption(translate(given.get<std::string>(), {}));
}

// The caption given here is a placeholder; each onShow replaces it with one that carries the real
// id.
GameExported::GameExported()
    : Popup("gameExported",
            {{"title", "|Game Exported|"},
             {"caption",
              "|ID: XXXXXXXXXX\nYou will need this to import it on other devices and has been placed in your "
              "clipboard.|"},
             {"captionWidthScale", 0.9},
             {"buttons", Json::array({"|OK|"})}},
            [](Popup&, const ElementEvent& e) {
                if (e.phase == "released") hidePopup();
            }) {}

void GameExported::onShow(const Json& params) {
    const Json& given = params.is_object() ? params.value("id", Json()) : Json();
    const std::string id = given.is_string() ? given.get<std::string>() : std::string();
    // The copy comes before the caption because its result picks the wording. On a console the
    // clipboard is not mentioned even when the copy succeeded.
    const bool copied = Pockle.Clipboard.copy(id);
    if (copied && !Pockle.Device.isConsole())
        setCaption(
            translate("|ID: <>\nYou will need this to import it on other devices and has been placed in your "
                      "clipboard.|",
                      {id}));
    else
        setCaption(translate("|ID: <>\nYou will need this to import it on other devices.|", {id}));
}

// The listener may cast to ImportGame because it is handed to no other popup than the one built
// here.
ImportGame::ImportGame()
    : Popup("importGame",
            {{"title", "|Import Game|"},
             {"caption", "|Please enter your Game ID and hit Import.|"},
             {"captionFontSize", 10},
             {"captionWidthScale", 0.9},
             {"buttons", Json::array({"|Cancel|", "|Import|"})}},
            [](Popup& popup, const ElementEvent& e) { static_cast<ImportGame&>(popup).released(e); }) {}

void ImportGame::build() {
    Popup::build();
    if (settingOn("accessibilityOpenDyslexicFontEnabled") && getCaption()) {
        auto& caption = *getCaption()->getVisual();
        // With the OpenDyslexic font the caption moves up by three quarters of its own height: one
        // 40 high rises by 30. onShow places the field 7 higher for the same font, so the two
        // offsets belong together.
        caption.y -= 0.75 * caption.contentBounds().height();
    }
}

void ImportGame::onShow(const Json&) {
    // A field left from an earlier show is destroyed first, so there are never two.
    if (_field) onHide();
    const bool dyslexic = settingOn("accessibilityOpenDyslexicFontEnabled");
    // The field takes three quarters of the panel width, 225 when the params give none and the 300
    // fallback applies.
    _field = newTextField({{"x", 0},
                           {"y", dyslexic ? 13 : 20},
                           {"width", configNumber(getParams(), "width", kPanelWidth) * 0.75},
                           {"height", 20},
                           {"maxCharacters", kMaxCharacters}});
    if (_field) {
        _field->align = "left";
        _field->autocorrectionType = "no";
    }
}

void ImportGame::onHide() {
    if (!_field) return;
    // The member is emptied before destroy() runs, so a second onHide, even one made during the
    // destruction, finds nothing to do.
    auto field = std::move(_field);
    field->destroy();
}

std::string ImportGame::idFromText(std::string_view typed) {
    // The cut is made at a character's byte offset, so a multi-byte character is not split. For
    // example "abc123defgh" has 11 characters and becomes "ABC123DEFG".
    std::string id(typed.substr(0, engine::system::byteOfCharacter(typed, kMaxCharacters)));
    // toupper is undefined for negative values other than EOF, hence the cast to unsigned char
    // first.
    for (char& c : id) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return id;
}

void ImportGame::released(const ElementEvent& e) {
    if (e.phase != "released") return;
    std::string typed;
    if (_field) {
        // The text must be read before hidePopup() below, because onHide destroys the field.
        _field->deselect();
        typed = _field->nativeField().text();
    }
    // Button 2 is Import. Cancel, button 1, skips the download and just hides the popup.
    if (e.id == 2 && ::kivo) {
        const std::string id = idFromText(typed);
        const int slot = ::kivo->getCurrentSlotIndex();
        const bool fromMenus = menusOpen();
        // The callback captures copies and not this, so it does not depend on the popup still
        // being shown or existing when the record arrives.
        Pockle.Cloud.download(
            id, [id, slot, fromMenus](const Json& record) { imported(id, slot, fromMenus, record); });
    }
    hidePopup();
}

std::unique_ptr<Popup> newGameExported() {
    return std::make_unique<GameExported>();
}

std::unique_ptr<Popup> newImportGame() {
    return std::make_unique<ImportGame>();
}

std::unique_ptr<Popup> newCloudFailed() {
    return std::make_unique<CloudFailed>();
}

}  // namespace popups
