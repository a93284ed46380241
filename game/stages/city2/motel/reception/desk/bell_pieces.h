#pragma once

#include <string>

class Stage;

// The broken bell of the reception desk, mended the same way on the desk and in its close-up.
namespace motel_bell {

inline constexpr const char* kBell = "city2-motel-reception-desk-bell";

// The bell's look, 1 + the pieces fitted (1 when never stored), written back at once.
int bellStage(Stage& stage);
// Shows only the "bellStage" look whose index is the bell stage.
void showLook(Stage& stage, int bellStage);
// A bell piece fitted in order (consumed), one out of order refused; the UV torch shows the card's
// clue once the code box is open. True when the use is consumed.
bool useItem(Stage& stage, const std::string& itemId);

}  // namespace motel_bell
