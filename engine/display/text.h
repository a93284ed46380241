#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/display/rect.h"

namespace engine::display {

// Text in a font (file or alias, DejaVu Sans by default) and size. With a width the text wraps
// at word boundaries inside that width and aligns "left", "center" or "right" in it; with a
// height the box has that height (text from the top, clipped). Its colour is the fill colour
// (white by default). A new Text passes its text through the display's localiser (localiser.h).
class Text : public Rect {
  public:
    struct Options {
        std::string text;
        std::string font;
        double fontSize = 12;
        double width = 0;   // 0: as wide as the longest line
        double height = 0;  // 0: as tall as the lines
        std::string align = "left";
    };
    explicit Text(Options options);
    Text(std::string_view text, std::string_view font, double fontSize, double width = 0, double height = 0,
         std::string_view align = "left");

    const std::string& text() const { return _options.text; }
    void setText(std::string_view text);
    double fontSize() const { return _options.fontSize; }
    void setFontSize(double size);
    void setFont(std::string_view font);
    const std::string& align() const { return _options.align; }
    void setAlign(std::string_view align);
    // The lines after wrapping.
    const std::vector<std::string>& lines() const { return _lines; }

    void emit(FrameBuilder& builder, const render::Affine& toTarget, float alpha) override;

  protected:
    void collectPropertyNames(std::vector<std::string>& out) const override;
    Json getProperty(std::string_view name) const override;
    bool setProperty(std::string_view name, const Json& value) override;

  private:
    void layout();
    Options _options;
    std::vector<std::string> _lines;
    double _layoutScale = 0;
};

}  // namespace engine::display
