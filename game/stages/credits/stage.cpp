/*
 * Builds a column of credit lines from the credits config, moves it up together with the title,
 * and hands over to the main menu after a reset. onBuild must find the title first, since
 * buildRoll places the column by its height. The scrolling flag starts the motion once the title
 * has faded in, and onUpdate then drives scroll. Both endings, the menu action and the roll's own
 * end, set resetting and call kivo->reset before opening the menu.
 */
#include "kivo/stage/stage.h"

#include <memory>
#include <string>

#include "engine/display/display.h"
#include "engine/display/factory.h"
#include "engine/display/text.h"
#include "engine/log.h"
#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "kivo/core/config.h"
#include "kivo/core/core.h"
#include "kivo/frontend/frontend.h"
#include "kivo/libs/cursor/cursor_library.h"
#include "kivo/libs/input/input_library.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/navigation/locations.h"
#include "kivo/photos/photo_album.h"
#include "kivo/services/fonts.h"
#include "kivo/services/language.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/hud.h"
#include "kivo/tools/inventory/inventory.h"

namespace d = engine::display;

namespace {

// The credits roll under the title; at its end, or on the main-menu action, the game starts
// afresh in this slot and the main menu opens.
class Credits : public RoomScript {
  public:
    void onBuild() override {
        kivo->theatre->setPreviousStageName(std::nullopt);
        if (kivo->locations) kivo->locations->setArea("world");
        stage->performWithDelay(1, [](const Json&) {
            if (kivo->frontend) kivo->frontend->close();
        });
        _config = readGameConfig("credits");
        title = stage->getProp("title");
        titleVisual = title ? title->getVisual() : nullptr;
        buildRoll();
        scrollSpeed = 1;
        scrollingDelay = 1500;
        // With a title, scrolling begins 3 s after the build: 1500 ms of delay plus 1500 ms of
        // fade. Without one it begins at once.
        if (titleVisual) {
            titleVisual->alpha = 0.01;
            engine::TransitionParams fade;
            fade.time = 1500;
            fade.delay = scrollingDelay;
            fade.values = {{"alpha", 1.0}};
            fade.onComplete = [this] { scrolling = true; };
            stage->newTransition(titleVisual, fade, "to", "fadeIn");
        } else {
            scrolling = true;
        }
        // Runs one frame's work at once, so the inventory, HUD and cursor are put away before the
        // first real update; with no title this also moves the roll by one step.
        onUpdate(1);
    }

    // The stage sorts its props to the front after the build; the roll goes above them then.
    void onPostBuild() override {
        if (_creditsGroup) stage->getVisual()->moveToFront(_creditsGroup.get());
    }

    void onUpdate(double dt) override {
        if (kivo->inventory) kivo->inventory->close(true);
        if (kivo->photoAlbum) kivo->photoAlbum->close();
        if (kivo->locations) kivo->locations->close();
        if (kivo->hud) kivo->hud->hide();
        Pockle.Cursor.disable();
        Pockle.Cursor.hide();
        if (scrolling && _creditsGroup) scroll(dt);
        // resetting lets only one press through; clearing scrolling as well keeps scroll from
        // reaching its end and queuing a second reset.
        if (Pockle.Input.wasButtonJustPressed("toggleMainMenu") && !resetting) {
            resetting = true;
            scrolling = false;
            // The core has opened the main menu for this press already. A reset with the menu open
            // would close it again to start a prologue, so the menu is shut for the reset and
            // opened afterwards, as at the end of the roll.
            if (kivo->frontend && kivo->frontend->isOpen()) kivo->frontend->close(true);
            kivo->reset();
            if (kivo->frontend && !kivo->frontend->isOpen()) kivo->frontend->toggle();
        }
    }

    bool onGoToPreviousStage() override { return true; }
    bool onItemUse(const std::string&, Prop&, const Json&) override { return false; }

    // The roll hides the cursor every frame; the main menu that follows needs it back.
    void onDestroy() override {
        if (rooms::isSet(Pockle.Settings.get("cursorDisabled"))) return;
        Pockle.Cursor.enable();
        Pockle.Cursor.show();
    }

    Prop* title = nullptr;
    d::DisplayObjectPtr titleVisual;
    double scrollSpeed = 1;
    double scrollingDelay = 1500;
    bool scrolling = false;
    bool resetting = false;

