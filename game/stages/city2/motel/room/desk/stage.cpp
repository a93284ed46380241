/*
 * Runs the record puzzle: pieces are laid from the inventory, dragged into shape and glued into
 * one record. Positions and progress are kept in flags under kDesk, so a half-finished layout
 * survives leaving the view. Laying and dragging both pass through constrainPosition, and glue
 * succeeds only when checkDistances accepts the spacing of the pieces. Once "recordFixed" is set,
 * the loose pieces stay hidden and the whole record is shown until it has been picked up.
 */
#include "kivo/stage/stage.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/runtime/transitions.h"
#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "game/stages/city2/motel/room/record_pieces.h"
#include "kivo/core/core.h"
#include "kivo/libs/maths/maths_library.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/tools/inventory/inventory.h"
#include "kivo/tools/messages.h"

namespace {

using motel_record::kDesk;
using motel_record::positionFlag;

// Passed for the starting, laid and dragged positions alike, so a piece restored on the next visit
// obeys the same limits as one being moved.
constexpr double kClamp = 0.35;

// The broken record laid out on the desk: pieces laid, dragged and, once they sit right, glued.
class Desk : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("city2", std::string("city2-motel-room"));
        _distances = rooms::listOf(stage->getData("distances"));
        const Json margin = stage->getData("margin");
        _margin = margin.is_number() ? margin.get<double>() : 0;
        _pieces = stage->getProps("recordPiece");
        for (Prop* piece : _pieces) {
            const Json at = motel_record::positionOf(*stage, rooms::indexOf(*piece), *piece, kClamp);
            // Restored positions are limited again and written back, so the flag and the prop
            // agree from the start, even for pieces that are hidden below.
            const Json clamped = constrainPosition(at.value("x", 0.0), at.value("y", 0.0), *piece);
            piece->setPosition(clamped["x"].get<double>(), clamped["y"].get<double>());
            stage->setFlag(positionFlag(rooms::indexOf(*piece)), clamped, kDesk);
        }
        stage->hideProp("fixedRecord");
        stage->hideProp("glueSet");
        if (rooms::isSet(stage->getFlag("recordFixed", kDesk))) {
            for (Prop* piece : _pieces) piece->hide();
            if (!(kivo->inventory && kivo->inventory->hasItemBeenPickedUp("record"))) {
                stage->showProp("fixedRecord");
                stage->showProp("glueSet");
            }
        }
        // Pieces not yet laid have positions too, so they must be hidden explicitly or they would
        // show before the player has used them.
        for (int n = 1; n <= 4; ++n)
            if (!placed(n))
                if (Prop* piece = rooms::member(_pieces, n)) piece->hide();
    }

    void onPropTouch(Prop& prop, const Json& touch) override {
        if (prop.getID() != "recordPiece") return;
        const std::string phase = touch.value("phase", "");
        const auto pointer = stage->contentToLayer(touch.value("x", 0.0), touch.value("y", 0.0));
        if (phase == "justPressed") {
            // With an item selected, a press on a piece already laid must not begin a drag.
            if (kivo->inventory && kivo->inventory->getCurrentlySelectedItemID()) return;
            stage->setFocus(&prop);
            // Keeps the grabbed point under the pointer instead of making the piece jump. A piece
            // at x 100 pressed at 90 has an offset of 10, so moving the pointer to 150 asks for
            // 160 before limiting.
            _offsetX = prop.getX() - pointer.x;
            _offsetY = prop.getY() - pointer.y;
        } else if (stage->getFocus() != &prop) {
            return;
        } else if (phase == "pressed") {
            const Json at = constrainPosition(pointer.x + _offsetX, pointer.y + _offsetY, prop);
            prop.setPosition(at["x"].get<double>(), at["y"].get<double>());
            prop.toFront();
        } else if (!phase.empty()) {
            stage->setFlag(positionFlag(rooms::indexOf(prop)), Json{{"x", prop.getX()}, {"y", prop.getY()}},
                           kDesk);
            _offsetX = _offsetY = 0;
            stage->setFocus(nullptr);
            rooms::setAlpha(prop, 1);
            rooms::play("motel-recordPlace");
        }
    }

    bool onItemUse(const std::string& itemId, Prop&, const Json& position) override {
        if (itemId == "glue") return glue();
        const std::string piece = "recordPiece";
        const auto at = itemId.find(piece);
        if (at == std::string::npos) return false;
        const std::string rest = itemId.substr(at + piece.size());
        // Exactly one digit from 1 to 4 is accepted: "recordPiece4" gives 4, while "recordPiece12"
        // gives 0 and is refused before anything is used up.
        const int n = rest.size() == 1 && rest[0] >= '1' && rest[0] <= '4' ? rest[0] - '0' : 0;
        Prop* laid = rooms::member(_pieces, n);
        if (!laid) return false;
        rooms::useUp(itemId);
        stage->setFlag("recordPiece" + std::to_string(n) + "Placed", true, kDesk);
        const auto point = stage->contentToLayer(position.value("x", 0.0), position.value("y", 0.0));
        // The piece lands where the item was used, converted to layer coordinates and limited like
        // a drag, and that spot is stored at once.
        const Json clamped = constrainPosition(point.x, point.y, *laid);
        laid->setPosition(clamped["x"].get<double>(), clamped["y"].get<double>());
        laid->show();
        stage->setFlag(positionFlag(n), clamped, kDesk);
        rooms::play("motel-recordPlace");
        bool all = true;
        for (int i = 1; i <= 4; ++i) all = all && placed(i);
        if (all) stage->setFlag("allRecordPiecePlaced", true, kDesk);
        return true;
    }

    bool onItemPickup(const std::string& itemId) override {
        // Hides just the record. The glue set stays until the view is rebuilt, when onBuild shows
        // neither after the pickup.
        if (itemId == "record") stage->hideProp("fixedRecord");
        return false;
    }

  private:
    bool placed(int n) const {
        return rooms::isSet(stage->getFlag("recordPiece" + std::to_string(n) + "Placed", kDesk));
    }
    static Json constrainPosition(double x, double y, const Prop& piece) {
        return motel_record::constrainPosition(x, y, piece, kClamp);
    }

    // Measures the pieces as a ring, each against the next in _pieces and the last against the
    // first: with four, the pairs are 1-2, 2-3, 3-4 and 4-1, in the order of _distances. Only
    // spacing matters, so the whole layout may sit anywhere on the desk or be turned.
    bool checkDistances() const {
        // Pieces still in the inventory lie hidden at stored places: they must never count.
        for (Prop* piece : _pieces)
            if (!placed(rooms::indexOf(*piece))) return false;
        if (_pieces.empty() || _distances.size() < _pieces.size()) return false;
        for (std::size_t i = 0; i < _pieces.size(); ++i) {
            const Prop& a = *_pieces[i];
            const Prop& b = *_pieces[(i + 1) % _pieces.size()];
            using Point = pockle::MathsLibrary::Point;
            const auto d = pockle::MathsLibrary::distanceBetweenVectors(Point{a.getX(), a.getY()},
                                                                        Point{b.getX(), b.getY()});
            if (!d || !_distances[i].is_number()) return false;
            // Distances are rounded down before an inclusive comparison. With a wanted 120 and a
            // margin of 10, 130.9 becomes 130 and passes, while 109.9 becomes 109 and fails.
            const double distance = std::floor(*d);
            const double wanted = _distances[i].get<double>();
            if (distance < wanted - _margin || distance > wanted + _margin) return false;
        }
        return true;
    }

    bool glue() {
        if (!checkDistances()) {
            kivo->messages->show("|Hmm, I don't think all the pieces are in the right positions yet.|");
            // The glue isn't used up on a failed try, so the player can move the pieces and use it
            // again.
            return false;
        }
        kivo->messages->show("|Yup, that should do it.|");
        stage->showProp("fixedRecord");
        stage->showProp("glueSet");
        rooms::play("motel-glue");
        if (Prop* set = stage->getProp("glueSet"); set && set->getVisual()) {
            // The alpha is read before it is zeroed because it is the target of the fade; read
            // afterwards, the glue set would stay invisible. With the delay, the fade ends after
            // 2.5 seconds.
            const double drawn = set->getVisual()->alpha;
            set->getVisual()->alpha = 0;
            engine::TransitionParams fade;
            fade.time = 2000;
            fade.delay = 500;
            fade.values = {{"alpha", drawn}};
            stage->newTransition(set->getVisual(), fade);
        }
        for (Prop* piece : _pieces) piece->hide();
        // Stored without waiting for the fade, so leaving early still brings back the mended
        // record.
        stage->setFlag("recordFixed", true, kDesk);
        return rooms::useUp("glue");
    }

    std::vector<Prop*> _pieces;
    std::vector<Json> _distances;
    double _margin = 0;
    double _offsetX = 0;
    double _offsetY = 0;
};

}  // namespace

KIVO_ROOM_SCRIPT(Desk, "game.stages.city2.motel.room.desk.stage")
