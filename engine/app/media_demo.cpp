/*
 * Fills a group with a backdrop, caption, video, particle emitter and sound, placed as fractions
 * of the current display's content size. It starts the video and the tone at once and returns
 * handles to what it made, apart from the backdrop.
 */
#include "engine/app/media_demo.h"

#include "engine/audio/audio_engine.h"
#include "engine/display/display.h"
#include "engine/display/factory.h"
#include "engine/particles/emitter_display.h"
#include "engine/video/video_display.h"

namespace engine::app {

using namespace display;

namespace {
constexpr const char* kClip = "engine/app/demo/clip.ogv";
constexpr const char* kFountain = "engine/app/demo/fountain.json";
constexpr const char* kTone = "engine/app/demo/tone.ogg";
}  // namespace

MediaDemo buildMediaDemo(Group& parent) {
    Display& d = Display::current();
    const double W = d.contentWidth(), H = d.contentHeight();
    MediaDemo demo;

    // Sized by the actual content area and not by W and H, which the other parts are placed by.
    auto back = newRect(&parent, d.contentCenterX(), d.contentCenterY(), d.actualContentWidth(),
                        d.actualContentHeight());
    back->setFill(Paint::gradient({0.06f, 0.07f, 0.12f, 1}, {0.16f, 0.10f, 0.20f, 1}));

    demo.caption = newText(
        &parent, Text::Options{"Video, particles and sound", "native.systemFontBold", 20, 0, 0, "center"},
        W / 2, 30);
    demo.caption->setFillColor({0.95f, 0.9f, 0.8f, 1});

    demo.video = video::newVideo(&parent, kClip, W * 0.3, H * 0.5, W * 0.4, H * 0.5);
    std::weak_ptr<video::VideoDisplay> weakVideo = demo.video;
    // The video keeps this listener, so a strong pointer captured here would keep the video alive
    // through itself.
    demo.video->setListener([weakVideo](const Json& event) {
        // The clip loops.
        if (event.value("phase", "") != "ended") return;
        if (auto v = weakVideo.lock()) v->play();
    });
    demo.video->play();

    demo.emitter = particles::newEmitter(&parent, kFountain, W * 0.75, H * 0.75);

    demo.tone = audio::instance().loadSound(kTone);
    // A failed load gives null and a refused play gives channel 0, so toneChannel is 0 either way.
    if (demo.tone) demo.toneChannel = audio::instance().play(demo.tone).channel;
    return demo;
}

}  // namespace engine::app
