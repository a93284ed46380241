// The chapter card: fades the chapter's title, quote and author in and out, then changes to the
// stage the chapters named.

#include "kivo/stage/stage.h"

#include <array>
#include <string>

#include "engine/display/display_object.h"
#include "engine/log.h"
#include "kivo/core/config.h"
#include "kivo/core/core.h"
#include "kivo/core/flags.h"
#include "kivo/frontend/frontend.h"
#include "kivo/libs/cursor/cursor_library.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/time/timer_library.h"
#include "kivo/libs/time/transition_library.h"
#include "kivo/navigation/flyers.h"
#include "kivo/navigation/locations.h"
#include "kivo/photos/camera.h"
#include "kivo/photos/photo_album.h"
#include "kivo/presentation/chapters.h"
#include "kivo/services/language.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/props/label.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/hud.h"
#include "kivo/tools/inventory/inventory.h"
#include "kivo/tools/messages.h"
#include "kivo/tools/notifications.h"

namespace {

// The flag's readers look under the stage name, not the framework stage's id.
constexpr const char* kCardName = "newChapter";
constexpr const char* kShowingFlag = "showingChapterScreen";
// These names must match the ones given to fade in onBuild, as onUpdate finds the running fades by
// them to pause and resume them.
const std::array<const char*, 6> kFades = {"fadeIn1",  "fadeIn2",  "fadeIn3",
                                           "fadeOut1", "fadeOut2", "fadeOut3"};

// A missing entry or one that is not a number gives the fallback, so a card may leave out
// whichever timings it does not need.
double dataNumber(const Stage& stage, std::string_view key, double fallback) {
    const Json value = stage.getData(key);
    return value.is_number() ? value.get<double>() : fallback;
}

std::string recordText(const Json& record, const char* key) {
    return configText(record, key);
}

// The local bounds are unscaled, so the scale is applied here: 50 high at scale 0.5 gives 25. A
// missing label or visual counts as 0.
double heightOf(const Prop* label) {
    if (!label || !label->getVisual()) return 0;
    return label->getVisual()->localBounds().height() * label->getVisual()->yScale;
}

// Shows one chapter card and then leaves it. onBuild closes what may lie over the card, fills the
// labels and starts a chain of timed fades; the end of the last fade calls finish, which undoes
// the hiding and changes stage. Meanwhile onUpdate keeps the HUD away and holds the fades while
// the menu is open.
class ChapterCard : public RoomScript {
  public:
    void onBuild() override {
        if (kivo->inventory) kivo->inventory->close(true);
        if (kivo->photoAlbum) kivo->photoAlbum->close();
        if (kivo->locations) kivo->locations->close();
        if (kivo->messages) {
            kivo->messages->stop();
            kivo->messages->hide();
        }
        if (kivo->inventory) kivo->inventory->deselectCurrentlySelectedItem();

        const double initialDelay = dataNumber(*stage, "initialDelay", 0);
        const double fadeInTime = dataNumber(*stage, "fadeInTime", 0);
        const double fadeOutTime = dataNumber(*stage, "fadeOutTime", 0);
        double fadeOutDelay = dataNumber(*stage, "fadeOutDelay", 4000);
        const double quoteFadeInDelay = dataNumber(*stage, "quoteFadeInDelay", 0);
        const double authorFadeInDelay = dataNumber(*stage, "authorFadeInDelay", 0);
        _nextStage = kivo->chapters->getNextStage();
        const int n = kivo->chapters->getCurrent();

        auto* title = dynamic_cast<Label*>(stage->getProp("title"));
        auto* quote = dynamic_cast<Label*>(stage->getProp("quote"));
        auto* author = dynamic_cast<Label*>(stage->getProp("author"));
        if (!title || !quote || !author || !title->getVisual() || !quote->getVisual() ||
            !author->getVisual()) {
            engine::print("File error: the chapter card needs the labels title, quote and author");
            return;
        }
        // Done before the heights are measured further down, since they depend on the font size:
        // 20 becomes 14.
        if (settingOn("accessibilityOpenDyslexicFontEnabled")) quote->setSize(quote->getSize() * 0.7);

        const Json record = kivo->chapters->getQuote(n);
        const std::string own = recordText(record, "title");
        std::string titleText;
        // With five chapters, number 0 is the prologue, 3 reads "Chapter 3" and 6 is the epilogue.
        // A title in the chapter's own record takes the place of these in each case.
        if (n == 0)
            titleText = kivo->language->get(own.empty() ? "|Prologue|" : own);
        else if (n > kivo->chapters->getCount())
            titleText = kivo->language->get(own.empty() ? "|Epilogue|" : own);
        else
            titleText = own.empty() ? kivo->language->get("|Chapter|") + " " + std::to_string(n)
                                    : kivo->language->get(own);
        title->setText(titleText);
        quote->setText(kivo->language->get(recordText(record, "quote")));
        const std::string authorKey = recordText(record, "author");
        author->setText(authorKey.empty() ? std::string() : kivo->language->get(authorKey));
        // Set after the texts: an empty text has no height.
        if (authorKey.empty()) {
            // With no author there is less to read, so the card stays for three quarters of the
            // time, 3000 instead of the default 4000. The quote moves down here, before the
            // author's place is worked out from it.
            fadeOutDelay *= 0.75;
            quote->getVisual()->y += heightOf(title) / 2;
        }

        if (kivo->flyers) kivo->flyers->removeAllFlyers();

        for (Prop* label : {static_cast<Prop*>(title), static_cast<Prop*>(quote), static_cast<Prop*>(author)})
            label->getVisual()->alpha = 0;
        // The author goes below the quote: a quote at y 100 that is 40 high and an author 12 high
        // give 146.
        author->getVisual()->y = quote->getVisual()->y + heightOf(quote) + heightOf(author) / 2;

        Stage* card = stage;
        // The author's fade-in sets the pace, even when its text is empty, because its end starts
        // the three fade-outs. With an initial delay of 500, an author delay of 2000, a fade-in of
        // 1000 and a fade-out delay of 4000, the card begins to fade at 7500.
        stage->performWithDelay(
            initialDelay,
            [this, card, title, quote, author, fadeInTime, fadeOutTime, fadeOutDelay, quoteFadeInDelay,
             authorFadeInDelay](const Json&) {
                fade(*card, title, 1, fadeInTime, 0, "fadeIn1");
                fade(*card, quote, 1, fadeInTime, quoteFadeInDelay, "fadeIn2");
                fade(*card, author, 1, fadeInTime, authorFadeInDelay, "fadeIn3", [=, this] {
                    fade(*card, title, 0, fadeOutTime, fadeOutDelay, "fadeOut1");
                    fade(*card, quote, 0, fadeOutTime, fadeOutDelay, "fadeOut2");
                    fade(*card, author, 0, fadeOutTime, fadeOutDelay, "fadeOut3", [this] { finish(); });
                });
            },
            1, "initialDelay");

        kivo->flags->set("isChangingChapter", true);
        // The prologue, number 0, leaves the cursor alone; other cards take it away after half a
        // second.
        if (n != 0)
            stage->performWithDelay(
                500,
                [](const Json&) {
                    Pockle.Cursor.disable();
                    Pockle.Cursor.hide();
                },
                1, "hideCursor");
        if (kivo->camera) kivo->camera->disable();
        if (kivo->inventory) {
            kivo->inventory->close();
            kivo->inventory->_destroyIconNameLabel();
        }
        kivo->save();
    }

