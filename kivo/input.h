#pragma once

#include <string_view>

#include "engine/display/display_object.h"
#include "kivo/core_roles.h"

// Stand-in for the framework input until it is built: the two switches the core tests, and
// "interact" bound to the primary mouse button when nothing bound it yet.
class Input : public InputRole {
  public:
    Input();
    // Clears the input-disabled flag and enables the cursor unless the settings keep it off.
    virtual void enable();
    // Disables and hides the cursor and sets the input-disabled flag.
    virtual void disable();
    virtual bool isDisabled() const { return _disabled; }
    void enableKeyboard() { _keyboardDisabled = false; }
    void disableKeyboard() { _keyboardDisabled = true; }
    virtual bool isKeyboardDisabled() const { return _keyboardDisabled; }
    // Points of interest the steered cursor jumps between, by section and id.
    virtual void registerPointOfInterest(std::string_view, const engine::display::DisplayObjectPtr&,
                                         std::string_view) {}
    virtual void removePointOfInterest(std::string_view, std::string_view) {}

  private:
    bool _disabled = false;
    bool _keyboardDisabled = false;
};
