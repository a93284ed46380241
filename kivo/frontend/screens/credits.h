#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/json.h"
#include "kivo/frontend/elements/scrollview.h"
#include "kivo/frontend/screens/controls.h"

// The credits screen: the lines of game/config/credits.cfg in a scroll view that moves slowly
// up by itself, headed by their categories. Every visit starts from the top with the automatic
// scroll on; a scroll action stops it until the list is dragged and let go.
class Credits : public Screen {
  public:
    static constexpr double kDefaultScrollSpeed = 0.25;

    // Reads game/config/credits.cfg.
    Credits();
    explicit Credits(Json config);
    ~Credits() override;

    void build() override;
    void layOut() override;
    void update(double dt) override;
    void onShow(const Json& params) override;
    void onUpdate() override;

    const titled_screen::TitleAndBack& titleAndBack() const { return _titleAndBack; }
    const std::shared_ptr<elements::Scrollview>& creditsGroup() const { return _creditsGroup; }
    // Units a frame at the nominal frame rate.
    double scrollSpeed() const { return _scrollSpeed; }

  private:
    void buildLines(const Json& items);

    Json _config;
    titled_screen::TitleAndBack _titleAndBack;
    std::shared_ptr<elements::Scrollview> _creditsGroup;
    std::optional<double> _firstY;
    double _scrollSpeed = kDefaultScrollSpeed;
    double _dt = 1;
    std::string _cancelTimer;
};
