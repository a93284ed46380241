/*
 * Fills the given group with a fixed picture, placed by fractions of the content size so that the
 * layout follows the display's configuration. The display must therefore be configured before the
 * call, and a later change of size does not move what was built. Only the walker goes on changing
 * afterwards, through an enterFrame listener that outlasts this function.
 */
#include "engine/app/demo_scene.h"

#include <cmath>

#include "engine/display/display.h"
#include "engine/display/factory.h"
#include "engine/runtime/runtime.h"

namespace engine::app {

using namespace display;

void buildDemoScene(Group& parent) {
    Display& d = Display::current();
    double W = d.contentWidth(), H = d.contentHeight();

    // Made first, so that everything added later lies over it. It takes the actual content size,
    // while the other objects are placed by the plain content size.
    auto sky = newRect(&parent, d.contentCenterX(), d.contentCenterY(), d.actualContentWidth(),
                       d.actualContentHeight());
    sky->setFill(Paint::gradient({0.10f, 0.12f, 0.25f, 1}, {0.35f, 0.20f, 0.35f, 1}));

    auto title =
        newText(&parent, Text::Options{"Skelmira", "native.systemFontBold", 36, 0, 0, "center"}, W / 2, 40);
    title->setFillColor({0.98f, 0.92f, 0.75f, 1});
    auto subtitle = newText(&parent,
                            Text::Options{"The engine is running. Shapes, text, images, a sprite and a blur, "
                                          "drawn through the display list.",
                                          "", 11, 300, 0, "center"},
                            W / 2, 80);
    subtitle->setFillColor({0.85f, 0.85f, 0.95f, 1});

    auto box = newRect(&parent, W * 0.15, H * 0.5, 70, 50);
    box->setFillColor({0.85f, 0.25f, 0.25f, 1});
    box->setStrokeColor({1, 1, 1, 1});
    box->setStrokeWidth(3);
    box->rotation = -8;

    auto pill = newRoundedRect(&parent, W * 0.33, H * 0.5, 80, 44, 14);
    pill->setFill(Paint::gradient({1, 0.85f, 0.2f, 1}, {0.95f, 0.45f, 0.1f, 1}));

    auto disc = newCircle(&parent, W * 0.5, H * 0.5, 26);
    disc->setFillColor({0.2f, 0.75f, 0.45f, 1});
    disc->setStrokeColor({0.05f, 0.2f, 0.1f, 1});
    disc->setStrokeWidth(4);

    std::vector<double> star;
    // Ten corners, 36 degrees apart, alternate between radius 30 and 12 to give five points.
    // Corner 0 is at -90 degrees, (0, -30), the tip at the top since y grows downwards; corner 1
    // is at -54 degrees, about (7.1, -9.7), a notch.
    for (int i = 0; i < 10; ++i) {
        double a = i * M_PI / 5 - M_PI / 2, r = i % 2 ? 12 : 30;
        star.push_back(std::cos(a) * r);
        star.push_back(std::sin(a) * r);
    }
    auto poly = newPolygon(&parent, W * 0.67, H * 0.5, star);
    poly->setFillColor({0.55f, 0.7f, 1, 1});

    auto line = newLine(&parent, W * 0.08, H * 0.68, W * 0.3, H * 0.62);
    line->append(W * 0.5, H * 0.7);
    line->append(W * 0.7, H * 0.62);
    line->setStrokeColor({1, 1, 1, 0.7f});
    line->setStrokeWidth(2);

    auto badge = newImageRect(&parent, "engine/app/demo/badge.png", 64, 64);
    badge->x = W * 0.85;
    badge->y = H * 0.5;

    auto blurred = newImageRect(&parent, "engine/app/demo/badge.png", 64, 64);
    blurred->x = W * 0.85;
    blurred->y = H * 0.8;
    blurred->alpha = 0.9;
    blurred->setEffect("blur");

    auto sheet = ImageSheet::fromFile("engine/app/demo/walker.png",
                                      Json{{"width", 32}, {"height", 32}, {"numFrames", 4}});
    // Without the sheet the walker and its listener are left out, and the rest of the scene
    // stands.
    if (sheet) {
        auto walker =
            newSprite(&parent, sheet, Json{{"name", "walk"}, {"start", 1}, {"count", 4}, {"time", 400}});
        walker->y = H * 0.82;
        walker->play();
        // The listener holds the sprite weakly, so it does not keep it alive; once the sprite is
        // gone, lock() gives null and the call does nothing.
        std::weak_ptr<DisplayObject> weak = walker;
        runtime().events().addEventListener("enterFrame", [weak, W](const Json& e) {
            if (auto w = weak.lock()) {
                double t = e.value("time", 0.0) / 1000.0;
                // The sine is mapped to 0..1, so x swings between 0.1 W and 0.7 W, passing 0.4 W
                // at time 0. A full swing there and back takes 2 pi / 0.8, about 7.9 seconds.
                w->x = W * 0.1 + (W * 0.6) * (0.5 + 0.5 * std::sin(t * 0.8));
            }
            return false;
        });
    }
}

}  // namespace engine::app
