/*
 * Stores the input state that the setters put in and hands it back to the queries. Nothing changes
 * by itself: update does no work, so a "justPressed" stays until another state is set.
 */
#include "kivo/input_seam.h"

void InputSeam::init(const Json&) {}
void InputSeam::update(double) {}
void InputSeam::shouldBackButtonBeCaught(bool caught) {
    _backButtonCaught = caught;
}

std::optional<InputSeam::Point> InputSeam::mousePosition() const {
    return _mouse;
}

std::string InputSeam::buttonState(std::string_view action) const {
    // An action without a stored state counts as "released".
    auto it = _states.find(action);
    return it == _states.end() ? "released" : it->second;
}

bool InputSeam::anyButtonInState(std::string_view action, std::string_view state) const {
    return buttonState(action) == state;
}

bool InputSeam::isHeld(std::string_view action) const {
    std::string s = buttonState(action);
    return s == "pressed" || s == "justPressed";
}

InputSeam::Stick InputSeam::stick(int index) const {
    // Any index but 1 means the left stick, so no index reaches outside the array.
    return _sticks[index == 1 ? 1 : 0];
}
void InputSeam::setStick(int index, Stick value) {
    _sticks[index == 1 ? 1 : 0] = value;
}

void InputSeam::setButtonState(std::string_view action, std::string_view state) {
    _states[std::string(action)] = std::string(state);
}
