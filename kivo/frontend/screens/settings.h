#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/display/container.h"
#include "engine/display/group.h"
#include "engine/json.h"
#include "engine/runtime/events.h"
#include "kivo/frontend/elements/button.h"
#include "kivo/frontend/elements/label.h"
#include "kivo/frontend/elements/scrollview.h"
#include "kivo/frontend/screen.h"

// The settings screen: a scrolled list of rows, each bound to one settings key and shown as a
// check box, a slider or the value as text, under category headings. Changes take effect at
// once and stay in the store unsaved; leaving the screen (Back or the cancel action) writes the
// settings file.
class SettingsScreen : public Screen {
  public:
    // The game's rows come from game/config/settings.cfg.
    SettingsScreen();
    // With the record that file would hold ({"settings": [rows]}).
    explicit SettingsScreen(const Json& config);
    ~SettingsScreen() override;

    // The built-in rows, in order, before any is removed for the platform.
    static Json builtInRows();

    void build() override;
    void layOut() override;
    void onShow(const Json& params) override;
    void onHide() override;
    void onUpdate() override;
    // Applies the stored volumes and rebuilds the rows with the stored values.
    void refresh() override;

    void toggleAdvancedSettings();
    bool isAdvancedShowing() const { return _advanced; }
    // Writes through the store, between a "setting" event "began" and one "end".
    void set(std::string_view key, const Json& value, bool dontSave = true);

    // The rows left for this platform and build; empty before the first show.
    const Json& getRows() const { return _rows; }
    // The screen-size lists the window rows choose from.
    const Json& getWidths() const { return _widths; }
    const Json& getHeights() const { return _heights; }
    // The shown rows' controls (check boxes and sliders) of a key, in row order.
    std::vector<ElementPtr> getControls(std::string_view key) const;
    // The keys of the shown rows, in order.
    std::vector<std::string> getShownKeys() const;
    const std::shared_ptr<elements::Scrollview>& getScrollview() const { return _settingsGroup; }
    // The band of the screen the rows show in, top and bottom.
    std::pair<double, double> getListSpan() const { return {_listTop, _listBottom}; }
    const std::shared_ptr<elements::Button>& getToggleButton() const { return _toggle; }
    // The key of the row lit for keyboard and pad focus; empty for none.
    std::string getFocusedRow() const;
    const std::shared_ptr<elements::Button>& getBackButton() const { return _back; }
    const std::shared_ptr<elements::Button>& getResetButton() const { return _reset; }
    const std::shared_ptr<elements::Label>& getTitle() const { return _title; }
    const std::shared_ptr<elements::Label>& getNote() const { return _note; }

  private:
    struct Row {
        Json definition;
        engine::display::GroupPtr group;
        ElementPtr control;
        std::vector<ElementPtr> elements;
        // Lit behind the row while keys or pad have its control.
        std::shared_ptr<engine::display::Rect> band;
    };

    void makeLists();
    void makeRowList();
    void destroyRows();
    void addRow(const Json& definition, const Json& previousCategory, double rowSize, double labelWidth);
    void onCheckBox(const Json& row, const ElementEvent& event);
    void onSlider(const Json& row, const ElementEvent& event);
    // What a change of the key does to the running game.
    void actOnCheckBox(const std::string& key, const Json& value);
    void actOnSlider(const std::string& key, const Json& value, bool byPlayer);
    static Json controlValue(const ElementPtr& control);
    void scrollToRow(const ElementEvent& event);
    void onPointOfInterestJump(const Json& event);
    void lightFocusedRow(const std::string& poiId);
    void applyVolumes() const;
    // Sets every shown control of the key to the value without acting on it again.
    void setControls(std::string_view key, bool value);
    void leave();
    void rebuildRows();
    // The stored value of every row's key.
    Json storedValues() const;
    void storeBothWindowSides(std::string_view key);
    bool offersEventTo(const Element& element, const Json& event) const override;

    Json _config;
    Json _rows = Json::array();
    Json _widths = Json::array();
    Json _heights = Json::array();
    Json _shownSizes = Json::object();
    bool _advanced = false;
    // Values the screen puts into its controls itself are not the player's changes.
    bool _quiet = false;
    bool _shown = false;
    std::vector<Row> _shownRows;
    // Every row's value as the running game has taken it.
    Json _applied;
    std::shared_ptr<engine::display::Container> _listClip;
    double _listTop = 0, _listBottom = 1e9;
    std::shared_ptr<elements::Scrollview> _settingsGroup;
    std::shared_ptr<elements::Label> _title;
    std::shared_ptr<elements::Label> _note;
    std::shared_ptr<elements::Button> _toggle;
    std::shared_ptr<elements::Button> _back;
    std::shared_ptr<elements::Button> _reset;
    std::optional<engine::ListenerId> _kivoListener;
    std::string _cancelTimer;
};
