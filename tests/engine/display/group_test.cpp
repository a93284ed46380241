/*
 * Checks that a group can lose children while it is being drawn. A square's draw callback removes
 * itself, a sibling or every child in the middle of the frame; the test reads one pixel per square
 * from that frame, then one from a second frame drawn after the removal. The group being drawn
 * must therefore keep the current child alive and cope with its list changing.
 */
#include "engine/display/group.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/display/display.h"
#include "engine/display/factory.h"
#include "tests/support/gl_context.h"

using namespace engine::display;
using testing_support::pixelAt;

namespace {

// A square whose drawing runs a callback first, as objects that update themselves while drawn do.
class CallbackSquare : public Rect {
  public:
    CallbackSquare() : Rect(10, 10) {}
    std::function<void(CallbackSquare&)> onDraw;
    void emit(FrameBuilder& builder, const engine::render::Affine& toTarget, float alpha) override {
        // The callback runs before the square draws itself, so a square that has just been removed
        // still uses its own members on the next line.
        if (onDraw) onDraw(*this);
        Rect::emit(builder, toTarget, alpha);
    }
};

}  // namespace

// Four squares in a row in a group that holds the only reference to them; the second one's
// drawing removes something. What was not removed before its turn is still drawn.
TEST(GroupDrawing, ObjectRemovedDuringItsOwnDrawIsSafe) {
    struct Case {
        const char* name;
        std::function<void(CallbackSquare&, Group&)> action;
        // What shows in the frame where the removal happens: squares drawn earlier and the one
        // being drawn stay, later ones are missing only if removed.
        bool shown[4];
        bool secondShownNextFrame;
    } cases[] = {
        {"itself", [](CallbackSquare& self, Group&) { self.removeSelf(); }, {true, true, true, true}, false},
        {"the next sibling",
         [](CallbackSquare&, Group& g) { g.remove(std::size_t{2}); },
         {true, true, false, true},
         true},
        {"every child", [](CallbackSquare&, Group& g) { g.removeAll(); }, {true, true, false, false}, false},
    };
    testing_support::GlContext gl{569, 320};
    ASSERT_TRUE(gl.ok());
    for (const auto& c : cases) {
        Display::current().reset();
        Display::current().configure(569, 320);
        Display::current().setBackgroundColour({0, 0, 0, 1});
        auto row = newGroup(nullptr);
        for (int i = 0; i < 4; ++i) {
            auto sq = std::make_shared<CallbackSquare>();
            sq->x = 10 + 20 * i;
            sq->y = 10;
            sq->setFillColor({1, 1, 1, 1});
            if (i == 1) {
                // A plain pointer, since a shared one held by a child of the group would form a
                // cycle.
                Group* g = row.get();
                auto action = c.action;
                // Held through a pointer so the callback, whose own captures are read-only, can
                // set it. Firing once matters: a second removal at index 2 would take another
                // square.
                auto fired = std::make_shared<bool>(false);
                sq->onDraw = [g, action, fired](CallbackSquare& self) {
                    if (*fired) return;  // once
                    *fired = true;
                    action(self, *g);
                };
            }
            row->insert(sq);
        }
        auto shot = Display::current().captureBoundsTexture(Bounds::of(0, 0, 80, 20));
        ASSERT_NE(shot, nullptr) << c.name;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(pixelAt(*shot, 10 + 20 * i, 10)[0], c.shown[i] ? 255 : 0) << c.name << ": square " << i;
        // Draws again with the callback spent, so only the list the first frame left behind
        // counts.
        auto after = Display::current().captureBoundsTexture(Bounds::of(0, 0, 80, 20));
        ASSERT_NE(after, nullptr);
        EXPECT_EQ(pixelAt(*after, 30, 10)[0], c.secondShownNextFrame ? 255 : 0)
            << c.name << ": the next frame";
    }
}
