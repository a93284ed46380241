#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/group.h"
#include "engine/display/image.h"
#include "engine/display/rect.h"
#include "engine/json.h"
#include "kivo/tools/ui/button.h"

// One cell of the album's grid: a framed photo with its newest note page over it, the time and
// place captions and the edit, delete and pop-out buttons. Holds its photo only near the screen.
class PhotoThumbnail : public std::enable_shared_from_this<PhotoThumbnail> {
  public:
    struct Params {
        double x = 0;
        double y = 0;
        double width = 0;
        double height = 0;
        std::int64_t photoID = 0;
        int index = 1;
        int row = 1;
        int column = 1;
    };

    // Made near the screen it shows its photo at once.
    static std::shared_ptr<PhotoThumbnail> create(const Params& params);

    const std::shared_ptr<engine::display::Group>& group() const { return _group; }
    std::int64_t photoID() const { return _params.photoID; }
    const Params& params() const { return _params; }
    // Edit, delete and pop out, in that order.
    const std::vector<std::shared_ptr<ui::Button>>& buttons() const { return _buttons; }
    const std::shared_ptr<engine::display::Rect>& photo() const { return _photo; }
    const std::shared_ptr<engine::display::Rect>& notePage() const { return _note; }
    const std::string& timeCaption() const { return _timeText; }
    // Empty when the photo has no known place.
    const std::string& placeCaption() const { return _placeText; }

    void enableButtons();
    bool input(const Json& event);
    void update(double delta = 1);
    bool isOnScreen() const;
    void develop();
    void clear();
    bool isDeveloped() const { return _developed; }
    void destroy() {}

    void edit();
    void askToDelete();
    void popOut();

  private:
    explicit PhotoThumbnail(const Params& params);
    void build();
    void press(const std::string& id);

    Params _params;
    Json _config;
    std::shared_ptr<engine::display::Group> _group;
    std::shared_ptr<engine::display::Rect> _photo;
    std::shared_ptr<engine::display::Rect> _note;
    std::vector<std::shared_ptr<ui::Button>> _buttons;
    std::string _timeText;
    std::string _placeText;
    bool _developed = false;
};
