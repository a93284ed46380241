#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/display/group.h"
#include "engine/display/text.h"
#include "engine/json.h"

namespace wendle {

// What the splash draws: the gradient back, the title and subtitle letters with their shadows
// and the six jittering logo segments, with their entrance and exit animations. Everything
// lives in the kit's group and goes with it.
class SplashArt {
  public:
    // Transitions of the kit carry this tag, so destroying the kit stops them all.
    static constexpr const char* kTag = "wendle";

    SplashArt(const Json& config, engine::display::Group& parent);

    // Entrance; arrived runs when the last subtitle letter's shadow (else the title's shadow)
    // comes to rest.
    void enter(std::function<void()> arrived);
    // Exit; gone runs when the last letter's shadow (else the title's shadow) has left.
    void exit(std::function<void()> gone);
    // Without animation: both simply show at full alpha.
    void showStill();
    void startJitter();

    bool logoContains(double x, double y) const;
    // showLogo/showText false leave that part hidden.
    void setVisible(bool showText, bool showLogo);

    const engine::display::GroupPtr& textBlock() const { return _text; }
    const engine::display::GroupPtr& logo() const { return _logo; }
    const std::vector<engine::display::GroupPtr>& segments() const { return _segments; }
    const std::vector<double>& restingX() const { return _restingX; }
    const std::vector<std::shared_ptr<engine::display::Text>>& letters() const { return _letters; }

  private:
    std::shared_ptr<engine::display::Text> addText(engine::display::Group& parent, const std::string& text,
                                                   const std::string& font, double size);
    void jitter(std::size_t segment);

    Json _config;
    engine::display::GroupPtr _text;
    engine::display::GroupPtr _row;
    engine::display::GroupPtr _logo;
    std::shared_ptr<engine::display::Text> _title;
    std::shared_ptr<engine::display::Text> _titleShadow;
    std::vector<std::shared_ptr<engine::display::Text>> _letters;
    std::vector<std::shared_ptr<engine::display::Text>> _letterShadows;
    std::vector<double> _letterX;
    std::vector<engine::display::GroupPtr> _segments;
    std::vector<engine::display::DisplayObjectPtr> _segmentImages;
    std::vector<double> _restingX;
    double _titleX = 0;
    double _shadowX = 0;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace wendle
