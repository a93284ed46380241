/*
 * Runs a card puzzle by dragging, with flags as the record of where cards lie. onPropTouch sends
 * the phases of a touch to grab, drag and drop, while _held and _touch tie one card to one finger.
 * drop snaps the card to a spot it overlaps, stores its position and compares the cardSpot flags
 * with _required; a full match sets hatchUnlocked, which stops further touches, and openHatch
 * follows after a delay. onBuild restores positions and depths from the flags before it opens a
 * hatch that is already solved.
 */
#include "kivo/stage/stage.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/display.h"
#include "engine/display/group.h"
#include "engine/display/image.h"
#include "engine/runtime/transitions.h"
#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/libs/maths/maths_library.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/random/random_library.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/tools/inventory/inventory.h"

namespace {

namespace d = engine::display;

constexpr double kSlide = 105;
constexpr double kShadowOffset = 5;
constexpr double kShadowWidth = 84;
constexpr double kShadowHeight = 115;

// The value names a card's flags, so it must differ from card to card: "2Spades" gives
// card2SpadesZ, cardPosition2Spades and cardSpot2Spades.
std::string valueOf(const Prop& card) {
    const Json value = card.getProperty("value");
    return value.is_string() ? value.get<std::string>() : std::string();
}

// The prop's box in its layer, from its visual's size.
pockle::MathsLibrary::Bounds boxOf(const Prop& prop) {
    const Json& v = prop.getVisualDefinition();
    // The definition's size is scaled by the live visual, or by 1 without one. A width of 80 at
    // scale 0.5 and x 100 spans 80 to 120.
    const double w = v.value("width", 0.0) * (prop.getVisual() ? prop.getVisual()->xScale : 1);
    const double h = v.value("height", 0.0) * (prop.getVisual() ? prop.getVisual()->yScale : 1);
    pockle::MathsLibrary::Bounds box;
    box.xMin = prop.getX() - w / 2;
    box.xMax = prop.getX() + w / 2;
    box.yMin = prop.getY() - h / 2;
    box.yMax = prop.getY() + h / 2;
    return box;
}

// The poker table upstairs: cards dragged onto the three marked spots; the right hand slides the
// table top away over the hatch with the fifth hall key. Cards stay where they were dropped.
class PokerTable : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string("city1-bar-inside-hall-upstairsHall-pokerRoom"));
        _cards = stage->getProps("card");
        _spots = stage->getProps("spot");
        for (Prop* card : _cards) {
            const std::string v = valueOf(*card);
            const Json z = stage->getFlag("card" + v + "Z");
            if (z.is_number()) card->setZ(z.get<double>());
            const Json at = stage->getFlag("cardPosition" + v);
            // Both coordinates must be numbers, or the card keeps the place it was built with.
            if (at.is_object() && at.value("x", Json()).is_number() && at.value("y", Json()).is_number())
                card->setPosition(at["x"].get<double>(), at["y"].get<double>());
        }
        stage->refresh();
        // openHatch shifts visuals from where they stand, so it has to come after the stored
        // positions are applied.
        if (solved()) {
            openHatch();
        } else {
            stage->hideProp("hatch");
            stage->hideProp("key");
        }
        stage->hideProp("shadow");
        _required = stage->getData("requiredSequence");
        if (!_required.is_object()) _required = Json::object();
    }

    // The shadow is an image of this script's own, not a prop, so leaving with a card in hand must
    // remove it here.
    void onDestroy() override { removeShadow(); }

    void onPropTouch(Prop& prop, const Json& event) override {
        if (solved()) return;
        const std::string phase = event.value("phase", "");
        const Json id = event.value("id", Json());
        const double x = event.value("x", 0.0), y = event.value("y", 0.0);
        if (phase == "justPressed") {
            // While a card is held, a press by another finger is ignored, so it cannot take over
            // the drag.
            if (prop.getID() != "card" || (_held && id != _touch)) return;
            grab(x, y, id, prop);
        } else if (!_held || id != _touch) {
            return;
        } else if (phase == "pressed") {
            drag(x, y);
        } else if (phase == "justReleased") {
            drop(x, y);
        }
    }

    // The topmost card under the point, the first in stage order on a tie.
    Prop* getCardInLocation(double x, double y) const {
        // Touches come in content coordinates, while props are looked up in those of their layer.
        const auto at = stage->contentToLayer(x, y);
        Prop* best = nullptr;
        for (Prop* card : stage->getPropsAtPosition(at.x, at.y, "card"))
            if (!best || card->getZ() > best->getZ()) best = card;
        return best;
    }

    bool isCardOverSpot(const Prop& card, const Prop& spot) const {
        return pockle::MathsLibrary::haveRectanglesCollided(boxOf(card), boxOf(spot));
    }

    Prop* getSpot(const Prop& card) const {
        // The first spot in stage order wins, so a card lying across two goes to the earlier one.
        for (Prop* spot : _spots)
            if (isCardOverSpot(card, *spot)) return spot;
        return nullptr;
    }

    // A null flag means the card lies on no spot.
    void removeCardFromSpot(const Prop& card) { stage->setFlag("cardSpot" + valueOf(card), nullptr); }

    void dropCardInSpot(Prop& card, const Prop& spot) {
        // A small scatter, so cards do not land exactly square: a draw of 3 moves the card by 1.5,
        // and 5 by 2.5.
        const double dx = 0.5 * static_cast<double>(Pockle.Random.inRange(-5, 5));
        const double dy = 0.5 * static_cast<double>(Pockle.Random.inRange(-5, 5));
        card.setPosition(spot.getX() + dx, spot.getY() + dy);
        stage->setFlag("cardSpot" + valueOf(card), spot.getProperty("index"));
    }

    void createShadow(Prop& card) {
        removeShadow();
        const Json& v = card.getVisualDefinition();
        const std::string path = stage->getPath() + "/" + v.value("path", valueOf(card) + ".png");
        auto shadow = d::Image::fromFile(path, kShadowWidth, kShadowHeight);
        // Without a picture _shadow stays empty; its other users test for that, so the card can
        // still be dragged.
        if (!shadow || !stage->getVisual()) return;
        stage->getVisual()->insert(shadow);
        shadow->x = card.getX() + kShadowOffset;
        shadow->y = card.getY() + kShadowOffset;
        shadow->xScale = shadow->yScale = 0.9;
        shadow->alpha = 0;
        // The card's own picture filled with half-transparent black serves as the shadow.
        shadow->setFillColor({0, 0, 0, 0.5});
        // removeShadow rebuilds this name from the held card, so the two must stay alike.
        const std::string name = "shadow" + valueOf(card);
        stage->cancelTransition(name);
        engine::TransitionParams params;
        params.time = 100;
        params.values = {{"xScale", 1}, {"yScale", 1}, {"alpha", 1}};
        stage->newTransition(shadow, params, "to", name);
        _shadow = shadow;
    }

    // The centre moved so that the whole card stays inside the content area.
    void clampPosition(Prop& card) {
        const auto& screen = d::Display::current();
        const auto box = boxOf(card);
        const double halfW = (box.xMax - box.xMin) / 2, halfH = (box.yMax - box.yMin) / 2;
        double x = card.getX(), y = card.getY();
        // For a card 84 wide the half is 42, so an x of 30 becomes 42. The other edges work the
        // same way.
        if (x - halfW < 0)
            x = halfW;
        else if (x + halfW > screen.contentWidth())
            x = screen.contentWidth() - halfW;
        if (y - halfH < 0)
            y = halfH;
        else if (y + halfH > screen.contentHeight())
            y = screen.contentHeight() - halfH;
        card.setPosition(x, y);
    }

    void checkCurrentSequence() {
        for (Prop* card : _cards) {
            const std::string v = valueOf(*card);
            // A card missing from requiredSequence gives null, which matches a cleared cardSpot
            // flag: such a card must lie off the spots.
            const Json want = _required.value(v, Json());
            if (want != stage->getFlag("cardSpot" + v)) return;
        }
        onCorrectSequence();
    }

    void onCorrectSequence() {
        // Stored at once, so the cards lock during the 750 ms wait, and a player who leaves early
        // finds the hatch open at the next build.
        stage->setFlag("hatchUnlocked", true);
        stage->performWithDelay(750, [this](const Json&) {
            kivo->audio->play("bar-buttonHatchOpen");
            openHatch();
        });
    }

    // The table top slides up, all but the two of spades, which lay over the hatch's lid.
    void openHatch() {
        // The shift is relative: a second call within one build would move the table top another
        // 105.
        for (Prop* spot : _spots)
            if (spot->getVisual()) spot->getVisual()->y -= kSlide;
        for (Prop* card : _cards)
            if (valueOf(*card) != "2Spades" && card->getVisual()) card->getVisual()->y -= kSlide;
        stage->showProp("hatch");
        // A key already picked up must not appear again when a solved table is rebuilt.
        if (!kivo->inventory->hasItemBeenPickedUp("hallKey5")) stage->showProp("key");
    }

  private:
    bool solved() const { return rooms::isSet(stage->getFlag("hatchUnlocked")); }

    void grab(double x, double y, const Json& id, Prop& touched) {
        // The touched prop may lie beneath another card, so the topmost one at the point is taken,
        // with the touched prop as the fallback.
        Prop* card = getCardInLocation(x, y);
        if (!card) card = &touched;
        stage->grabbingProp(card);
        stage->setFocus(card);
        const auto at = stage->contentToLayer(x, y);
        // Keeps the card from jumping to the finger: with the card at 200 and the touch at 190 the
        // offset is 10, so a touch at 250 puts the card at 260.
        _offsetX = card->getX() - at.x;
        _offsetY = card->getY() - at.y;
        createShadow(*card);
        raiseWithShadow(*card);
        // A lifted card leaves its spot at once; the flag returns only if drop finds a spot under
        // it.
        removeCardFromSpot(*card);
        // Held weakly, so drag and drop must check that the card still exists.
        _held = card->weak();
        _touch = id;
    }

    void drag(double x, double y) {
        Prop* card = _held.get();
        if (!card) return;
        const auto at = stage->contentToLayer(x, y);
        card->setPosition(at.x + _offsetX, at.y + _offsetY);
        clampPosition(*card);
        if (_shadow) {
            _shadow->x = card->getX() + kShadowOffset;
            _shadow->y = card->getY() + kShadowOffset;
        }
        raiseWithShadow(*card);
        stage->grabbingProp(card);
    }

    void drop(double x, double y) {
        Prop* card = _held.get();
        stage->setFocus(nullptr);
        // Comes before forget, because the transition's name is taken from _held.
        removeShadow();
        if (!card) return forget();
        // Snapping comes before the position is stored, so the stored place includes the scatter.
        if (Prop* spot = getSpot(*card)) dropCardInSpot(*card, *spot);
        const std::string v = valueOf(*card);
        stage->setFlag("cardPosition" + v, Json{{"x", card->getX()}, {"y", card->getY()}});
        checkCurrentSequence();
        forget();
        double top = 0;
        const auto at = stage->contentToLayer(x, y);
        // Looks at the cards under the release point, which may include the dropped one. With
        // depths 3 and 5 there, the card gets 6, and the flag keeps that order for the next build.
        for (Prop* under : stage->getPropsAtPosition(at.x, at.y, "card")) top = std::max(top, under->getZ());
        card->setZ(top + 1);
        stage->setFlag("card" + v + "Z", top + 1);
    }

    void forget() {
        _held = {};
        _touch = nullptr;
        stage->grabbingProp(nullptr);
    }

    void raiseWithShadow(Prop& card) {
        // The shadow goes first, so that the card ends up in front of it.
        if (_shadow) _shadow->toFront();
        card.toFront();
    }

    void removeShadow() {
        if (!_shadow) return;
        if (stage) stage->cancelTransition("shadow" + (_held ? valueOf(*_held.get()) : std::string()));
        _shadow->removeSelf();
        _shadow.reset();
    }

    std::vector<Prop*> _cards;
    std::vector<Prop*> _spots;
    Json _required = Json::object();
    WeakHandle<Prop> _held;
    Json _touch;
    double _offsetX = 0, _offsetY = 0;
    std::shared_ptr<d::Image> _shadow;
};

}  // namespace

KIVO_ROOM_SCRIPT(PokerTable, "game.stages.city1.bar.inside.hall.upstairsHall.pokerRoom.pokerTable.stage")
