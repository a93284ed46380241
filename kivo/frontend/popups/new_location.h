#pragma once

#include <memory>
#include <string>

#include "engine/display/group.h"
#include "engine/display/image.h"
#include "engine/display/rounded_rect.h"
#include "kivo/frontend/popup.h"

// The card that announces a newly unlocked location over the running game: it slides in, stays
// 5 s, then its picture flies into the HUD's locations button and the card closes itself. While
// the map is open it stays hidden, and its picture does not fly, but it still closes at its time.
// Hiding the card (also by showing it again) ends its timer and flight: a later showing has its
// own full time and nothing touches a removed picture.
class NewLocationPopup : public Popup {
  public:
    static constexpr double kExitDelay = 5000;
    static constexpr double kFlightTime = 500;

    static std::unique_ptr<Popup> newPopup();
    NewLocationPopup();
    ~NewLocationPopup() override;

    void build() override;
    // Every pointer event while the card is visible: it has no buttons.
    bool input(const Json& event) override;
    void onShow(const Json& params) override;
    void onHide() override;
    void onUpdate() override;

    // Each none when its file is missing or the card is not shown.
    const engine::display::ImagePtr& picture() const { return _picture; }
    const engine::display::ImagePtr& fakePicture() const { return _fakePicture; }
    const engine::display::ImagePtr& nameImage() const { return _nameImage; }
    const engine::display::ImagePtr& star() const { return _star; }
    const engine::display::DisplayObjectPtr& titleImage() const { return _titleImage; }
    const std::shared_ptr<engine::display::RoundedRect>& panel() const { return _panel; }

  private:
    void exit();
    void cancelAnimations();
    void removeImage(engine::display::ImagePtr& image);

    engine::display::ImagePtr _picture;
    engine::display::ImagePtr _fakePicture;
    engine::display::ImagePtr _nameImage;
    engine::display::ImagePtr _star;
    engine::display::DisplayObjectPtr _titleImage;
    std::shared_ptr<engine::display::RoundedRect> _panel;
    std::string _exitTimer;
    std::string _closeTimer;
};
