#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Stand-in for the display list until it lands: the few objects the core and the stand-ins put
// on screen (texts, rectangles, an image), kept in front-to-back order so tests can read them.
// Replacing it means making these objects engine display objects; callers keep the same calls.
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

    // The logical content area (landscape; 4/3 where no display information exists).
    virtual double contentWidth() const { return 480; }
    virtual double contentHeight() const { return 360; }
    virtual Rect safeArea() const { return {0, 0, contentWidth(), contentHeight()}; }
    // The image suffix the display chose for the content scale ("@2x"...), empty when none.
    virtual std::string imageSuffix() const { return {}; }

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