  private:
    // Height of what has been inserted so far, which serves as the y of the next line; an empty
    // group counts as 0 rather than being measured.
    double rollHeight() const {
        return _creditsGroup->numChildren() ? _creditsGroup->localBounds().height() : 0;
    }

    std::shared_ptr<d::Text> line(const Json& key, double size) {
        const std::string text = key.is_string() ? key.get<std::string>() : std::string();
        d::Text::Options options;
        options.text = kivo->language ? kivo->language->translate(text) : text;
        options.font = kivo->fonts ? kivo->fonts->get("chapter-caption") : std::string();
        options.fontSize = size;
        options.width = d::Display::current().contentWidth();
        options.align = "center";
        auto made = std::make_shared<d::Text>(options);
        made->x = 0;
        // Remembered for the closing thanks, which takes the size of the last line made: 16 after
        // any item, or 20 when there were none.
        _lastSize = size;
        return made;
    }

    void buildRoll() {
        const auto& area = d::Display::current();
        const double titleHeight = titleVisual ? titleVisual->contentBounds().height() : 0;
        const auto centre = stage->contentToLayer(area.contentCenterX(), area.contentHeight() / 2.0);
        _creditsGroup = d::newGroup(nullptr);
        // The group's origin is the screen centre, lowered by half the title's height, so the
        // lines, at x 0, start just under a centred title.
        _creditsGroup->x = centre.x;
        _creditsGroup->y = centre.y + 0.5 * titleHeight;
        stage->getVisual()->insert(_creditsGroup);

        const Json items = _config.is_object() ? _config.value("items", Json()) : Json();
        if (!items.is_array() && _config.is_object() && !_config.empty())
            engine::print("File error: game/config/credits.cfg has no list of items");
        bool first = true;
        Json previous;
        for (const auto& item : items.is_array() ? items : Json::array()) {
            if (!item.is_object()) continue;
            const Json category = item.value("category", Json());
            // A heading is made only when the category differs from the item before, so items must
            // be grouped in the config: A, A, B gives two headings, but A, B, A gives three. The
            // first flag is needed because previous starts as null and would equal a missing
            // category on the first item.
            if (first || category != previous) {
                auto heading = line(item.value("title", Json()), 20);
                heading->setFillColor({0.89F, 0.56F, 0.15F, 1});
                heading->y = rollHeight();
                auto name = line(item.value("name", Json()), 16);
                name->y = heading->y + heading->contentBounds().height();
                _creditsGroup->insert(heading);
                _creditsGroup->insert(name);
            } else {
                auto name = line(item.value("name", Json()), 16);
                name->y = rollHeight();
                _creditsGroup->insert(name);
            }
            first = false;
            previous = category;
        }
        auto thanks = line("|Thanks for playing!|", _lastSize);
        thanks->y = rollHeight() + area.contentHeight();
        _creditsGroup->insert(thanks);
    }

    void scroll(double dt) {
        if (titleVisual) titleVisual->y -= scrollSpeed * dt;
        _creditsGroup->y -= scrollSpeed * dt;
        const auto& area = d::Display::current();
        const double middle = stage->contentToLayer(area.contentCenterX(), area.contentHeight() / 2.0).y;
        // The roll ends when its bottom edge passes the middle of the screen: with a height of 900
        // and a middle of 240, once y drops below -660. Scrolling is then cleared so that this
        // part runs once.
        if (_creditsGroup->y + rollHeight() >= middle) return;
        scrolling = false;
        engine::TransitionParams fade;
        fade.time = 750;
        fade.delay = 750;
        fade.values = {{"alpha", 0.01}};
        stage->newTransition(_creditsGroup, fade);
        // The 1500 ms are the fade's 750 ms delay plus its 750 ms length, so the reset comes when
        // the roll has faded out.
        stage->performWithDelay(1500, [this](const Json&) {
            resetting = true;
            kivo->reset();
            if (kivo->frontend) kivo->frontend->toggle();
        });
    }

    Json _config;
    std::shared_ptr<d::Group> _creditsGroup;
    double _lastSize = 20;
};

}  // namespace

KIVO_ROOM_SCRIPT(Credits, "game.stages.credits.stage")
