// The balloon vent: the loaded gun bursts the front balloon first, the back one only once the
// ring cushions the shaft, and hands the gun back empty each time.

#include <gtest/gtest.h>

#include "tests/game/stages/city2/house/inside/house_room.h"

namespace {

using namespace house_test;

// Each shot is decided by flags and not by aim: the tests fire at one and the same point, and the
// stage picks the front balloon, then the back one, or refuses the gun. The ring's flag is kept by
// the utility room and decides both whether the egg lands whole and whether the back balloon may
// be shot. A refused gun stays loaded, and an accepted one turns back into the plain gun. Sounds
// come in two parts, the shot at once and the egg's fall later.
const char* const kBalloons = "city2-house-inside-bedroom-vent";
const char* const kUtility = "city2-house-inside-utility";
const char* const kCushion = "|I think I need to put something at the bottom to cushion this one.|";
const char* const kSafe = "|This one shouldn't break this time.|";

class BalloonVent : public HouseRoom {
  protected:
    // A description that is not a plain string comes back as an empty one, so a test can compare
    // texts without a type error from the Json.
    std::string description(const char* id) {
        const Json& d = prop(id)->getDescription();
        return d.is_string() ? d.get<std::string>() : "";
    }
    // The gun loaded as a player loads it: the pellet combined with it.
    void loadGun() {
        give("gun");
        give("bb");
        kivo->inventory->combine("gun", "bb");
        // Stops the helper early if combining failed; the test itself goes on and would then fail
        // at its own checks.
        ASSERT_TRUE(held("loadedGun"));
    }
};

TEST_F(BalloonVent, TheFirstShotBurstsTheFrontBalloonAndItsEggBreaksWithoutTheRing) {
    enter(kBalloons);
    loadGun();
    sounds();
    useAt("loadedGun", 0, 100);
    EXPECT_TRUE(isOn("frontBalloonShot", kBalloons));
    EXPECT_FALSE(shown("frontBalloon"));
    EXPECT_TRUE(shown("backBalloon"));
    EXPECT_FALSE(held("loadedGun"));
    EXPECT_TRUE(held("gun"));
    auto played = sounds();
    ASSERT_TRUE(has(played, "house-gunFire") && has(played, "house-balloonPop"));
    // Compares positions in the log: the gun must be heard before the balloon. The ASSERT above
    // makes sure that both are there.
    EXPECT_LT(std::find(played.begin(), played.end(), "house-gunFire"),
              std::find(played.begin(), played.end(), "house-balloonPop"));
    // The egg has not landed yet; its hit on the metal is heard only within the frames stepped
    // next.
    EXPECT_FALSE(has(played, "house-metalHit"));
    stepFrames(32);
    EXPECT_TRUE(has(sounds(), "house-metalHit"));
    EXPECT_FALSE(isOn("eggShotSafely", kUtility));
}

TEST_F(BalloonVent, WithTheRingPlacedTheFirstShotIsStillTheFrontAndItsEggLandsWhole) {
    setFlag("ringPlaced", true, kUtility);
    enter(kBalloons);
    loadGun();
    sounds();
    useAt("loadedGun", 0, 100);
    EXPECT_TRUE(isOn("frontBalloonShot", kBalloons));
    // The ring being ready does not let one shot take both balloons, nor skip the front one.
    EXPECT_FALSE(isOn("backBalloonShot", kBalloons));
    EXPECT_TRUE(isOn("eggShotSafely", kUtility));
    // The same wait as in the test without the ring, so silence here means that the hit never
    // comes and is not just late.
    stepFrames(32);
    EXPECT_FALSE(has(sounds(), "house-metalHit"));
}

TEST_F(BalloonVent, TheBackBalloonWaitsForTheRing) {
    setFlag("frontBalloonShot", true, kBalloons);
    enter(kBalloons);
    EXPECT_FALSE(shown("frontBalloon"));
    loadGun();
    useAt("loadedGun", 0, 100);
    // A refused shot costs nothing: the pellet is still in the gun, so the same gun is used again
    // below.
    EXPECT_TRUE(held("loadedGun"));
    EXPECT_FALSE(isOn("backBalloonShot", kBalloons));

    // Set while the stage is running and without entering again, so the ring has to be looked up
    // at the moment of the shot.
    setFlag("ringPlaced", true, kUtility);
    useAt("loadedGun", 0, 100);
    EXPECT_TRUE(isOn("backBalloonShot", kBalloons));
    EXPECT_FALSE(shown("backBalloon"));
    EXPECT_TRUE(isOn("eggShotSafely", kUtility));
    EXPECT_TRUE(held("gun"));
}

TEST_F(BalloonVent, NothingLeftToShootAndTheUnloadedGunAreNotTaken) {
    enter(kBalloons);
    give("gun");
    useAt("gun", 0, 100);
    EXPECT_FALSE(isOn("frontBalloonShot", kBalloons));
    EXPECT_TRUE(held("gun"));
    // The plain gun is dropped so that the second half starts with the loaded one alone.
    kivo->inventory->dropItem("gun");

    setFlag("frontBalloonShot", true, kBalloons);
    setFlag("backBalloonShot", true, kBalloons);
    setFlag("ringPlaced", true, kUtility);
    enter(kBalloons);
    EXPECT_FALSE(shown("frontBalloon"));
    EXPECT_FALSE(shown("backBalloon"));
    give("loadedGun");
    useAt("loadedGun", 0, 100);
    EXPECT_TRUE(held("loadedGun"));
}

TEST_F(BalloonVent, TheBalloonsKeepTheirOwnDescriptionsUntilOneBursts) {
    enter(kBalloons);
    const std::string front = description("frontBalloon");
    EXPECT_FALSE(front.empty());
    EXPECT_NE(front, kCushion);
    EXPECT_NE(front, kSafe);

    // The texts are checked after entering again, as the stage picks them from the flags when it
    // is built.
    setFlag("frontBalloonShot", true, kBalloons);
    enter(kBalloons);
    EXPECT_EQ(description("backBalloon"), kCushion);
    tap("backBalloon");
    EXPECT_TRUE(said(kCushion));

    setFlag("ringPlaced", true, kUtility);
    enter(kBalloons);
    EXPECT_EQ(description("backBalloon"), kSafe);
    // Once the ring is placed both balloons carry the new text, even the front one that has
    // already burst and is hidden.
    EXPECT_EQ(description("frontBalloon"), kSafe);
}

TEST_F(BalloonVent, AfterAShotThePelletLiesInTheLowerVentAgain) {
    enter(kBalloons);
    loadGun();
    useAt("loadedGun", 0, 100);
    // The pellet is used up by the shot, and this stage has to offer it again or the player could
    // not load the gun for the second balloon.
    enter("city2-house-inside-utility-vent-brokenEgg");
    EXPECT_TRUE(shown("bb"));
}

}  // namespace
