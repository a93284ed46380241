#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/display/bounds.h"
#include "engine/display/display_object.h"
#include "engine/display/group.h"
#include "engine/files/files.h"
#include "engine/json.h"
#include "kivo/tools/ui/button.h"

class Outline;

// One close-up laid over the stage: an image (or a caller's display object) in its own group,
// dragged with one pointer, turned and scaled with two when resizable, thrown away with a double
// tap. A free-roaming flyer carries close, rotate, scale and delete buttons and is never held
// inside the back panel. Made and removed only by Flyers.
class Flyer : public std::enable_shared_from_this<Flyer> {
  public:
    using Source = std::variant<std::string, engine::display::DisplayObjectPtr>;
    using ButtonCallback = std::function<void(const Json&)>;

    // baseDir: where an image path lies (the resources when none).
    Flyer(Source source, std::string_view name, engine::display::Group* parent,
          std::optional<engine::files::Base> baseDir = std::nullopt, bool resizable = false,
          bool freeRoaming = false, ButtonCallback onButton = nullptr);
    ~Flyer();
    Flyer(const Flyer&) = delete;
    Flyer& operator=(const Flyer&) = delete;

    const std::string& getName() const { return _name; }
    const std::shared_ptr<engine::display::Group>& getVisual() const { return _group; }
    const engine::display::DisplayObjectPtr& getContent() const { return _content; }
    double realWidth() const { return _realWidth; }
    double realHeight() const { return _realHeight; }

    void update(double delta);
    bool input(const Json& event);
    bool tap(const Json& event);
    void throwAway();
    std::pair<double, double> clampPosition(double x, double y);
    void toFront();
    void markAsPrimary(bool primary) { _primary = primary; }
    bool isPrimary() const { return _primary; }
    bool pointInBounds(double x, double y) const;
    void attachFlyer(const std::shared_ptr<Flyer>& flyer) { _attachments.push_back(flyer); }
    bool isAttached(const Flyer& flyer) const;
    void scale(double xScale, std::optional<double> yScale = std::nullopt);
    std::pair<double, double> getCentre() const;
    void setCentre(double x, double y);
    void startMoving();
    void stopMoving();
    bool isMoving() const { return _moving; }
    void startRotating() { _rotating = true; }
    void stopRotating() { _rotating = false; }
    bool isRotating() const { return _rotating; }
    void startResizing() { _resizing = true; }
    void stopResizing() { _resizing = false; }
    bool isResizing() const { return _resizing; }
    bool isFreeRoaming() const { return _freeRoaming; }
    void deselect();
    void destroy();

    // The buttons of a free-roaming flyer, kit buttons without callbacks of their own: the flyer
    // acts on what they take.
    std::shared_ptr<ui::Button> _closeButton;
    std::shared_ptr<ui::Button> _rotateButton;
    std::shared_ptr<ui::Button> _scaleButton;
    std::shared_ptr<ui::Button> _deleteButton;

    // The smallest scale the scale button leaves, so a flyer always stays touchable.
    static constexpr double kMinimumScale = 0.1;

  private:
    struct Touch {
        std::optional<std::string> id;
        double x = 0, y = 0, startX = 0, startY = 0;
    };
    struct TwoTouch {
        Touch first;
        std::optional<Touch> second;
        double rotation = 0, xScale = 1, yScale = 1, x = 0, y = 0;
        double startDistance = 0, startAngle = 0;
    };

    void makeButtons();
    void placeButtons();
    bool buttonBranch(ui::Button& button, const Json& event, const char* id);
    static bool over(const std::shared_ptr<ui::Button>& button, double x, double y);
    static std::optional<std::string> touchId(const Json& event);

    Source _source;
    std::string _name;
    Json _definition;
    std::shared_ptr<engine::display::Group> _group;
    engine::display::DisplayObjectPtr _content;
    double _realWidth = 0, _realHeight = 0;
    bool _resizable = false;
    bool _freeRoaming = false;
    ButtonCallback _onButton;
    std::vector<std::weak_ptr<Flyer>> _attachments;
    std::unique_ptr<Outline> _outline;
    bool _primary = false, _moving = false, _rotating = false, _resizing = false, _focus = false;
    std::optional<engine::display::Point> _dragGroup, _dragPointer;
    std::optional<std::pair<double, double>> _rotateOrigin;
    struct ScaleOrigin {
        double px, py, scale, distance;
    };
    std::optional<ScaleOrigin> _scaleOrigin;
    std::optional<TwoTouch> _twoTouch;
    std::optional<engine::display::Bounds> _validBounds;
};
