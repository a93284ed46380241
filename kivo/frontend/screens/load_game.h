#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/display/group.h"
#include "engine/display/rect.h"
#include "engine/render/colour.h"
#include "kivo/frontend/elements/button.h"
#include "kivo/frontend/elements/label.h"
#include "kivo/frontend/screen.h"
#include "kivo/tools/ui/style.h"

// The nine save slots as tiles with their thumbnail, the date of the last save and the play time.
// A tile pressed and released loads its slot and starts playing it; the cloud export and import
// of the current slot sit below the tiles.
class LoadGame : public Screen {
  public:
    static constexpr int kSlots = 9;

    // One slot's tile: a group of its own over the screen, with two labels of the screen.
    class SlotTile {
      public:
        SlotTile(LoadGame& screen, int index);
        SlotTile(const SlotTile&) = delete;
        SlotTile& operator=(const SlotTile&) = delete;

        void refresh();
        void refreshFooterText();
        // At its place in the grid for the content area the window has now.
        void place();
        void select() { _selected = true; }
        void unselect() { _selected = false; }
        bool isSelected() const { return _selected; }
        void highlight();
        void unhighlight();
        bool isHighlighted() const { return _highlighted; }
        // True when the tile took the event.
        bool input(const Json& event);

        int index() const { return _index; }
        const engine::display::GroupPtr& getVisual() const { return _group; }
        const std::shared_ptr<engine::display::Rect>& rect() const { return _rect; }
        // Whether the rectangle shows the slot's thumbnail.
        bool showsThumbnail() const { return _thumbnail; }
        const std::shared_ptr<elements::Label>& header() const { return _header; }
        const std::shared_ptr<elements::Label>& footer() const { return _footer; }

      private:
        void paintOutline();

        LoadGame& _screen;
        int _index;
        double _width, _height;
        engine::display::GroupPtr _group;
        std::shared_ptr<engine::display::Rect> _rect;
        std::shared_ptr<engine::display::Rect> _headerBand, _footerBand;
        std::shared_ptr<elements::Label> _header, _footer;
        bool _selected = false;
        bool _highlighted = false;
        bool _thumbnail = false;
    };

    LoadGame();
    ~LoadGame() override;

    void build() override;
    void layOut() override;
    bool input(const Json& event) override;
    void onShow(const Json& params) override;
    void onUpdate() override;
    void onHide() override;
    SlotTile& createSlotButton(int index);

    // "%d/%m/%y - %X" in local time.
    static std::string formatDate(std::int64_t seconds);
    // Hours, minutes and seconds of play; the hours keep counting past 24.
    static std::string formatPlayTime(double frames);

    SlotTile* getTile(int index) const;
    const std::shared_ptr<elements::Label>& titleLabel() const { return _title; }
    const std::shared_ptr<elements::Label>& subtitleLabel() const { return _subtitle; }
    const std::shared_ptr<elements::Button>& backButton() const { return _back; }
    const std::shared_ptr<elements::Button>& exportButton() const { return _export; }
    const std::shared_ptr<elements::Button>& importButton() const { return _import; }

  private:
    friend class SlotTile;

    void backLater();
    void followJump(const Json& event);
    void exportGame();
    void selectCurrentSlot();

    engine::display::GroupPtr _tiles;
    std::array<std::unique_ptr<SlotTile>, kSlots> _slots;
    SlotTile* _focusedTile = nullptr;
    std::optional<engine::ListenerId> _jumpListener;
    std::shared_ptr<elements::Label> _title, _subtitle;
    std::shared_ptr<elements::Button> _back, _export, _import;
    engine::render::Rgba _yellow = ui::style::palette::amber, _white = ui::style::palette::brassDim,
                         _black = ui::style::palette::night;
    std::string _backTimer;
};
