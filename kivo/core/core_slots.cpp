// The core's save slots: save, load, export, import, reset and the current-slot file.

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/display/display.h"
#include "engine/display/factory.h"
#include "engine/files/files.h"
#include "engine/formats/base64.h"
#include "engine/formats/json_io.h"
#include "engine/log.h"
#include "engine/runtime/runtime.h"
#include "engine/system/window_control.h"
#include "kivo/core/build.h"
#include "kivo/core/config.h"
#include "kivo/core/core.h"
#include "kivo/core/core_internal.h"
#include "kivo/core/flags.h"
#include "kivo/core/game.h"
#include "kivo/core/seams.h"
#include "kivo/frontend/frontend.h"
#include "kivo/frontend/slot_thumbnail.h"
#include "kivo/libs/audio/audio_library.h"
#include "kivo/libs/colour/colour.h"
#include "kivo/libs/cursor/cursor_library.h"
#include "kivo/libs/data/container.h"
#include "kivo/libs/data/data.h"
#include "kivo/libs/device/device.h"
#include "kivo/libs/error/error.h"
#include "kivo/libs/fonts/fonts.h"
#include "kivo/libs/input/input_library.h"
#include "kivo/libs/inventory/inventory_library.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/random/random_library.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/libs/terminal/terminal_library.h"
#include "kivo/libs/time/time_library.h"
#include "kivo/libs/time/timer_library.h"
#include "kivo/libs/time/transition_library.h"
#include "kivo/libs/utilities/epoch_clock.h"
#include "kivo/libs/utilities/json_text.h"
#include "kivo/navigation/flyers.h"
#include "kivo/navigation/locations.h"
#include "kivo/photos/camera.h"
#include "kivo/photos/photo_album.h"
#include "kivo/presentation/chapters.h"
#include "kivo/presentation/cinematic.h"
#include "kivo/services/analytics.h"
#include "kivo/services/audio.h"
#include "kivo/services/fonts.h"
#include "kivo/services/input.h"
#include "kivo/services/language.h"
#include "kivo/services/verbs.h"
#include "kivo/stage/theatre.h"
#include "kivo/stage/window.h"
#include "kivo/tools/hints.h"
#include "kivo/tools/hud.h"
#include "kivo/tools/inventory/inventory.h"
#include "kivo/tools/messages.h"
#include "kivo/tools/notifications.h"

using core_detail::kNewGameTimer;
using core_detail::kSavingNoticeTimer;
using core_detail::taken;
using core_detail::text;

namespace {

// Sits in the Documents folder and holds one digit as text: load() writes it near its end and
// readCurrentSlotFile() turns it back into a slot number.
constexpr const char* kCurrentSlotFile = "currentSlot.dat";

// A record from another device may name any key: only settings this game ships, holding a value
// of the same kind as the default, come in.
Json importableSettings(const Json& record) {
    // The JSON type tells integers, unsigned integers and floats apart. They are folded into one
    // kind here, so a default of 1 still accepts a stored 0.5, while a default of true does not
    // accept 1.
    auto kind = [](const Json& v) {
        if (v.is_number()) return Json::value_t::number_float;
        return v.type();
    };
    const auto& defaults = Pockle.Settings.defaults();
    Json kept = Json::object();
    for (const auto& [key, value] : record.items()) {
        auto it = defaults.find(key);
        if (it != defaults.end() && kind(it->second) == kind(value)) kept[key] = value;
    }
    return kept;
}

}  // namespace

// Gives a slot from 1 to 9. A missing path, a missing file and unusable content all fall back to
// slot 1, so the caller needs no error case.
int Core::readCurrentSlotFile() {
    auto path = engine::files::pathFor(kCurrentSlotFile, engine::files::Base::Documents);
    if (!path) return 1;
    auto content = engine::files::readTextIfExists(*path);
    if (!content) return 1;
    std::string t = *content;
    // The parameter is unsigned because std::isspace is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    t.erase(t.begin(), std::find_if(t.begin(), t.end(), notSpace));
    // base() of the reverse search is the position just past the last non-space, so " 3\n" ends as
    // "3". Text of blanks alone is already empty here, and the erase removes nothing.
    t.erase(std::find_if(t.rbegin(), t.rend(), notSpace).base(), t.end());
    // The number names the slot's files, so only the nine slots are taken.
    if (t.size() != 1 || t[0] < '1' || t[0] > '9') {
        engine::print("File error: " + std::string(kCurrentSlotFile) +
                      " does not hold a slot number; slot 1 is used");
        return 1;
    }
    return t[0] - '0';
}

