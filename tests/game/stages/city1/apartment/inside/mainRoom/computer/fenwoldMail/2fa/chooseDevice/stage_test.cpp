// The device choice: any device leads to the code screen, only the smart device sends the code.

#include <gtest/gtest.h>

#include <string>

#include "tests/game/stages/city1/apartment/apartment_room.h"

namespace {

using namespace apartment_test;

// Drives the device dropdown by taps and follows one choice through the marker beside the device,
// the selectedDevice flag of this stage and the 2faSent flag of the computer stage. The
// parameterised suite walks the same path for phone, smart and email; two plain tests cover next
// without a choice and a choice that is changed. The entries are hidden until the dropdown is
// tapped, so that tap has to come first.
const char* const kComputer = "city1-apartment-inside-mainRoom-computer";
const char* const kChoose = "city1-apartment-inside-mainRoom-computer-fenwoldMail-2fa-chooseDevice";
const char* const kPin = "city1-apartment-inside-mainRoom-computer-fenwoldMail-2fa-enterPin";

class ChooseDevice : public ApartmentRoom {
  protected:
    static void choose(const std::string& device) {
        tap("dropdown");
        tap("dropdown-" + device);
    }
};

class ChooseDeviceEach : public ChooseDevice, public ::testing::WithParamInterface<std::string> {};

TEST_P(ChooseDeviceEach, TheChosenDeviceIsMarkedKeptAndLeadsToTheCodeScreen) {
    const std::string device = GetParam();
    enter(kChoose);
    EXPECT_FALSE(shown("dropdown-phone"));
    tap("dropdown");
    EXPECT_TRUE(shown("dropdown-smart"));
    tap("dropdown-" + device);
    EXPECT_FALSE(shown("dropdown-smart"));
    EXPECT_EQ(alpha(device + "-selected"), 1);
    EXPECT_EQ(flag(kChoose, "selectedDevice"), Json(device));
    // A second visit must bring back the marker but not the open list.
    enter(kChoose);
    EXPECT_EQ(alpha(device + "-selected"), 1);
    EXPECT_FALSE(shown("dropdown-" + device));
    tap("next");
    EXPECT_EQ(stageName(), kPin);
    // Compares two booleans: for smart the flag must be true, for phone and email it may be unset
    // or false.
    EXPECT_EQ(flag(kComputer, "2faSent") == Json(true), device == "smart");
}

INSTANTIATE_TEST_SUITE_P(Devices, ChooseDeviceEach, ::testing::Values("phone", "smart", "email"),
                         [](const auto& info) { return info.param; });

TEST_F(ChooseDevice, NextWithNoDeviceChosenDoesNothing) {
    enter(kChoose);
    tap("next");
    EXPECT_EQ(stageName(), kChoose);
    EXPECT_EQ(alpha("next"), 0.01);
}

TEST_F(ChooseDevice, ChoosingAgainMovesTheMarkerAndSmartThenSendsTheCode) {
    enter(kChoose);
    choose("phone");
    tap("next");
    // Stricter than the check in the suite above: after phone the flag must be unset, so the true
    // found at the end can come only from the second choice.
    EXPECT_TRUE(flag(kComputer, "2faSent").is_null());
    enter(kChoose);
    tap("dropdown");
    EXPECT_EQ(alpha("phone-selected"), 0.01);
    tap("dropdown-smart");
    EXPECT_EQ(alpha("smart-selected"), 1);
    EXPECT_EQ(alpha("phone-selected"), 0.01);
    tap("next");
    EXPECT_EQ(flag(kComputer, "2faSent"), Json(true));
}

}  // namespace
