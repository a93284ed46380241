/*
 * Lays out the splash screen and animates it. The constructor places each piece where it is to
 * rest and stores those x values; enter() moves the pieces aside and tweens them back, while
 * exit() slides and fades them away. Text and logo start hidden, so setVisible() has to be called
 * before either can be seen. The logo segments jitter in loops of their own, which restart
 * themselves until the object is destroyed.
 */
#include "kivo/libs/wendle/splash_art.h"

#include <algorithm>
#include <string>

#include "engine/display/display.h"
#include "engine/display/factory.h"
#include "engine/display/image.h"
#include "engine/display/rect.h"
#include "engine/random/standard.h"
#include "engine/runtime/runtime.h"
#include "kivo/libs/wendle/config.h"
#include "kivo/libs/wendle/core.h"

namespace wendle {

namespace {

using engine::display::Paint;

engine::display::Display& screen() {
    return engine::display::Display::current();
}

// The display's size in device pixels as a phone reports it, in portrait terms (the short side
// is the width); the content size stands in when no pixel size is known.
double pixelWidth() {
    const auto& a = screen().area();
    if (a.pixelWidth <= 0 || a.pixelHeight <= 0) return screen().contentWidth();
    // Taking the smaller side makes the result independent of rotation: 1080 by 1920 and 1920 by
    // 1080 both give 1080.
    return std::min(a.pixelWidth, a.pixelHeight);
}

double pixelHeight() {
    const auto& a = screen().area();
    if (a.pixelWidth <= 0 || a.pixelHeight <= 0) return screen().contentHeight();
    return std::max(a.pixelWidth, a.pixelHeight);
}

engine::TransitionParams tween(double time, double delay, const char* easing,
                               std::vector<std::pair<std::string, double>> values) {
    engine::TransitionParams p;
    p.time = time;
    p.delay = delay;
    p.easing = easing;
    p.values = std::move(values);
    p.tag = SplashArt::kTag;
    return p;
}

engine::TransitionId animate(const engine::display::DisplayObjectPtr& target, engine::TransitionParams p) {
    return engine::runtime().transitions().to(target, std::move(p));
}

}  // namespace

SplashArt::SplashArt(const Json& config, engine::display::Group& parent) : _config(config) {
    const double cx = screen().contentCenterX();
    const double cy = screen().contentCenterY();
    const double shadowHeight = config::number(config, "shadowHeight", 1);
    const auto primary = config::colour(config::at(config, "colours.primary"));
    const auto secondary = config::colour(config::at(config, "colours.secondary"));

    // The back: two halves mirrored about the centre line, reaching well past every edge.
    const Json& back = config::at(config, "colours.back");
    // A missing or short list hands a null value to config::colour instead of reading past the end
    // of the array.
    const auto inner = config::colour(back.is_array() && !back.empty() ? back[0] : Json());
    const auto outer = config::colour(back.is_array() && back.size() > 1 ? back[1] : Json());
    // The long side serves as the width. For 1080 by 1920 pixels each half is 1920 wide and 540
    // high, and their centres lie 270 above and below cy, so they meet exactly on the centre line.
    const double backWidth = pixelHeight();
    const double backHeight = pixelWidth() / 2;
    auto upper = engine::display::newRect(&parent, cx, cy - backHeight / 2, backWidth, backHeight);
    upper->setFill(Paint::gradient(inner, outer, Paint::Direction::Up));
    auto lower = engine::display::newRect(&parent, cx, cy + backHeight / 2, backWidth, backHeight);
    lower->setFill(Paint::gradient(inner, outer, Paint::Direction::Down));

    // The text block.
    _text = engine::display::newGroup(&parent);
    const double fontSize = config::number(config, "text.fontSize", 60);
    // The shadow is added before the title so that it lies behind. Both ask for double the font
    // size because addText() draws at half: a setting of 60 shows as 60.
    _titleShadow = addText(*_text, config::text(config, "text.title"),
                           assetPath(config::text(config, "text.primaryFont")), fontSize * 2);
    _title = addText(*_text, config::text(config, "text.title"),
                     assetPath(config::text(config, "text.primaryFont")), fontSize * 2);
    _title->x = cx;
    _title->y = screen().contentHeight() * 0.65 + 10;
    _titleShadow->x = _title->x + shadowHeight / 2;
    _titleShadow->y = _title->y + shadowHeight;
    _title->setFillColor(primary);
    _titleShadow->setFillColor(secondary);
    // enter() overwrites both x values, so the resting places are kept here for it to return to.
    _titleX = _title->x;
    _shadowX = _titleShadow->x;

    _row = engine::display::newGroup(_text.get());
    const double gap = config::number(config, "text.subtitleGap", 20);
    const Json& subtitle = config::at(config, "text.subtitle");
    const std::string secondaryFont = assetPath(config::text(config, "text.secondaryFont"));
    if (subtitle.is_array()) {
        for (std::size_t i = 0; i < subtitle.size(); ++i) {
            // An entry that is not a string is shown as its JSON text, so the number 7 becomes the
            // letter "7".
            const std::string letter =
                subtitle[i].is_string() ? subtitle[i].get<std::string>() : subtitle[i].dump();
            // With a font size of 60 this asks for 24, which addText() shows at 12.
            auto shadow = addText(*_row, letter, secondaryFont, fontSize * 2 / 5);
            auto text = addText(*_row, letter, secondaryFont, fontSize * 2 / 5);
            // Letters advance by a fixed gap whatever their width: with a gap of 20 they sit at 0,
            // 20 and 40.
            text->x = static_cast<double>(i) * gap;
            shadow->x = text->x + shadowHeight / 2;
            shadow->y = shadowHeight;
            text->setFillColor(primary);
            shadow->setFillColor(secondary);
            _letters.push_back(text);
            _letterShadows.push_back(shadow);
            _letterX.push_back(text->x);
        }
    }
    // front() must not be called on an empty list, and without letters there is no row to centre.
    if (!_letters.empty()) {
        const double rowWidth = _row->localBounds().width();
        const double firstWidth = _letters.front()->localBounds().width() * _letters.front()->xScale;
        // The row's origin is the middle of its first letter, not its left edge, so half that
        // letter is added back. A row 110 wide with a first letter of 10 gets cx - 50.
        _row->x = cx - rowWidth / 2 + firstWidth / 2;
    }
    // Half the title's shown height below its y, so the row starts at the title's lower edge.
    _row->y = _title->y + _title->localBounds().height() * _title->yScale / 2;
    // Measured only after title and row are in place, since the height depends on both; the logo's
    // offset further down uses it too.
    const double blockHeight = _text->localBounds().height();
    if (config::flag(config, "text.central")) _text->y = -blockHeight / 2;
    _text->isVisible = false;

    // The logo: six segments stacked 1 to 6, each in front of its shadow.
    _logo = engine::display::newGroup(&parent);
    const double size = config::number(config, "logo.size", 150);
    const bool fixed = config::flag(config, "logo.startsFixed");
    for (int n = 1; n <= 6; ++n) {
        auto segment = engine::display::newGroup(_logo.get());
        const std::string file = assetPath("wendle/images/logo/" + std::to_string(n) + ".png");
        for (bool shadow : {true, false}) {
            // Requested at double size and drawn at half, so a size of 150 is made at 300 and
            // shows at 150.
            auto image = engine::display::newImageRect(segment.get(), file, size * 2, size * 2);
            image->xScale = image->yScale = 0.5;
            // The screen position goes on the images, which leaves the segment group's own x free
            // to hold just the small resting and jitter offset.
            image->x = cx + (shadow ? shadowHeight / 2 : 0);
            image->y = cy + (shadow ? shadowHeight : 0);
            image->setFillColor(shadow ? secondary : primary);
            if (!shadow) _segmentImages.push_back(image);
        }
        double rest = 0;
        // A fixed start shifts the even segments 3 to the left and the fifth 0.5 to the right; the
        // others rest at 0. jitter() slides each segment back to this value.
        if (fixed && (n == 2 || n == 4 || n == 6)) rest = -3;
        if (fixed && n == 5) rest = 0.5;
        segment->x = rest;
        _segments.push_back(segment);
        _restingX.push_back(rest);
    }
    // The logo is raised by 35 percent of the text block's height, counted from the block's own y:
    // with y at 0 and a height of 200 it moves to -70.
    if (!config::flag(config, "logo.central")) _logo->y = _text->y - 0.35 * blockHeight;
    _logo->isVisible = false;
}

std::shared_ptr<engine::display::Text> SplashArt::addText(engine::display::Group& parent,
                                                          const std::string& text, const std::string& font,
                                                          double size) {
    engine::display::Text::Options options;
    options.text = text;
    options.font = font;
    options.fontSize = size;
    options.align = "center";
    auto made = engine::display::newText(&parent, options);
    // Made at twice the size and drawn at half, for sharp letters.
    made->xScale = made->yScale = 0.5;
    return made;
}

void SplashArt::setVisible(bool showText, bool showLogo) {
    _text->isVisible = showText;
    _logo->isVisible = showLogo;
}

void SplashArt::showStill() {
    // Undoes the faint alpha that enter() may have set; whether the logo is shown at all remains
    // with setVisible().
    _logo->alpha = 1;
}

void SplashArt::enter(std::function<void()> arrived) {
    const double width = screen().contentWidth();
    _logo->alpha = 0.01;
    // The delay equals the title's travelling time, so the logo begins to fade in as the title
    // arrives.
    animate(_logo, tween(500, 500, "linear", {{"alpha", 1}}));
    _title->x = -0.6 * width;
    _titleShadow->x = -0.6 * width;
    animate(_title, tween(500, 0, "inOutQuad", {{"x", _titleX}}));
    auto titleShadow = tween(500, 0, "inOutQuad", {{"x", _shadowX}});
    // arrived is attached to a single transition, here or on the last letter's shadow below, so
    // one entrance reports once.
    if (_letters.empty()) titleShadow.onComplete = arrived;
    animate(_titleShadow, std::move(titleShadow));

    // The letters are children of the row, so this x counts from the row's origin and not from the
    // screen's edge.
    const double start = 0.7 * pixelWidth();
    // Only the letters' own resting x is stored. Their shadows' places are worked out again, and
    // this offset must agree with the one used in the constructor.
    const double shadowOffset = config::number(_config, "shadowHeight", 1) / 2;
    for (std::size_t k = 0; k < _letters.size(); ++k) {
        // Letters follow one another at intervals of 150. With three of them the delays are 900,
        // 1050 and 1200, and the last comes to rest at 1450.
        const double delay = 750 + 150 * static_cast<double>(k + 1);
        _letters[k]->x = start;
        _letterShadows[k]->x = start;
        animate(_letters[k], tween(250, delay, "inOutQuad", {{"x", _letterX[k]}}));
        auto shadow = tween(250, delay, "inOutQuad", {{"x", _letterX[k] + shadowOffset}});
        if (k + 1 == _letters.size()) shadow.onComplete = arrived;
        animate(_letterShadows[k], std::move(shadow));
    }
}

void SplashArt::exit(std::function<void()> gone) {
    const double end = 1.6 * pixelWidth();
    animate(_logo, tween(500, 0, "linear", {{"alpha", 0.01}}));
    animate(_title, tween(500, 0, "inOutQuad", {{"x", end}}));
    auto titleShadow = tween(500, 0, "inOutQuad", {{"x", end}});
    if (_letters.empty()) titleShadow.onComplete = gone;
    animate(_titleShadow, std::move(titleShadow));

    // Letters leave relative to where they stand, and each shadow moves by the same amount, so the
    // pair stays together.
    const double shift = 0.4 * pixelWidth();
    for (std::size_t k = 0; k < _letters.size(); ++k) {
        const double delay = 100 * static_cast<double>(k);
        animate(_letters[k],
                tween(250, delay, "inOutQuad", {{"x", _letters[k]->x - shift}, {"alpha", 0.01}}));
        auto shadow = tween(250, delay, "inOutQuad", {{"x", _letterShadows[k]->x - shift}, {"alpha", 0.01}});
        // Delays grow with the index, so the last shadow finishes after all the other letters.
        if (k + 1 == _letters.size()) shadow.onComplete = gone;
        animate(_letterShadows[k], std::move(shadow));
    }
}

void SplashArt::startJitter() {
    // Starts one endless loop per segment. Nothing stops a second call from adding further loops,
    // so call it once.
    for (std::size_t s = 0; s < _segments.size(); ++s) jitter(s);
}

void SplashArt::jitter(std::size_t segment) {
    auto& random = engine::random::standard();
    const auto a = random.range(1, 2);
    const auto b = random.range(1, 2);
    const auto& group = _segments[segment];
    // The jump is instant and counted from 0, not from the resting x: a segment resting at -3 may
    // jump to 2 and then slide back to -3.
    group->x = static_cast<double>(random.range(-a, b));
    auto back = tween(static_cast<double>(random.range(25, 50)), static_cast<double>(random.range(100, 150)),
                      "inOutQuad", {{"x", _restingX[segment]}});
    // The callback holds a bare this. _alive is destroyed with the object, so a failed lock ends
    // the loop before this is used.
    std::weak_ptr<bool> alive = _alive;
    back.onComplete = [this, alive, segment] {
        if (alive.lock()) jitter(segment);
    };
    animate(group, std::move(back));
}

bool SplashArt::logoContains(double x, double y) const {
    if (!_logo->receivesHits()) return false;
    // Holds just the front images, so a point that touches nothing but a shadow does not count as
    // the logo.
    for (const auto& image : _segmentImages)
        if (image->containsContentPoint(x, y)) return true;
    return false;
}

}  // namespace wendle
