#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/display/image.h"
#include "kivo/frontend/elements/button.h"
#include "kivo/frontend/elements/label.h"
#include "kivo/frontend/screen.h"

// What the controls and credits screens share: a title at the top left of the safe area,
// a Back button under it at the bottom, and the cancel action leading back to the main menu.
namespace titled_screen {

struct TitleAndBack {
    std::shared_ptr<elements::Label> title;
    std::shared_ptr<elements::Button> back;
};

TitleAndBack addTitleAndBack(Screen& screen, std::string_view title);
// Places them again for the content area the window has now.
void layOut(const TitleAndBack& parts);
// The main menu 100 ms after "cancel" was released; timer holds the pending timer's name.
void returnOnCancel(Screen& screen, std::string& timer);

}  // namespace titled_screen

// The controls screen: on the console a picture of the controller layout, elsewhere only the
// title and Back.
class Controls : public Screen {
  public:
    Controls();
    ~Controls() override;

    void build() override;
    void layOut() override;
    void onUpdate() override;

    const titled_screen::TitleAndBack& titleAndBack() const { return _titleAndBack; }
    // The controller picture; none off the console or when its file is missing.
    const engine::display::ImagePtr& image() const { return _image; }

  private:
    titled_screen::TitleAndBack _titleAndBack;
    engine::display::ImagePtr _image;
    std::string _cancelTimer;
};
