#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/display/paint.h"
#include "kivo/stage/prop.h"

// Named states, one display object each, of which one shows at a time.
class States : public Prop {
  public:
    struct State {
        engine::display::DisplayObjectPtr object;
        // The image of an image state, applied only while the state shows.
        std::optional<engine::display::Paint> paint;
    };

    States(std::string_view id, Stage* stage, const Json& definition,
           std::string_view baseDirectory = "game");

    // A name that is no state hides every state.
    void setState(std::string_view name);
    const std::optional<std::string>& getState() const { return _state; }
    const std::map<std::string, State, std::less<>>& getStates() const { return _states; }
    std::size_t countStates() const { return _states.size(); }

    bool kivo(const Json& event) override;

    // Filled in by the factory.
    std::map<std::string, State, std::less<>>& states() { return _states; }

  protected:
    DisplayObjectPtr _initVisual(Json& v) override;
    Json debugState() const override { return _state ? Json(*_state) : Json(); }

  private:
    std::map<std::string, State, std::less<>> _states;
    std::optional<std::string> _state;
};