// The notice sits in the bottom corner, where the HUD keeps a button: it moves along past
// every shown button it would cross.
void Core::keepSavingNoticeClearOfHud() {
    // save() calls this right after putting the notice at its default place. Without a notice or a
    // visible HUD it stays there.
    if (!_savingIcon || !hud || !hud->isVisible()) return;
    std::vector<engine::display::Bounds> shown;
    for (const auto& [name, button] : hud->getButtons()) {
        if (!button || !button->isVisible || button->alpha <= 0) continue;
        shown.push_back(button->contentBounds());
    }
    // Sorted from left to right because the notice moves only to the right: once it has passed a
    // button, no later move can bring it back over that one, so a single pass is enough.
    std::sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) { return a.xMin < b.xMin; });
    for (const auto& b : shown) {
        // Read again for each button, since an earlier step of the loop may have moved the notice.
        const auto n = _savingIcon->contentBounds();
        const bool crosses = n.xMin < b.xMax && n.xMax > b.xMin && n.yMin < b.yMax && n.yMax > b.yMin;
        // Puts the notice's left edge 5 units past the button's right edge. With n.xMin 5 and
        // b.xMax 40, x grows by 40 and the left edge lands at 45.
        if (crosses) _savingIcon->x += b.xMax + 5 - n.xMin;
    }
}

void Core::save() {
    // Before the first slot load (a suspend during the splash) no slot is current; writing
    // "slot1" then would stamp a slot the player is not in.
    if (!currentSlotIndex) return;
    dispatch({{"type", "save"}, {"phase", "began"}});

    // A timer left from a save less than a second ago would hide the notice too early: with saves
    // 600 ms apart it would vanish 400 ms into the second one.
    Pockle.Timer.cancel(kSavingNoticeTimer);
    const auto& screen = engine::display::Display::current();
    // The notice is built on the first save and afterwards shown and hidden again, so later saves
    // reuse the same object.
    if (!_savingIcon) {
        engine::display::Text::Options notice;
        notice.text = language->get("|Saving game...|");
        notice.font = Pockle.Fonts.get("fenwold").value_or("");
        notice.fontSize = 8;
        notice.width = 100;
        notice.align = "left";
        _savingIcon = engine::display::newText(nullptr, notice);
    }
    _savingIcon->isVisible = true;
    _savingIcon->alpha = 0.75;
    // x and y are the notice's centre, hence the half sizes. Both are set anew on every save,
    // which also undoes the sideways move made for the HUD last time.
    _savingIcon->x = screen.safeScreenOriginX() + _savingIcon->width() / 2 + 5;
    _savingIcon->y = screen.contentHeight() - _savingIcon->height() / 2 - 1;
    keepSavingNoticeClearOfHud();

    flags->save(slotName());
    inventoryRole().save();
    _lastSaveTime = pockle::epochSeconds();

    Pockle.Timer.performWithDelay(
        1000,
        [this](const Json&) {
            if (_savingIcon) _savingIcon->isVisible = false;
        },
        1, kSavingNoticeTimer);
    _savingNoticeTimer = Pockle.Timer.get(kSavingNoticeTimer);

    dispatch({{"type", "save"}, {"phase", "ended"}});
}

// Leaves one slot and enters another, and the order carries the meaning: everything before
// currentSlotIndex changes belongs to the old slot, everything after it to the new one.
void Core::load(std::optional<int> slot, bool showLoadScreen) {
    dispatch({{"type", "load"}, {"phase", "began"}});
    // The stage goes first, so anything its teardown stores still lands in the slot being left and
    // is part of the save below.
    if (theatreRole().getCurrentStage()) theatreRole().destroyCurrentStage();
    // Writes the slot being left; at the first load of the run no slot is current yet.
    if (currentSlotIndex) {
        // Play time is counted in a member and reaches the flags here, just before they are
        // written. The last argument keeps the set off the terminal.
        if (_playTime) flags->set("game-playTime", *_playTime, {}, true);
        save();
    }

    currentSlotIndex = slot.value_or(1);
    const std::string name = slotName();
    // Flags come before the other subsystems, so a flag read during their onLoad comes from the
    // new slot.
    flags->load(name);
    cameraRole().onLoad(name);
    theatreRole().onLoad(name);
    inventoryRole().onLoad(name);
    locationsRole().onLoad(name);
    flyersRole().onLoad(name);

    // A fresh slot with a prologue counts as started once its first stage is built, but that
    // stage waits behind the menus opened next: until the player closes them, they offer New Game.
    const bool menusClosedBefore = truthy(flags->get("frontendClosed"));
    if (Stage* stage = theatreRole().loadFirstStage()) stage->hide();
    flags->set("frontendClosed", menusClosedBefore);

    frontendRole().close(true);
    frontendRole().toggle(showLoadScreen);
    if (showLoadScreen) frontendRole().showScreen("loadGame");

    // Takes over the new slot's own play time. A slot without a numeric value starts from zero
    // instead of carrying on the previous slot's count.
    Json played = flags->get("game-playTime");
    _playTime = played.is_number() ? played.get<double>() : 0.0;

    if (auto path = engine::files::pathFor(kCurrentSlotFile, engine::files::Base::Documents))
        engine::files::writeAtomic(*path, std::to_string(getCurrentSlotIndex()));

    dispatch({{"type", "load"}, {"phase", "ended"}});
}

