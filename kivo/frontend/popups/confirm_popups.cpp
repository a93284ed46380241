/*
 * Builds the popups that ask a yes or no question or announce one thing, each by a factory that
 * pairs fixed texts with a listener. The listeners ignore every phase but "released", then compare
 * the button's index with 2 to tell Yes from the rest. Some carry out the answer themselves, while
 * others pass the index to the popup's callback and leave the action to whoever set it. The order
 * of hiding and calling back differs between them and matters to a callback that opens another
 * popup.
 */
#include "kivo/frontend/popups/confirm_popups.h"

#include "engine/system/system_events.h"
#include "engine/system/window_control.h"
#include "kivo/core/core.h"
#include "kivo/frontend/frontend.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/libs/time/timer_library.h"
#include "kivo/stage/theatre.h"
#include "kivo/stage/window.h"
#include "kivo/tools/hud.h"

namespace popups {

namespace {

// The order fixes the indices the listeners test: No is 1 and Yes is 2.
const Json kNoYes = Json::array({"|No|", "|Yes|"});

Json params(const char* title, const char* caption, Json buttons = kNoYes) {
    return {{"title", title}, {"caption", caption}, {"buttons", std::move(buttons)}};
}

// An id that is not a number gives 0, which no button has as they count from 1, so it can never
// pass for Yes.
int indexOf(const ElementEvent& e) {
    return e.id.is_number() ? e.id.get<int>() : 0;
}

void hide() {
    if (::kivo && ::kivo->frontend) ::kivo->frontend->hidePopup();
}

// Shown over the room: the menus close a frame after it appears.
class TutorialPopup : public Popup {
  public:
    using Popup::Popup;
    // The timer's callback captures this, so a timer still pending must not outlive the popup.
    ~TutorialPopup() override {
        if (!_closeTimer.empty()) Pockle.Timer.cancel(_closeTimer);
    }
    void onShow(const Json&) override {
        _closeTimer = Pockle.Timer.performWithDelay(
            1,
            [this](const Json&) {
                // Cleared before the menus close, so the destructor will not cancel a timer that
                // has already fired.
                _closeTimer.clear();
                if (::kivo && ::kivo->frontend) ::kivo->frontend->close();
            },
            1);
    }

  private:
    std::string _closeTimer;
};

}  // namespace

// Yes hides the popup first and then asks the system to exit. The listener itself saves nothing.
std::unique_ptr<Popup> newExitGame() {
    return Popup::newPopup(
        "exitGame",
        params("|Exit Game?|", "|This will exit the game, are you sure?\nAll progress has been saved.|"),
        [](Popup&, const ElementEvent& e) {
            if (e.phase != "released") return;
            hide();
            if (indexOf(e) == 2) engine::system::requestExit();
        });
}

std::unique_ptr<Popup> newResetGame() {
    return Popup::newPopup("resetGame", params("|Reset Game?|", "|This will reset your game, are you sure?|"),
                           [](Popup&, const ElementEvent& e) {
                               if (e.phase != "released") return;
                               hide();
                               // No stops here with the popup already hidden. On Yes the reset
                               // comes before the first stage is loaded, so that stage starts from
                               // the reset state, and the menus are toggled last.
                               if (indexOf(e) != 2 || !::kivo) return;
                               ::kivo->reset(false);
                               ::kivo->theatre->loadFirstStage();
                               ::kivo->frontend->toggle();
                           });
}

std::unique_ptr<Popup> newResetSettings() {
    return Popup::newPopup(
        "resetSettings",
        params("|Reset Settings?|", "|This will reset your settings back to their default values.|"),
        [](Popup&, const ElementEvent& e) {
            if (e.phase != "released") return;
            hide();
            if (indexOf(e) != 2) return;
            Pockle.Settings.reset();
            // The screen under the popup was filled before the reset, so it is refreshed to show
            // the default values.
            if (::kivo && ::kivo->frontend)
                if (Screen* screen = ::kivo->frontend->getCurrentScreen()) screen->refresh();
        });
}

// Deletes nothing itself: the callback receives 1 for No or 2 for Yes and must act on 2 alone.
std::unique_ptr<Popup> newDeletePhoto() {
    return Popup::newPopup("deletePhoto",
                           params("|Delete Photo?|", "|This will delete the photo, are you sure?|"),
                           [](Popup& popup, const ElementEvent& e) {
                               if (e.phase != "released") return;
                               hide();
                               // Hiding first lets the callback show another popup without hide()
                               // closing that one. The popup is used after hide(), so hiding must
                               // not destroy it.
                               popup.callBack(indexOf(e));
                           });
}

std::unique_ptr<Popup> newHitPhotoLimit() {
    Json p =
        params("| Too Many Photos!|",
               "| Please delete some photos or increase the limit in Settings > Advanced > Photo Album.|",
               Json::array({"|Ok|"}));
    // Added to the finished params because the helper covers just the title, caption and buttons.
    p["captionWidthScale"] = 0.9;
    return Popup::newPopup("hitPhotoLimit", p, [](Popup& popup, const ElementEvent& e) {
        if (e.phase != "released") return;
        hide();
        // The single button always reports 1, so the callback learns that the notice was dismissed
        // and nothing more.
        popup.callBack(indexOf(e));
    });
}

std::unique_ptr<Popup> newEnableFullscreen() {
    return Popup::newPopup(
        "enableFullscreen",
        params("|Enable Fullscreen?|",
               "|Would you like to play fullscreen?\nThis will require reloading the game.|"),
        [](Popup&, const ElementEvent& e) {
            if (e.phase != "released") return;
            hide();
            if (indexOf(e) != 2) return;
            if (::kivo && ::kivo->window) ::kivo->window->setFullScreen();
            engine::system::WindowControl::instance().setCursorVisible(true);
            // Stored before the exit is requested, so the choice is already in the settings when
            // the game goes down.
            Pockle.Settings.set("windowFullscreenForced", true);
            engine::system::requestExit();
        });
}

// Made directly and not through Popup::newPopup, which would not create the subclass that closes
// the menus. Both answers are stored: Yes writes true and No writes false, so No also switches off
// a tutorial enabled earlier.
std::unique_ptr<Popup> newEnableTutorial() {
    return std::make_unique<TutorialPopup>("EnableTutorial",
                                           params("|Enable Tutorial?|", "|Would you like a short tutorial?|"),
                                           [](Popup& popup, const ElementEvent& e) {
                                               if (e.phase != "released") return;
                                               Pockle.Settings.set("tutorialEnabled", indexOf(e) == 2);
                                               // The menus close behind this popup, so the HUD is
                                               // brought up here for either answer.
                                               if (::kivo && ::kivo->hud) ::kivo->hud->show();
                                               // The popup is still the current one while the
                                               // callback runs. A callback that shows another popup
                                               // would have it closed by the hide() that follows.
                                               popup.callBack(indexOf(e));
                                               hide();
                                           });
}

}  // namespace popups
