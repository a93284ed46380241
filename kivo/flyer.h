/*
 * Holds a flyer's name, primary mark and display group, which is built on first use. Content and
 * scaling both go through getVisual(), so a subclass replacing that method redirects them too.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/display/display.h"
#include "engine/display/factory.h"
#include "engine/display/group.h"
#include "engine/json.h"

// Stand-in for one flyer (a draggable close-up) until the flyers are built.
class Flyer {
  public:
    explicit Flyer(std::string_view name) : _name(name) {}
    virtual ~Flyer() = default;

    virtual bool input(const Json& /*event*/) { return false; }
    void markAsPrimary(bool primary) { _primary = primary; }
    bool isPrimary() const { return _primary; }
    const std::string& name() const { return _name; }
    // The group joins the current stage at the first call, so a display must exist by then.
    virtual const std::shared_ptr<engine::display::Group>& getVisual() {
        if (!_visual) _visual = engine::display::newGroup(engine::display::Display::current().stage().get());
        return _visual;
    }
    virtual const std::shared_ptr<engine::display::Group>& getContent() { return getVisual(); }
    // One argument scales evenly: scale(2) sets 2 and 2, while scale(2, 0.5) stretches.
    virtual void scale(double x, std::optional<double> y = std::nullopt) {
        getVisual()->xScale = x;
        getVisual()->yScale = y.value_or(x);
    }

  private:
    std::string _name;
    bool _primary = false;
    std::shared_ptr<engine::display::Group> _visual;
};
