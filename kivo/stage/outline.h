#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/display/display_object.h"
#include "engine/display/polygon.h"
#include "engine/json.h"

// A precise hit area for a display object showing an image: the polygon of the image's visible
// pixels (or of its "-outline" companion), relative to the object's centre.
class Outline {
  public:
    struct Vertex {
        double x = 0;
        double y = 0;
    };

    // Traces nothing unless both the visual and the path are given. params: {x, y} offsets.
    Outline(engine::display::DisplayObjectPtr visual, std::string_view imagePath,
            const Json& params = Json::object());
    ~Outline();
    Outline(const Outline&) = delete;
    Outline& operator=(const Outline&) = delete;

    bool created() const { return !_vertices.empty(); }
    // (content coordinates)
    bool pointInBounds(double x, double y) const;
    std::optional<double> getWidth() const;
    std::optional<double> getHeight() const;
    std::optional<std::pair<double, double>> getSize() const;
    void update(double dt);
    void toFront();
    bool tap(const Json&) { return false; }
    bool input(const Json&) { return false; }
    void destroy();

    // The traced coordinates x1, y1, x2, y2, ... after scaling and offsets.
    const std::vector<double>& coordinates() const { return _coordinates; }
    const std::vector<Vertex>& vertices() const { return _vertices; }
    const std::shared_ptr<engine::display::Polygon>& debugPolygon() const { return _polygon; }

    // The outline of the resource image at path as it is drawn, x1, y1, x2, y2, ... around its
    // centre: traced from the variant the display shows at the current content scale, brought to
    // the drawn size when drawn is an image, else by the variant's factor. Empty without one.
    static std::vector<double> traceAsDrawn(std::string_view path,
                                            const engine::display::DisplayObject* drawn);

  private:
    engine::display::DisplayObjectPtr _visual;
    Json _params;
    std::vector<double> _coordinates;
    std::shared_ptr<engine::display::Polygon> _polygon;
    std::vector<Vertex> _vertices;
};
