#pragma once

#include <memory>

#include "kivo/frontend/elements/button.h"
#include "kivo/frontend/elements/label.h"
#include "kivo/frontend/screen.h"

// The main menu for now: the game's title and "Play", which closes the menus and starts play.
class MainMenu : public Screen {
  public:
    explicit MainMenu(const Json& params = nullptr);

    void build() override;
    // The game saves whenever the main menu is shown.
    void onShow(const Json& params) override;

    const std::shared_ptr<elements::Label>& titleLabel() const { return _title; }
    const std::shared_ptr<elements::Button>& playButton() const { return _play; }

  private:
    Json _params;
    std::shared_ptr<elements::Label> _title;
    std::shared_ptr<elements::Button> _play;
};
