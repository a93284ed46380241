#pragma once

// The least prop a stage needs, until the prop kinds land: a shape or label visual placed as an
// offset from the content centre, which is its own hotspot, and the release behaviour (stage
// link, window). Replaced by kivo/prop.h and kivo/props/props.h.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/circle.h"
#include "engine/display/display.h"
#include "engine/display/factory.h"
#include "engine/display/polygon.h"
#include "engine/display/rect.h"
#include "engine/display/text.h"
#include "engine/json.h"
#include "kivo/room_script.h"

class Stage;

class Prop {
  public:
    using Point = engine::display::Point;
    enum class HotspotForm { None, Rectangle, Circle, Polygon };

    Prop(std::string_view id, Stage* stage, const Json& definition, std::string_view baseDirectory = "game")
        : _id(id), _stage(stage), _params(definition), _baseDirectory(baseDirectory) {
        if (!_params.is_object()) _params = Json::object();
        if (_params.contains("visual") && _params["visual"].is_object()) createVisual(_params["visual"]);
    }
    virtual ~Prop() = default;

    std::string getID(bool qualified = false) const;
    std::string getName() const { return _params.value("name", _id); }
    Stage* getStage() const { return _stage; }
    const Json& getParams() const { return _params; }
    Json& params() { return _params; }
    // A definition key held by the prop (null when absent).
    Json getProperty(std::string_view key) const {
        auto it = _params.find(std::string(key));
        return it == _params.end() ? Json() : *it;
    }
    const engine::display::DisplayObjectPtr& getVisual() const { return _visual; }
    const std::string& getVisualType() const { return _type; }
    // The visual is its own hotspot here; polygon vertices as content points.
    const std::shared_ptr<engine::display::ShapeObject>& getHotspot() const { return _hotspot; }
    HotspotForm getHotspotForm() const { return _form; }
    std::vector<Point> getHotspotVertices() const {
        std::vector<Point> out;
        if (auto poly = std::dynamic_pointer_cast<engine::display::Polygon>(_visual))
            for (const auto& p : poly->vertices()) {
                double x = 0, y = 0;
                poly->localTransform().apply(p.x, p.y, x, y);
                out.push_back({x, y});
            }
        return out;
    }

    bool isScenery() const { return _params.value("isScenery", false); }
    bool blocksInput() const { return _params.value("blocksInput", false); }
    bool isDisabled() const { return _disabled; }
    void disable() { _disabled = true; }
    void enable() { _disabled = false; }
    bool isVisible() const { return _visual && _visual->isVisible; }
    void show() {
        if (_visual) _visual->isVisible = true;
    }
    void hide() {
        if (_visual) _visual->isVisible = false;
    }
    void toFront() {
        if (_visual) _visual->toFront();
    }
    double getZ() const { return _z; }
    bool isHighlighted() const { return _highlighted; }
    bool isPressed() const { return _pressed; }

    // The pointer id the theatre let the prop hold while pressed.
    std::optional<Json> touchId;

    void postBuild() {}
    void update(double) {}
    void destroy() {
        if (_visual) _visual->removeSelf();
        _visual = nullptr;
    }
    void highlight(const Point&) { _highlighted = true; }
    void unhighlight() { _highlighted = false; }
    void press(const Point&) { _pressed = true; }
    void touch(const Point&, const Json&) {}
    // Stage link, else window.
    void release(const Point& point);

    void callScripts(const std::function<void(PropScript&)>&) {}

  private:
    void createVisual(const Json& v) {
        namespace d = engine::display;
        const auto& screen = d::Display::current();
        _type = v.value("type", "");
        const double x = screen.contentCenterX() + v.value("x", 0.0);
        const double y = screen.contentCenterY() + v.value("y", 0.0);
        _z = _params.value("z", v.value("z", 0.0));
        if (_type == "label") {
            auto text = d::newText(nullptr, {v.value("text", _params.value("text", std::string())), "",
                                             v.value("fontSize", 12.0)});
            _visual = text;
        } else if (v.contains("radius")) {
            _visual = d::newCircle(nullptr, 0, 0, v.value("radius", 10.0));
            _form = HotspotForm::Circle;
        } else if (v.contains("vertices") && v["vertices"].is_array()) {
            _visual = d::newPolygon(nullptr, 0, 0, v["vertices"].get<std::vector<double>>());
            _form = HotspotForm::Polygon;
        } else {
            _visual = d::newRect(nullptr, 0, 0, v.value("width", 40.0), v.value("height", 40.0));
        }
        _visual->removeSelf();
        _hotspot = std::dynamic_pointer_cast<d::ShapeObject>(_visual);
        _visual->x = x;
        _visual->y = y;
        if (v.contains("alpha")) _visual->alpha = v["alpha"].get<double>();
        if (v.contains("rotation")) _visual->rotation = v["rotation"].get<double>();
        if (auto it = v.find("fillColor"); it != v.end() && it->is_array() && it->size() >= 3) {
            if (auto shape = std::dynamic_pointer_cast<d::ShapeObject>(_visual))
                shape->setFillColor({(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(),
                                     it->size() > 3 ? (*it)[3].get<float>() : 1.0f});
        }
    }

    std::string _id;
    Stage* _stage;
    Json _params;
    std::string _baseDirectory;
    std::string _type;
    HotspotForm _form = HotspotForm::Rectangle;
    std::shared_ptr<engine::display::ShapeObject> _hotspot;
    engine::display::DisplayObjectPtr _visual;
    double _z = 0;
    bool _disabled = false;
    bool _highlighted = false;
    bool _pressed = false;
};

// The kinds a stage can make, by visual type.
class Props {
  public:
    static bool has(std::string_view type) {
        return type == "shape" || type == "label" || type == "texture" || type == "group";
    }
    static std::unique_ptr<Prop> make(std::string_view type, std::string_view id, Stage* stage,
                                      const Json& definition, std::string_view baseDirectory) {
        if (!has(type)) return nullptr;
        return std::make_unique<Prop>(id, stage, definition, baseDirectory);
    }
};

#include "kivo/core.h"
#include "kivo/theatre.h"

inline std::string Prop::getID(bool qualified) const {
    return qualified && _stage ? _stage->getID() + "-" + _id : _id;
}

inline void Prop::release(const Point&) {
    _pressed = false;
    if (!kivo || !kivo->theatre) return;
    if (auto it = _params.find("stage"); it != _params.end() && it->is_string()) {
        kivo->theatre->changeStage(it->get<std::string>());
    } else if (auto w = _params.find("window"); w != _params.end() && w->is_object() && w->contains("name")) {
        kivo->theatre->openWindow((*w)["name"].get<std::string>(), *w);
    }
}
