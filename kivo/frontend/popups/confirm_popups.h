#pragma once

#include <memory>

#include "kivo/frontend/popup.h"

// The small popups that confirm or announce one thing. On each the first button ("No" or "Ok")
// reports index 1 and "Yes" index 2.
namespace popups {

std::unique_ptr<Popup> newExitGame();
std::unique_ptr<Popup> newResetGame();
std::unique_ptr<Popup> newResetSettings();
// Both call the callback after the popup is hidden.
std::unique_ptr<Popup> newDeletePhoto();
std::unique_ptr<Popup> newHitPhotoLimit();
std::unique_ptr<Popup> newEnableFullscreen();
// Named "EnableTutorial"; it closes the menus when shown and calls the callback before hiding.
std::unique_ptr<Popup> newEnableTutorial();

}  // namespace popups