    void onUpdate(double) override {
        // Repeated each frame, so that whatever shows these again during the card is hidden once
        // more.
        if (kivo->hud) kivo->hud->hide();
        if (kivo->notifications) kivo->notifications->hide();
        if (kivo->inventory) kivo->inventory->clearPrimaryProp();
        const bool menuOpen = kivo->frontend && kivo->frontend->isOpen();
        for (const char* name : kFades) {
            if (!stage->getTransition(name)) continue;
            if (menuOpen)
                Pockle.Transition.pause(name);
            else
                Pockle.Transition.resume(name);
        }
        // Once finished, the card waits a moment to go: the flag is already down for good.
        if (!_finished && !stage->isFlag(kShowingFlag, true, kCardName))
            stage->setFlag(kShowingFlag, true, kCardName);
    }

    // Covers a card that is left by another way than finish, such as loading a slot, so the flag
    // does not stay up.
    void onDestroy() override { stage->setFlag(kShowingFlag, false, kCardName); }

  private:
    // The name is what lets onUpdate find the transition; done runs when the fade has ended and
    // carries the chain on.
    static void fade(Stage& card, Prop* label, double alpha, double time, double delay, const char* name,
                     std::function<void()> done = nullptr) {
        engine::TransitionParams params;
        params.time = time;
        params.delay = delay;
        params.values = {{"alpha", alpha}};
        params.onComplete = std::move(done);
        card.newTransition(label->getVisual(), std::move(params), "to", name);
    }

    void finish() {
        // With nowhere to go the card stays on screen.
        if (_nextStage.empty()) return;
        // Set before the flag is lowered below, or the next onUpdate would raise it again while
        // the card waits to be removed.
        _finished = true;
        // A plain timer: the change below takes the card's stage, and its timers, with it.
        const auto card = stage->weak();
        // The weak handle comes back empty if the card has already gone after 50 ms; the HUD is
        // shown either way.
        Pockle.Timer.performWithDelay(
            50,
            [card](const Json&) {
                if (kivo->hud) kivo->hud->show();
                if (Stage* left = card.get()) left->markForRemoval();
            },
            1, "removeCard");
        // Lowered before the stage changes, so that the next stage is not built while a chapter
        // change still seems to be under way.
        kivo->flags->set("isChangingChapter", false);
        if (kivo->notifications) kivo->notifications->setUpCameraTutorial();
        kivo->theatre->changeStage(_nextStage);
        if (kivo->notifications) kivo->notifications->show();
        if (!settingOn("cursorDisabled")) {
            Pockle.Cursor.enable();
            Pockle.Cursor.show();
        }
        stage->setFlag(kShowingFlag, false, kCardName);
        if (kivo->camera) kivo->camera->enable();
    }

    std::string _nextStage;
    bool _finished = false;
};

}  // namespace

KIVO_ROOM_SCRIPT(ChapterCard, "kivo.assets.stages.newChapter.stage")
