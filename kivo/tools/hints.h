#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/group.h"
#include "engine/display/rect.h"
#include "engine/display/rounded_rect.h"
#include "engine/display/text.h"
#include "engine/json.h"
#include "engine/runtime/events.h"
#include "kivo/core/subsystem.h"
#include "kivo/tools/ui/button.h"
#include "kivo/tools/ui/style.h"

// The hints panel: a scrollable list of hint steps over the current stage. Which steps are
// listed, and which show as done, follows from the area, location and chapter, the items picked
// up and each step's completion rule, judged live or from a slot's saved state.
class Hints : public Subsystem {
  public:
    // Where the completion rules look. Each takes an optional slot name ("slot3"); without one,
    // the live game. The defaults ask the theatre, the camera, the inventory and the flags.
    struct Sources {
        std::function<bool(const std::string& stage, const std::optional<std::string>& slot)> visited;
        std::function<bool(const std::string& stage, const std::optional<std::string>& slot)> photographed;
        std::function<bool(const std::string& item, const std::optional<std::string>& slot)> pickedUp;
        // A stage flag when stage is given (nothing without a current stage), else a plain flag.
        std::function<Json(const std::string& name, const std::optional<std::string>& stage,
                           const std::optional<std::string>& slot)>
            flag;
    };
    static Sources liveSources();

    // One listed step.
    class Step : public engine::display::Group {
      public:
        int index = 0;
        int displayIndex = 0;
        Json definition;
        std::shared_ptr<engine::display::RoundedRect> box;
        std::shared_ptr<engine::display::Text> title;
        std::shared_ptr<engine::display::Text> status;
        std::shared_ptr<engine::display::Text> arrow;
        std::shared_ptr<engine::display::Text> text;
        engine::display::DisplayObjectPtr solution;
        std::shared_ptr<engine::display::Rect> frame;
        std::shared_ptr<ui::Button> popout;
        std::shared_ptr<engine::display::Text> reveal;
        std::shared_ptr<engine::display::RoundedRect> back;

        void highlight();
        void unhighlight();
        bool isHighlighted() const { return _highlighted; }
        void highlightSolutionButton();
        void unhighlightSolutionButton();
        void press() { _pressed = true; }
        // Releasing a pressed step toggles it.
        void release();
        bool isPressed() const { return _pressed; }
        void open();
        void close();
        bool isOpen() const { return _open; }
        void toggle();
        double getHeight() const;
        engine::display::Bounds getContentBounds() const;
        void moveDown(double amount) { y += amount; }
        void moveUp(double amount) { y -= amount; }
        void revealSolution();
        void hideSolution();
        bool isSolutionRevealed() const { return _revealed; }
        void toggleSolution();
        bool hasSolution() const { return solution != nullptr; }
        bool isCompleted(std::optional<int> slot) const;
        void markAsComplete();
        void markAsIncomplete();
        bool canBeCompleted() const { return definition.contains("complete"); }
        void checkForParentCompletion();
        // Marks the step complete when its rule holds (live state without a slot).
        void checkForCompletion(std::optional<int> slot = std::nullopt);
        bool isMarkedComplete() const { return _complete; }

      private:
        friend class Hints;
        Hints* _owner = nullptr;
        double _closedHeight = 0;
        double _openHeight = 0;
        bool _highlighted = false;
        bool _pressed = false;
        bool _open = false;
        bool _revealed = false;
        bool _complete = false;
        std::string _image;
    };
    using StepPtr = std::shared_ptr<Step>;

    // Reads game/config/hints.cfg (required); tests pass their own configuration.
    Hints();
    explicit Hints(Json config);
    ~Hints() override;

    void postInit() override;
    void update(double delta) override;
    bool input(const Json& event) override;
    bool tap(const Json&) override { return false; }
    void button(const Json& event) override;
    void reset() override;
    void destroy() override;
    bool kivo(const Json& event);

    virtual void open();
    virtual void close();
    virtual bool isOpen() const { return _group && _group->isVisible; }
    void show();
    void hide();
    bool isVisible() const { return isOpen(); }
    void refresh();

    bool isStepComplete(int index) const;
    double getHeightOfHints() const;
    int getHintCount() const;
    int getCompletedHintCount(std::optional<int> slot = std::nullopt) const;
    int getCompletePercentage(std::optional<int> slot = std::nullopt) const;

    // Whether a completion rule holds; a record without known keys never does.
    bool ruleHolds(const Json& rule, std::optional<int> slot = std::nullopt) const;

    void setSources(Sources sources) { _sources = std::move(sources); }
    const std::vector<StepPtr>& steps() const { return _steps; }
    const engine::display::GroupPtr& getVisual() const { return _group; }
    const engine::display::GroupPtr& list() const { return _list; }
    const std::shared_ptr<engine::display::Text>& titleText() const { return _title; }
    const std::shared_ptr<engine::display::Rect>& panelBox() const { return _box; }
    // The y bounds the list is kept within.
    std::pair<double, double> scrollBounds() const;

  private:
    void initialize();
    StepPtr buildStep(int index, const Json& definition);
    void placeTitle();
    void refreshColours();
    void popOut(const Step& step);
    void buildHTML();
    double clampY(double y) const;
    bool anyEligible() const;

    Json _config;
    Json _hints = Json::array();
    Sources _sources;
    std::map<int, bool> _status;
    engine::display::GroupPtr _group;
    std::shared_ptr<engine::display::Rect> _box;
    std::shared_ptr<engine::display::Rect> _outline;
    std::shared_ptr<engine::display::Text> _title;
    engine::display::GroupPtr _list;
    std::vector<StepPtr> _steps;
    std::optional<std::size_t> _lastCount;
    std::optional<double> _upperBound;
    double _titleRestY = 0;
    StepPtr _active;
    bool _listFocus = false;
    bool _dragged = false;
    double _pressListY = 0;
    double _dragOffset = 0;
    std::optional<bool> _visibleBeforePhoto;
    bool _initiated = false;
    // The shared palette: panels, lines and text, and what is highlighted.
    engine::display::Rgba _black = ui::style::palette::night;
    engine::display::Rgba _white = ui::style::palette::parchment;
    engine::display::Rgba _yellow = ui::style::palette::amber;
    engine::ListenerId _kivoListener = 0;
};
