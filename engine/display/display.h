#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/display/bounds.h"
#include "engine/display/frame_builder.h"
#include "engine/display/group.h"
#include "engine/files/files.h"
#include "engine/render/colour.h"
#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"

namespace engine::display {

class Image;

// The content area of the window. Content is 320 units on the short side when the window's
// aspect (long side over short side) is above 1.5, else 480 on the long side, the other side
// rounded up to whole units; laid out in landscape. It is letterboxed (stretched on macOS) and
// centred. Before a window exists the aspect is 4:3.
struct ContentArea {
    int contentWidth = 480;
    int contentHeight = 360;
    int pixelWidth = 480;
    int pixelHeight = 360;
    double scaleX = 1;  // pixels per content unit
    double scaleY = 1;
    double offsetX = 0;  // pixel position of content (0, 0)
    double offsetY = 0;
    // The whole window in content units, and where its top left lies.
    double actualContentWidth = 480;
    double actualContentHeight = 360;
    double screenOriginX = 0;
    double screenOriginY = 0;

    static ContentArea forWindow(int pixelWidth, int pixelHeight, bool stretch = false);
};

// The display: the stage (root group), the content area, the image variant in use, drawing a
// frame through the renderer, and captures.
class Display {
  public:
    static Display& current();

    // Lays the content area out for a window of this pixel size.
    void configure(int pixelWidth, int pixelHeight);
    const ContentArea& area() const { return _area; }
    double contentWidth() const { return _area.contentWidth; }
    double contentHeight() const { return _area.contentHeight; }
    double contentCenterX() const { return _area.contentWidth / 2.0; }
    double contentCenterY() const { return _area.contentHeight / 2.0; }
    double actualContentWidth() const { return _area.actualContentWidth; }
    double actualContentHeight() const { return _area.actualContentHeight; }
    double screenOriginX() const { return _area.screenOriginX; }
    double screenOriginY() const { return _area.screenOriginY; }
    // Desktop windows have no notch: the safe area is the whole window.
    double safeScreenOriginX() const { return _area.screenOriginX; }
    double safeScreenOriginY() const { return _area.screenOriginY; }
    double safeActualContentWidth() const { return _area.actualContentWidth; }
    double safeActualContentHeight() const { return _area.actualContentHeight; }
    // Pixels per content unit (the larger axis when stretched).
    double contentScale() const { return std::max(_area.scaleX, _area.scaleY); }

    // "@2x" from a content scale of 1.5 and "@4x" from 4; on macOS and the console only "@3x",
    // from 1.5; "" below.
    std::string imageSuffix() const;
    double imageSuffixFactor() const;  // 1, 2, 3 or 4
    // The variant of an image file for the suffix in use when it exists, else the file itself.
    files::Path variantPath(const files::Path& path) const;
    // The same choice with the chosen file's pixels per unit of the plain file (1 for the file
    // itself; 2 when "@4x" is missing and "@2x" stands in).
    struct ImageVariant {
        files::Path path;
        double factor = 1;
    };
    ImageVariant variantFor(const files::Path& path) const;

    const GroupPtr& stage() const { return _stage; }
    void setBackgroundColour(render::Rgba c) { _background = c; }

    void setRenderer(render::Renderer* renderer) { _renderer = renderer; }
    render::Renderer* renderer() const { return _renderer; }

    // Builds the frame's draw list (the CPU half of drawing).
    void buildFrame(render::DrawList& list);
    // Builds and draws a frame through the renderer (nothing without one).
    void render();
    const render::DrawList& lastFrame() const { return _list; }

    // Captures. Each draws the tree afresh into an offscreen target at the window's resolution
    // and reads it back. nullptr (one printed line) without a renderer or when reading fails.
    std::shared_ptr<render::Texture> captureScreenTexture();
    std::shared_ptr<render::Texture> captureBoundsTexture(const Bounds& contentRect);
    // Only this object (with its parents' transforms), on a transparent background.
    std::shared_ptr<render::Texture> captureObjectTexture(DisplayObject& object);
    // As display objects, sized in content units and placed at the captured area's centre
    // (not inserted anywhere).
    std::shared_ptr<Image> captureScreen();
    std::shared_ptr<Image> captureBounds(const Bounds& contentRect);
    std::shared_ptr<Image> capture(DisplayObject& object);
    // As capture, but only as much of the object as lies on the screen: what the player sees of
    // a layer that reaches past the screen, at no more pixels than the window has. The picture
    // stays on the GPU (drawn, never read back), so it costs no copy either way.
    std::shared_ptr<Image> captureOnScreen(DisplayObject& object);
    // To a PNG, or a JPEG when the name ends in ".jpg"/".jpeg". false with one printed line.
    bool saveScreen(const files::Path& path);
    bool saveBounds(const Bounds& contentRect, const files::Path& path);
    bool save(DisplayObject& object, const files::Path& path);

    // Frees the decoded images and offscreen targets that nothing shows any more (call between
    // frames, as at a stage change); the GPU copies go at the next frame. Returns the images freed.
    std::size_t releaseUnusedTextures();

    // Tests: a fresh stage and the default area.
    void reset();

  private:
    Display();
    std::shared_ptr<render::Texture> captureInto(const Bounds& rect, int width, int height,
                                                 DisplayObject* only, bool background, bool readBack = true);

    ContentArea _area;
    GroupPtr _stage;
    render::Rgba _background{0, 0, 0, 1};
    render::Renderer* _renderer = nullptr;
    render::DrawList _list;
    TargetPool _pool;
    int _framesToTrim = 0;  // frames until the heap gives back what a stage change freed
};

// A path from data: relative names are looked up in the resources (refusing ones that would
// leave them); absolute paths are taken as they are.
std::optional<files::Path> resolveResourcePath(const files::Path& path);

}  // namespace engine::display