// Gathers the slot as three texts. A part that could not be exported becomes null, and import_
// refuses a record with such a part.
Json Core::export_() {
    Json data = Json::object();
    auto flagsText = flags->export_(slotName());
    data["flags"] = flagsText ? Json(*flagsText) : Json();
    auto inventoryText = inventoryRole().export_();
    data["inventory"] = inventoryText ? Json(*inventoryText) : Json();
    data["settings"] = Pockle.Settings.export_(true);
    return data;
}

// Works in two halves: first all three parts are checked and the settings filtered, then the slot
// is reset and filled. False comes back both for a refused record and for a part that failed to go
// in.
bool Core::import_(const Json& data) {
    // Every part is checked before the slot is reset, so a damaged record costs nothing.
    auto part = [&](const char* key) -> std::optional<std::string> {
        if (!data.is_object()) return std::nullopt;
        auto it = data.find(key);
        if (it == data.end() || !it->is_string()) return std::nullopt;
        return it->get<std::string>();
    };
    auto flagsText = part("flags");
    auto inventoryText = part("inventory");
    auto settingsText = part("settings");
    // The order matters: each text is tested for presence before it is dereferenced.
    bool valid = flagsText && pockle::Container::decodeBoxRecord(*flagsText) && inventoryText &&
                 inventoryRole().canImport(*inventoryText) && settingsText;
    if (valid) {
        auto decoded = engine::base64Decode(*settingsText);
        // The same decoder as the settings' own import, so what passes here is taken in there.
        auto record = decoded ? pockle::decodeJsonText(*decoded) : std::nullopt;
        valid = record && record->is_object();
        // The filtered settings are encoded again, because Settings.import_ takes the same base64
        // text that the record carried.
        if (valid) settingsText = engine::base64Encode(importableSettings(*record).dump());
    }
    if (!valid) {
        engine::print("File error: the imported save is damaged; the slot is left as it was");
        return false;
    }

    // Settings and photos are kept: the record holds no photos, and its settings are laid over the
    // present ones.
    reset(false, true);
    // The parts go in one after the other and stop at the first failure, so a later part is not
    // tried after an earlier one was refused.
    bool ok = flags->import_(*flagsText) && inventoryRole().import_(*inventoryText) &&
              Pockle.Settings.import_(*settingsText, true);
    Json played = flags->get("game-playTime");
    // reset() set the count to zero; the imported flags bring the play time of the exported slot.
    _playTime = played.is_number() ? played.get<double>() : 0.0;
    inputRole().enable();
    return ok;
}

void Core::reset(bool resetSettings, bool keepPhotos) {
    // Read before the flags are wiped and written back afterwards, so the slot keeps the version
    // it began with. A slot without one gets the present build's version.
    Json keep = originalVersion();
    if (keep.is_null()) keep = build->versionNumber();
    if (resetSettings) Pockle.Settings.reset();

    // Has to precede flags->reset(), since the flag holding the slot's image is gone after it.
    slot_thumbnail::remove(flags->get("game-slotImage", slotName()), getCurrentSlotIndex());

    _playTime = 0.0;
    flags->reset();
    inventoryRole().reset();
    locationsRole().reset();
    flyersRole().reset();
    messagesRole().reset();
    theatreRole().reset();
    if (!keepPhotos) {
        cameraRole().reset();
        photoAlbumRole().reset();
    }
    notificationsRole().reset();
    hintsRole().reset();

    flags->set("originalVersion", keep);
    flags->set("frontendClosed", false);
    flags->set("playGamePressed", false);
    flags->set("gameStarted", false);
    // The wipe and the flags set above are in memory until this call writes them.
    save();

    if (theatreRole().firstStageBeforeFirstChapter() && frontendRole().isOpen()) {
        // Closing the menus is put off by a millisecond, so the rest of this method, including the
        // reset event, runs while they are still open.
        Pockle.Timer.performWithDelay(
            1,
            [this](const Json&) {
                // Asked again because the menus may have been closed in the meantime.
                if (frontendRole().isOpen()) frontendRole().toggle();
                flags->set("frontendClosed", true);
            },
            1, kNewGameTimer);
        _newGameTimer = Pockle.Timer.get(kNewGameTimer);
    }
    dispatch({{"type", "game"}, {"phase", "reset"}});
}

// Sets the two flags that gameStarted() requires together, plus the one load() reads to tell
// whether the menus were closed before. reset() puts all three back to false.
void Core::startGame() {
    flags->set("playGamePressed", true);
    flags->set("gameStarted", true);
    flags->set("frontendClosed", true);
}

bool Core::gameStarted() {
    return truthy(flags->get("gameStarted")) && truthy(flags->get("playGamePressed"));
}

Json Core::originalVersion() {
    return flags->get("originalVersion");
}
