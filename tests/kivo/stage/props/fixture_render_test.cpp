// The fixture stage "test-props" drawn: every kind of prop shows.

#include <gtest/gtest.h>

#include "engine/display/display.h"
#include "engine/particles/emitter_display.h"
#include "engine/runtime/runtime.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/time/timer_library.h"
#include "tests/kivo/stage/props/props_fixture.h"
#include "tests/support/gl_context.h"
#include "tests/support/stepping.h"

namespace {

TEST(PropsRender, TheFixtureStageShowsOneOfEachKind) {
    testing_support::GlContext gl{569, 320};
    if (!gl.ok()) GTEST_SKIP() << "no GL context";
    testing_support::TempDirs dirs;
    loadCore();
    ASSERT_NE(kivo, nullptr);
    // A core's "Saving game..." timer outlives the core: none may fire while this test steps.
    Pockle.Timer.cancel();
    Stage stage("game/stages/test/props");
    stage.build();
    stage.postBuild();
    stage.show();
    // The sparks are stepped here by whole frames: on the runtime's clock they would follow how
    // long the process has run.
    auto sparks =
        std::dynamic_pointer_cast<engine::particles::EmitterDisplay>(stage.getProp("emitter")->getVisual());
    ASSERT_TRUE(sparks);
    sparks->emitter().setAutoUpdate(false);
    // The animation steps at 30 frames, the sprite plays and the sparks rise.
    for (int i = 0; i < 40; ++i) {
        engine::runtime().step();
        sparks->emitter().update(1.0 / 60.0);
        sparks->sync();
        stage.update(1);
    }
    ASSERT_TRUE(stage.getContainer());
    auto image = engine::display::Display::current().captureObjectTexture(*stage.getContainer());
    ASSERT_TRUE(image);
    EXPECT_TRUE(testing_support::matchesReference(*image, "props-fixture-stage", 8));
    stage.destroy();
    Pockle.Timer.cancel();
}

}  // namespace
