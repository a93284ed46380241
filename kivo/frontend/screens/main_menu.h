#pragma once

#include <memory>
#include <vector>

#include "kivo/frontend/elements/button.h"
#include "kivo/frontend/elements/image.h"
#include "kivo/frontend/elements/label.h"
#include "kivo/frontend/screen.h"

// The screen at start-up and whenever the menus open during play: the game's title (text or
// image), the column of buttons and the social row. Showing it puts the player's tools away and
// saves the game.
class MainMenu : public Screen {
  public:
    explicit MainMenu(const Json& config = nullptr);

    void build() override;
    void layOut() override;
    void update(double dt) override;
    void onShow(const Json& params) override;
    void onHide() override;

    // Resume when play has started and the menus were closed since; New otherwise.
    static bool offersResume();

    const std::shared_ptr<elements::Label>& titleLabel() const { return _title; }
    const std::shared_ptr<elements::Image>& titleImage() const { return _titleImage; }
    // The buttons in column order, shown or not: new, resume, load, settings, controls, credits,
    // reset, exit.
    const std::vector<std::shared_ptr<elements::Button>>& buttons() const { return _buttons; }
    std::shared_ptr<elements::Button> button(std::string_view id) const;
    // New Game or Resume Game, whichever is shown.
    std::shared_ptr<elements::Button> playButton() const { return button(_resumeShown ? "resume" : "new"); }

  private:
    void chooseNewOrResume();
    void layOutButtons();
    void onButton(const ElementEvent& event);

    Json _config;
    std::shared_ptr<elements::Label> _title;
    std::shared_ptr<elements::Image> _titleImage;
    std::vector<std::shared_ptr<elements::Button>> _buttons;
    double _firstRowY = 0;
    double _buttonLeft = 0;
    bool _resumeShown = false;
};
