#include "kivo/frontend/screens/main_menu.h"

#include "engine/display/display.h"
#include "kivo/config.h"
#include "kivo/core.h"
#include "kivo/frontend.h"
#include "kivo/game.h"

namespace d = engine::display;

MainMenu::MainMenu(const Json& params) : Screen("mainMenu"), _params(params) {}

void MainMenu::build() {
    Screen::build();
    const auto& screen = d::Display::current();
    Frontend& host = *::kivo->frontend;
    const Json titleFont = host.getFont("gameTitle");
    const Json offset = titleFont.value("offset", Json::object());
    _title = newLabel({{"text", ::kivo->game->getName()},
                       {"font", configText(titleFont, "name")},
                       {"fontSize", configNumber(titleFont, "size", 24)},
                       {"width", 300},
                       {"align", "center"},
                       {"x", screen.contentCenterX() + configNumber(offset, "x", 0)},
                       {"y", screen.contentHeight() * 0.35 + configNumber(offset, "y", 0)}});
    const Json buttonFont = host.getFont("button");
    _play = newButton({{"id", "play"},
                       {"x", screen.contentCenterX()},
                       {"y", screen.contentHeight() * 0.6 + host.getButtonOffset()},
                       {"label",
                        {{"text", "|Play|"},
                         {"font", configText(buttonFont, "name")},
                         {"fontSize", configNumber(buttonFont, "size", 14)},
                         {"align", "center"},
                         {"width", 100},
                         {"yBuffer", 6}}}},
                      [](const ElementEvent& e) {
                          if (e.phase == "released" && ::kivo && ::kivo->frontend) ::kivo->frontend->toggle();
                      });
}

void MainMenu::onShow(const Json&) {
    if (::kivo) ::kivo->save();
}
