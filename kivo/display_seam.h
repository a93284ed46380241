#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The few objects the core and the stand-ins put on screen (texts, rectangles, an image, a stage
// group), kept as plain records in back-to-front order so tests can read them. The sizes come
// from the engine's display; the objects are not yet engine display objects: making them so
// (engine/display) is the one change left here, and callers keep the same calls.
class DisplaySeam {
  public:
    struct Object {
        std::string kind;  // "text", "rect", "image", "group"
        std::string text;
        std::string font;
        double fontSize = 0;
        std::string align;
        std::string path;
        double x = 0;
        double y = 0;
        double width = 0;
        double height = 0;
        double xScale = 1;
        double yScale = 1;
        double alpha = 1;
        bool isVisible = true;
        bool removed = false;
    };
    using Handle = std::shared_ptr<Object>;

    struct Rect {
        double x = 0;
        double y = 0;
        double width = 0;
        double height = 0;
    };

    virtual ~DisplaySeam() = default;

    // The display's content area, safe area and chosen image suffix ("@2x"..., empty for none).
    virtual double contentWidth() const;
    virtual double contentHeight() const;
    virtual Rect safeArea() const;
    virtual std::string imageSuffix() const;

    virtual Handle newText(std::string_view text, std::string_view font, double size, double width,
                           std::string_view align);
    virtual Handle newRect(double x, double y, double width, double height);
    virtual Handle newGroup();
    // Nothing when the image cannot be loaded.
    virtual Handle newImage(std::string_view path, double width, double height);
    virtual void toFront(const Handle& object);
    virtual void remove(const Handle& object);

    // Front-most last.
    const std::vector<Handle>& objects() const { return _objects; }
    Handle findText(std::string_view text) const;

  private:
    Handle add(Handle object);
    std::vector<Handle> _objects;
};
