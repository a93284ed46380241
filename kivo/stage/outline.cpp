/*
 * Traces an image into a polygon that serves as the hit area of a visual and as a red debug line.
 * The constructor traces once and keeps the points in the visual's local coordinates, so hit tests
 * follow the visual without new tracing. The drawn polygon is a separate display object, which
 * update must move to the visual and show or hide. When nothing could be traced, both stay empty
 * and the methods answer false, nullopt or do nothing.
 */
#include "kivo/stage/outline.h"

#include "engine/display/display.h"
#include "engine/display/factory.h"
#include "engine/display/image.h"
#include "engine/files/files.h"
#include "engine/outline/outline_tracer.h"
#include "kivo/core/config.h"
#include "kivo/core/core.h"
#include "kivo/libs/cursor/cursor_library.h"
#include "kivo/libs/device/device.h"
#include "kivo/libs/input/input_library.h"
#include "kivo/libs/maths/maths_library.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/utilities/utilities.h"

namespace display = engine::display;

// Returns a flat list of x and y in turn, scaled from the traced file to the drawn size. Fewer
// than six numbers, that is three points, make no polygon and give an empty list.
std::vector<double> Outline::traceAsDrawn(std::string_view path, const display::DisplayObject* drawn) {
    if (path.empty()) return {};
    const auto variant = display::Display::current().variantFor(
        engine::files::directory(engine::files::Base::Resource) / std::string(path));
    const auto traced = engine::outline::traceImageSized(variant.path, 2);
    if (traced.outline.size() < 6) return {};
    // The starting scale undoes the variant's factor: with a factor of 4, a traced x of 40 becomes
    // 10.
    double kx = 1 / variant.factor;
    double ky = kx;
    // An image may be drawn at another size than its file's (a missing image's "@4x" stand-in
    // at a quarter), so its own size decides.
    if (const auto* image = dynamic_cast<const display::Image*>(drawn);
        image && !image->isStandIn() && traced.width > 0 && traced.height > 0) {
        // An image 50 wide whose trace is 200 wide gives kx 0.25. The two axes are scaled apart,
        // so a stretched image keeps a fitting outline.
        kx = image->width() / traced.width;
        ky = image->height() / traced.height;
    }
    std::vector<double> out;
    out.reserve(traced.outline.size());
    for (std::size_t i = 0; i < traced.outline.size(); ++i)
        out.push_back(traced.outline[i] * (i % 2 == 0 ? kx : ky));
    return out;
}

Outline::Outline(display::DisplayObjectPtr visual, std::string_view imagePath, const Json& params)
    : _visual(std::move(visual)), _params(params.is_object() ? params : Json::object()) {
    if (!_visual || imagePath.empty()) return;
    const std::string path(imagePath);
    const std::string extension = Pockle.Utilities.getExtensionFromFilename(path);
    // A hand-made outline image beside the original takes precedence: with extension "png",
    // "a/door.png" leads to "a/door-outline.png". The name is cut at the first dot of the path.
    std::string companion = path;
    const auto dot = companion.find('.');
    if (dot != std::string::npos && !extension.empty())
        companion = companion.substr(0, dot) + "-outline." + extension;
    std::vector<double> traced;
    if (companion != path && resourceExists(companion)) traced = traceAsDrawn(companion, _visual.get());
    // The image itself is traced when the companion is absent or yields no outline.
    if (traced.empty()) traced = traceAsDrawn(path, _visual.get());
    if (traced.size() < 6) return;

    // The offset goes into the coordinates before the polygon and the vertices are built, so the
    // drawn line and the hit area shift together.
    const double ox = _params.value("x", 0.0);
    const double oy = _params.value("y", 0.0);
    for (std::size_t i = 0; i < traced.size(); ++i)
        _coordinates.push_back(traced[i] + (i % 2 == 0 ? ox : oy));

    _polygon = display::newPolygon(nullptr, 0, 0, _coordinates);
    _polygon->setFill(display::Paint::none());
    _polygon->setStrokeColor({1, 0, 0, 1});
    _polygon->setStrokeWidth(1);
    // Hidden until update finds the pointer inside while debugging is on.
    _polygon->isVisible = false;
    // The tracer already answers around the image centre, which is the visual's own origin.
    for (std::size_t i = 0; i + 1 < _coordinates.size(); i += 2)
        _vertices.push_back({_coordinates[i], _coordinates[i + 1]});
}

Outline::~Outline() {
    destroy();
}

// The point is brought into the visual's local space, where the vertices lie, so the answer
// depends neither on the polygon's position nor on a prior update.
bool Outline::pointInBounds(double x, double y) const {
    if (!_visual || _vertices.empty()) return false;
    const auto local = _visual->contentToLocal(x, y);
    pockle::MathsLibrary::Polygon points;
    for (const auto& v : _vertices) points.push_back({v.x, v.y});
    return pockle::MathsLibrary::pointInPolygon(local.x, local.y, points);
}

std::optional<double> Outline::getWidth() const {
    if (!_polygon) return std::nullopt;
    return _polygon->contentBounds().width();
}

std::optional<double> Outline::getHeight() const {
    if (!_polygon) return std::nullopt;
    return _polygon->contentBounds().height();
}

// The test covers both getters, which return a value whenever there is a polygon.
std::optional<std::pair<double, double>> Outline::getSize() const {
    if (!_polygon) return std::nullopt;
    return std::make_pair(*getWidth(), *getHeight());
}

void Outline::update(double) {
    if (!_polygon || !_visual) return;
    // The visual's x and y are relative to its parent, while the polygon is placed in content
    // coordinates, so they are converted first.
    const auto at = _visual->parent() ? _visual->parent()->localToContent(_visual->x, _visual->y)
                                      : display::Point{_visual->x, _visual->y};
    _polygon->x = at.x;
    _polygon->y = at.y;
    // Desktop and web use the mouse, televisions and consoles the cursor. On other devices the
    // pointer stays empty and the line hidden.
    std::optional<display::Point> pointer;
    if (Pockle.Device.isDesktop() || Pockle.Device.isWeb()) {
        if (const auto m = Pockle.Input.getMousePosition()) pointer = display::Point{m->x, m->y};
    } else if (Pockle.Device.isAppleTV() || Pockle.Device.isAmazonTV() || Pockle.Device.isConsole()) {
        const auto c = Pockle.Cursor.getPosition();
        pointer = display::Point{c.x, c.y};
    }
    _polygon->isVisible =
        pointer && ::kivo && ::kivo->isDebugEnabled() && pointInBounds(pointer->x, pointer->y);
}

void Outline::toFront() {
    if (_polygon) _polygon->toFront();
}

// Clears the vertices too, so pointInBounds is false afterwards. The visual is not removed, and a
// repeated call does nothing.
void Outline::destroy() {
    if (_polygon) {
        _polygon->removeSelf();
        _polygon.reset();
    }
    _vertices.clear();
    _coordinates.clear();
}
