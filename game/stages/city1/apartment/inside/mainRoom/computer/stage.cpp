/*
 * Runs the computer's close-up, where a dot pattern has to be drawn to log in. Touches gather dot
 * numbers in _entered in the order the dots are first reached, and the release compares them with
 * requiredSequence; a match sets loggedIn and hides the login props. The mail icon then picks its
 * stage from this stage's flags, two of which, 2faEntered and emailLoggedIn, are set by the mail
 * stages.
 */
#include "kivo/stage/stage.h"

#include <set>
#include <string>
#include <vector>

#include "game/scripts/room_idioms.h"
#include "game/stages/city1/apartment/inside/mainRoom/screensaver.h"
#include "kivo/core/core.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"

namespace {

using namespace mainroom;

// The common start of the mail stages' names, to which the icon's release adds the rest.
const char* const kMail = "city1-apartment-inside-mainRoom-computer-fenwoldMail-";

// The computer close-up: the screen saver, the dot-pattern login with its tick box, and the
// mail icon behind them.
class Computer : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string(kMainRoom));
        if (Prop* tick = stage->getProp("tick")) rooms::setAlpha(*tick, on("rememberMeTicked") ? 1 : 0.01);
        for (Prop* dot : stage->getProps("dot")) rooms::setAlpha(*dot, 0.01);
        _required = rooms::intList(stage->getData("requiredSequence"));
        // Both flags are needed to skip the login screen: with the box unticked it is shown again
        // on the next build, even though loggedIn is still set.
        if (on("loggedIn") && on("rememberMeTicked")) login();
        restoreScreensaver(*stage);
    }

    void onPropPress(Prop& prop, const Json&) override {
        const std::string id = prop.getID();
        // The dots and the keypad are left out because onPropTouch handles their gestures.
        if (id == "tick" || id == "fenwoldMailIcon" || id == "screensaverAnim")
            rooms::holdFocus(*stage, prop);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        const std::string id = prop.getID();
        if (id == "tick") {
            rooms::releaseFocus(*stage);
            const bool ticked = !on("rememberMeTicked");
            stage->setFlag("rememberMeTicked", ticked);
            rooms::setAlpha(prop, ticked ? 1 : 0.01);
            kivo->audio->play("apartment-inside-mainRoom-computerBeep");
        } else if (id == "fenwoldMailIcon") {
            rooms::releaseFocus(*stage);
            if (!on("loggedIn")) return;
            // The icon leads to the first step not yet done: the device choice, then the login,
            // then the mailbox.
            if (!on("2faEntered"))
                kivo->theatre->changeStage(std::string(kMail) + "2fa-chooseDevice");
            else
                kivo->theatre->changeStage(std::string(kMail) + (on("emailLoggedIn") ? "email" : "login"));
        } else if (id == "screensaverAnim") {
            rooms::releaseFocus(*stage);
            stopScreensaver(*stage);
        }
    }

    // A gesture's events all reach the prop that took its press: a drag begun on a dot stays
    // on that dot, one begun on the keypad finds the dots under the pointer itself.
    void onPropTouch(Prop& prop, const Json& touch) override {
        const std::string phase = touch.value("phase", "");
        // A release ends the gesture whichever prop took it. The dots are dimmed and _touched is
        // emptied, so that each dot can be used again in the next try.
        if (phase == "justReleased") {
            for (Prop* dot : stage->getProps("dot")) rooms::setAlpha(*dot, 0.01);
            _touched.clear();
            checkCurrentSequence();
            return;
        }
        if (phase != "justPressed" && phase != "pressed") return;
        if (prop.getID() == "dot") {
            touchDot(prop);
        } else if (prop.getID() == "keypad") {
            const double x = touch.value("x", 0.0), y = touch.value("y", 0.0);
            for (Prop* dot : stage->getProps("dot")) {
                const auto visual = dot->getVisual();
                // A dot without a visual has no bounds to test, and hidden dots, such as those
                // login() hides, take no part.
                if (!visual || !dot->isVisible()) continue;
                const auto box = visual->contentBounds();
                // The touch point is compared directly with the content bounds, so both must use
                // content coordinates. A point on the edge counts as inside.
                if (x >= box.xMin && x <= box.xMax && y >= box.yMin && y <= box.yMax) touchDot(*dot);
            }
        }
    }

  private:
    bool on(const char* flag) const { return rooms::isSet(stage->getFlag(flag)); }

    void touchDot(Prop& dot) {
        // Touch events repeat while the pointer stays on a dot; the set makes a dot count once in
        // a gesture. Passing over dots 1, 1, 2, 1 enters just 1, 2.
        if (_touched.count(&dot)) return;
        _touched.insert(&dot);
        const Json index = dot.getProperty("index");
        if (index.is_number()) _entered.push_back(index.get<int>());
        kivo->audio->play("apartment-inside-mainRoom-computerLoginButton");
        rooms::setAlpha(dot, 1);
    }

    void checkCurrentSequence() {
        // An empty required list never logs in, and a release with nothing entered plays no denied
        // sound.
        if (_entered == _required && !_required.empty())
            onCorrectSequence();
        else if (!_entered.empty())
            kivo->audio->play("apartment-inside-mainRoom-computerLoginDenied");
        _entered.clear();
    }

    void onCorrectSequence() {
        stage->setFlag("loggedIn", true);
        login();
        kivo->audio->play("apartment-inside-mainRoom-computerLoginGranted");
    }

    // Changes only what is shown. The loggedIn flag is set by onCorrectSequence, so onBuild can
    // call this for a login made earlier.
    void login() {
        stage->hideProp("loginScreen");
        stage->hideProp("tick");
        stage->hideProps("dot");
        stage->hideProps("overlay");
    }

    std::vector<int> _required;
    std::vector<int> _entered;
    // The addresses serve only to tell the dots of the current gesture apart.
    std::set<Prop*> _touched;
};

}  // namespace

KIVO_ROOM_SCRIPT(Computer, "game.stages.city1.apartment.inside.mainRoom.computer.stage")
