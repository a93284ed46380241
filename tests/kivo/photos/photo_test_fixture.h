/*
 * Gives the photo tests a known starting state on the global game object and puts fresh parts back
 * afterwards. SetUp pins the clock, loads the core, replaces theatre, camera and album, and only
 * then starts recording events; the helpers take photos, build pointer events and read back pages
 * and event counts. Tests move time on by changing now, which the pinned clock reads on each call.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/files/files.h"
#include "engine/render/image_io.h"
#include "engine/runtime/runtime.h"
#include "kivo/core/core.h"
#include "kivo/core/entry.h"
#include "kivo/core/flags.h"
#include "kivo/frontend/frontend.h"
#include "kivo/frontend/popup.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/libs/time/timer_library.h"
#include "kivo/libs/utilities/epoch_clock.h"
#include "kivo/navigation/flyers.h"
#include "kivo/photos/camera.h"
#include "kivo/photos/photo_album.h"
#include "kivo/stage/theatre.h"
#include "tests/support/gl_context.h"
#include "tests/support/stepping.h"
#include "tests/support/temp_dirs.h"

// The name of the popup showing, "" when none.
inline std::string currentPopupName() {
    const Popup* popup = kivo->frontend->getCurrentPopup();
    return popup ? popup->getName() : std::string();
}

// Answers the popup showing as its button number index does: the popup goes, then its callback.
inline void answerPopup(int index) {
    // The pointer is fetched before hiding, and the callback runs last, so a popup that the
    // callback shows is not hidden again. With no popup showing, the call does nothing.
    Popup* popup = kivo->frontend->getCurrentPopup();
    if (!popup) return;
    kivo->frontend->hidePopup();
    popup->callBack(index);
}

// The photo room current, a fresh camera and album on slot 1, a pinned wall clock and every
// camera and photo album event recorded.
class PhotoFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        // The clock captures this, so it reads the current value of now; TearDown has to unset it
        // before the fixture dies.
        pockle::setEpochSecondsForTesting([this] { return now; });
        loadCore();
        ASSERT_NE(kivo, nullptr);
        ASSERT_TRUE(gl.ok());
        kivo->frontend->close();
        kivo->frontend->hidePopup();  // the fresh slot's full-screen offer
        kivo->theatre = std::make_unique<Theatre>(Json{{"firstStage", "test-photos"}});
        Pockle.Settings.set("stageTransitionsEnabled", false, true);
        kivo->flags->reset();
        kivo->camera = std::make_unique<Camera>();
        kivo->photoAlbum = std::make_unique<PhotoAlbum>();
        kivo->photoAlbum->postInit();
        kivo->camera->onLoad("slot1");
        ASSERT_TRUE(kivo->theatre->changeStage("test-photos"));
        // Registered last, so events sent during the setup are not counted. Each one is kept as
        // type/phase, for example camera/photoEdited, with a missing field read as empty text.
        _listener = engine::runtime().events().addEventListener("kivo", [this](const Json& e) {
            const std::string type = e.value("type", "");
            if (type == "camera" || type == "photoAlbum") events.push_back(type + "/" + e.value("phase", ""));
            return false;
        });
    }
    void TearDown() override {
        // The listener captures this as well and must go before the fixture does. The parts
        // replaced below live on the global game object, where the next test would otherwise find
        // this test's state.
        engine::runtime().events().removeEventListener(_listener);
        kivo->photoAlbum->dropCanvas();
        kivo->flyers->_flyers.clear();
        kivo->camera = std::make_unique<Camera>();
        kivo->photoAlbum = std::make_unique<PhotoAlbum>();
        kivo->theatre = std::make_unique<Theatre>();
        kivo->flags->reset();
        for (auto key : {"stageTransitionsEnabled", "cameraEditingAccuracy"})
            Pockle.Settings.reset(std::string(key), true);
        pockle::setEpochSecondsForTesting(nullptr);
    }

    // Photos taken without flash or flight, one a second.
    std::vector<Camera::PhotoId> takePhotos(int n) {
        std::vector<Camera::PhotoId> ids;
        // now advances even when no photo comes back, and ends one second past the last attempt:
        // two photos from 1700000000 are taken at ...000 and ...001 and leave now at ...002. The
        // result can be shorter than n.
        for (int i = 0; i < n; ++i, ++now)
            if (auto id = kivo->camera->takePhoto(Json{{"hideAnimation", true}, {"hideFlash", true}}))
                ids.push_back(*id);
        testing_support::stepFrames(1);
        return ids;
    }
    void openAlbum() {
        kivo->photoAlbum->open();
        testing_support::stepFrames(2);
    }
    std::vector<std::string> notePages() const {
        auto dir = dirs.documents() / "notes" / "slot1";
        return engine::files::list(dir);
    }
    std::size_t countOf(const std::string& event) const {
        return static_cast<std::size_t>(std::count(events.begin(), events.end(), event));
    }
    static Json pointer(double x, double y, const char* phase) {
        // The id is the same in every event, so a press, its moves and its release count as one
        // pointer. A null phase leaves the key out.
        Json e = {{"x", x}, {"y", y}, {"id", 1}};
        if (phase) e["phase"] = phase;
        return e;
    }

    // Members are constructed before SetUp runs, so the folders and the GL context exist when
    // loadCore is called.
    testing_support::TempDirs dirs;
    testing_support::GlContext gl;
    std::int64_t now = 1'700'000'000;
    std::vector<std::string> events;
    engine::ListenerId _listener = 0;
};
