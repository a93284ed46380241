/*
 * Builds and runs the hints panel, whose steps fold open to show a text and a solution that can be
 * covered or revealed. open calls refresh, which has buildStep make a step from each configured
 * hint, so settings, language and progress are read anew at each opening. Completion is judged by
 * ruleHolds, which asks the game through the functions in _sources. input drags the list and hands
 * presses to the steps; update keeps the list in range and the title above it. A step's index is
 * its place in the configuration, its displayIndex the place on the panel, both from 1.
 */
#include "kivo/tools/hints.h"

#include <algorithm>
#include <cmath>

#include "engine/display/display.h"
#include "engine/display/factory.h"
#include "engine/files/files.h"
#include "engine/log.h"
#include "engine/runtime/runtime.h"
#include "kivo/core/config.h"
#include "kivo/core/core.h"
#include "kivo/core/flags.h"
#include "kivo/core/game.h"
#include "kivo/frontend/frontend.h"
#include "kivo/libs/colour/colour.h"
#include "kivo/libs/cursor/cursor_library.h"
#include "kivo/libs/device/device.h"
#include "kivo/libs/fonts/fonts.h"
#include "kivo/libs/input/input_library.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/random/random_library.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/libs/utilities/epoch_clock.h"
#include "kivo/navigation/flyer.h"
#include "kivo/navigation/flyers.h"
#include "kivo/navigation/locations.h"
#include "kivo/photos/camera.h"
#include "kivo/photos/photo_album.h"
#include "kivo/presentation/chapters.h"
#include "kivo/services/fonts.h"
#include "kivo/services/input.h"
#include "kivo/services/language.h"
#include "kivo/stage/stage.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/hud.h"
#include "kivo/tools/inventory/inventory.h"
#include "kivo/tools/ui/ui.h"

namespace d = engine::display;

namespace {

const d::Display& screen() {
    return d::Display::current();
}

std::string phaseOf(const Json& event) {
    auto it = event.find("phase");
    return it != event.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::string textOf(const Json& record, std::string_view key) {
    auto it = record.find(key);
    return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::optional<std::string> slotName(std::optional<int> slot) {
    if (!slot) return std::nullopt;
    return "slot" + std::to_string(*slot);
}

// Item ids and stage names may be written as numbers in a hand-made configuration.
std::string asText(const Json& value) {
    // Strings are returned directly because dump would put quotes around them; the number 12
    // becomes the text 12, and null becomes empty text.
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return {};
    return value.dump();
}

d::Rgba modeColour(d::Rgba colour) {
    // Greyscale wins when both settings are on. Alpha passes through unchanged.
    const bool grey = settingOn("graphicsGrayscaleModeEnabled");
    const bool sepia = !grey && settingOn("graphicsSepiaModeEnabled");
    if (!grey && !sepia) return colour;
    const auto c = grey ? pockle::ColourLibrary::rgbToGrayscale(colour.r, colour.g, colour.b)
                        : pockle::ColourLibrary::rgbToSepia(colour.r, colour.g, colour.b);
    return {static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]), colour.a};
}

std::shared_ptr<d::Text> makeText(d::Group* parent, std::string_view text, std::string_view font, double size,
                                  double width, std::string_view align) {
    d::Text::Options options;
    options.text = inCurrentLanguage(text);
    options.font = std::string(font);
    // Sizes derived from a very small box are raised to 1.
    options.fontSize = std::max(1.0, size);
    options.width = width;
    options.align = std::string(align);
    return d::newText(parent, options);
}

}  // namespace

// Where the rules look.

Hints::Sources Hints::liveSources() {
    // The functions look up the game's parts when called, not when made, so the panel may be
    // constructed before those parts exist; a missing part counts as not done. The leading :: is
    // needed because inside Hints the plain name kivo means the event method.
    Sources s;
    s.visited = [](const std::string& stage, const std::optional<std::string>& slot) {
        return ::kivo && ::kivo->theatre && ::kivo->theatre->hasStageBeenVisited(stage, slot);
    };
    s.photographed = [](const std::string& stage, const std::optional<std::string>& slot) {
        if (!::kivo || !::kivo->camera) return false;
        return ::kivo->camera->hasStageBeenPhotographed(Json(stage), slot ? Json(*slot) : Json()) == true;
    };
    s.pickedUp = [](const std::string& item, const std::optional<std::string>& slot) {
        if (!::kivo || !::kivo->inventory) return false;
        return slot ? ::kivo->inventory->hasItemBeenPickedUp(item, *slot)
                    : ::kivo->inventory->hasItemBeenPickedUp(item);
    };
    s.flag = [](const std::string& name, const std::optional<std::string>& stage,
                const std::optional<std::string>& slot) -> Json {
        if (!::kivo || !::kivo->flags) return nullptr;
        // A flag that names a stage is asked of the stage now loaded, so without one it has no
        // value.
        if (stage) {
            Stage* current = ::kivo->theatre ? ::kivo->theatre->getCurrentStage() : nullptr;
            if (!current) return nullptr;
            std::optional<int> number;
            // Undoes slotName by skipping the four letters of "slot": "slot12" gives 12, and a
            // bare "slot" gives no number.
            if (slot && slot->size() > 4) number = std::atoi(slot->c_str() + 4);
            return current->getFlag(name, *stage, number);
        }
        return slot ? ::kivo->flags->get(name, *slot) : ::kivo->flags->get(name);
    };
    return s;
}

// A step.

void Hints::Step::highlight() {
    // Recorded even without a box to colour, since update uses the mark to find the open step
    // under the cursor.
    _highlighted = true;
    if (box && _owner) box->setStrokeColor(_owner->_yellow);
}

void Hints::Step::unhighlight() {
    _highlighted = false;
    if (box && _owner) box->setStrokeColor(ui::style::palette::brass);
}

void Hints::Step::highlightSolutionButton() {
    if (reveal && _owner) reveal->setFillColor(_owner->_yellow);
}

void Hints::Step::unhighlightSolutionButton() {
    if (reveal && _owner) reveal->setFillColor(_owner->_white);
}

void Hints::Step::release() {
    _pressed = false;
    toggle();
}

void Hints::Step::open() {
    // Opening starts with the solution covered, because close leaves _revealed false. The early
    // return keeps a second call from registering the point of interest again.
    if (_open) return;
    _open = true;
    if (text) text->isVisible = true;
    if (frame) frame->isVisible = true;
    if (back) back->isVisible = true;
    if (reveal) {
        reveal->isVisible = !_revealed;
        if (!_revealed && ::kivo && ::kivo->input)
            ::kivo->input->registerPointOfInterest("hints", reveal, "solution" + std::to_string(index));
    }
    if (arrow) {
        // The arrow is the text ^, upright on an open step and turned over by a negative yScale on
        // a closed one. The small shift in y changes sign with it.
        arrow->yScale = 1;
        arrow->y = 0.1 * arrow->height();
    }
}

void Hints::Step::close() {
    // Cleared before hideSolution runs, which would otherwise take the step for open and show the
    // reveal label again. There is no early return here, so buildStep can use close to fold a new
    // step.
    _open = false;
    if (text) text->isVisible = false;
    if (frame) frame->isVisible = false;
    if (back) back->isVisible = false;
    if (reveal) reveal->isVisible = false;
    if (::kivo && ::kivo->input)
        ::kivo->input->removePointOfInterest("hints", "solution" + std::to_string(index));
    if (popout) {
        popout->disable();
        popout->isVisible = false;
    }
    _revealed = true;  // so that hideSolution below always runs its reversal
    hideSolution();
    if (solution) solution->isVisible = false;
    if (arrow) {
        arrow->yScale = -1;
        arrow->y = -0.1 * arrow->height();
    }
}

void Hints::Step::toggle() {
    const bool opening = !_open;
    if (opening)
        open();
    else
        close();
    if (!_owner) return;
    // The steps below move by the same share of the open height in both directions, so closing
    // undoes what opening did: an open height of 200 moves them 170 down and later 170 up. This
    // holds as long as _openHeight stays as buildStep set it.
    const double amount = 0.85 * _openHeight;
    for (auto& other : _owner->_steps) {
        if (other->displayIndex <= displayIndex) continue;
        if (opening)
            other->moveDown(amount);
        else
            other->moveUp(amount);
    }
}

double Hints::Step::getHeight() const {
    return _open ? _openHeight : _closedHeight;
}

d::Bounds Hints::Step::getContentBounds() const {
    // A closed step is hit on its box alone, so its folded text and solution cannot take presses
    // meant for the steps beneath.
    if (_open) return contentBounds();
    return box ? box->contentBounds() : contentBounds();
}

void Hints::Step::revealSolution() {
    if (!solution) return;
    _revealed = true;
    if (reveal) reveal->isVisible = false;
    if (::kivo && ::kivo->input)
        ::kivo->input->removePointOfInterest("hints", "solution" + std::to_string(index));
    // A picture solution is a rectangle with a file name in _image; a text solution has no name
    // there and goes straight to being shown.
    if (auto rect = std::dynamic_pointer_cast<d::Rect>(solution); rect && !_image.empty()) {
        // The picture is loaded only when revealed: a covered solution costs nothing.
        auto picture = d::Image::fromFile("game/images/hints/" + _image, rect->width(), rect->height());
        // Only the fill is taken from the loaded image, so the rectangle made by buildStep keeps
        // its place in the step. The colour filter follows because it has to apply to the new
        // fill.
        rect->setFill(picture->fill());
        if (::kivo) ::kivo->applyModeFilter(rect);
    }
    solution->isVisible = true;
    if (popout) {
        popout->isVisible = true;
        popout->enable();
        if (::kivo && ::kivo->input)
            ::kivo->input->registerPointOfInterest("hints", popout, "stepPopout" + std::to_string(index));
    }
}

void Hints::Step::hideSolution() {
    if (!_revealed) return;
    _revealed = false;
    if (solution) solution->isVisible = false;
    if (popout) {
        popout->isVisible = false;
        popout->disable();
        if (::kivo && ::kivo->input)
            ::kivo->input->removePointOfInterest("hints", "stepPopout" + std::to_string(index));
    }
    // A step being closed has _open false already and must not get its reveal label back.
    if (_open && reveal) {
        reveal->isVisible = true;
        if (::kivo && ::kivo->input)
            ::kivo->input->registerPointOfInterest("hints", reveal, "solution" + std::to_string(index));
    }
}

void Hints::Step::toggleSolution() {
    if (_revealed)
        hideSolution();
    else
        revealSolution();
}

bool Hints::Step::isCompleted(std::optional<int> slot) const {
    if (!_owner) return false;
    // Judged anew from the rule at each call, for the slot asked about, and independent of the
    // mark in _complete. A step without a rule is not completed by this test, even if its parent
    // has marked it.
    auto rule = definition.find("complete");
    return rule != definition.end() && _owner->ruleHolds(*rule, slot);
}

void Hints::Step::markAsComplete() {
    _complete = true;
    if (status) status->setText(inCurrentLanguage("|DONE|"));
    // Also kept by index in the panel, where it outlives this step object; isStepComplete falls
    // back on it for a step that is not in the list.
    if (_owner) _owner->_status[index] = true;
}

void Hints::Step::markAsIncomplete() {
    _complete = false;
    if (status) status->setText(inCurrentLanguage("|NOT DONE|"));
}

void Hints::Step::checkForParentCompletion() {
    if (!_owner) return;
    // parent is the index of another hint, counted from 1 in the configuration. Finishing that
    // hint marks this one as well, whatever its own rule says.
    if (!definition.contains("parent")) return;
    const int parent = configInteger(definition, "parent", 0);
    if (definition["parent"].is_number() && _owner->isStepComplete(parent)) markAsComplete();
}

void Hints::Step::checkForCompletion(std::optional<int> slot) {
    if (isCompleted(slot)) markAsComplete();
}

// The rules, in the order they are tried.

bool Hints::ruleHolds(const Json& rule, std::optional<int> slotNumber) const {
    // The keys are tried in a fixed order. A single stage or item that fails lets the later keys
    // decide, while photo, flag and the lists settle the answer at once. So a rule with stage a
    // and stages b and c holds when a was visited, or when both b and c were. A rule with none of
    // the keys fails.
    if (!rule.is_object()) return false;
    const auto slot = slotName(slotNumber);
    const bool any = configFlag(rule, "canBeAny");
    // An entry may be a plain name or a record with the name under stage; both come out as text.
    auto stagesOf = [](const Json& list, bool records) {
        std::vector<std::string> out;
        if (!list.is_array()) return out;
        for (const auto& entry : list)
            out.push_back(records && entry.is_object() ? asText(entry.value("stage", Json()))
                                                       : asText(entry));
        return out;
    };
    auto judge = [any](const std::vector<std::string>& names, const auto& test) {
        // An empty list asks for nothing and holds. Without this line canBeAny would make it fail,
        // as no name could hit. For results true and false, canBeAny gives true and the default
        // gives false.
        if (names.empty()) return true;
        bool all = true, one = false;
        for (const auto& n : names) {
            const bool hit = test(n);
            all = all && hit;
            one = one || hit;
        }
        return any ? one : all;
    };
    auto visited = [&](const std::string& s) { return _sources.visited && _sources.visited(s, slot); };
    auto photographed = [&](const std::string& s) {
        return _sources.photographed && _sources.photographed(s, slot);
    };
    auto pickedUp = [&](const std::string& s) { return _sources.pickedUp && _sources.pickedUp(s, slot); };
    auto flagMatches = [&](const Json& record) {
        if (!record.is_object() || !_sources.flag) return false;
        std::optional<std::string> stage;
        // Without a stage the flag is looked up among the game's own flags rather than a stage's.
        if (record.contains("stage") && !record["stage"].is_null()) stage = asText(record["stage"]);
        const Json value = _sources.flag(asText(record.value("name", Json())), stage, slot);
        const Json wanted = record.value("value", Json(false));
        // With a wanted value of 3 the flag must equal 3. A record without a value asks only that
        // the flag is set: true, 3 or "open" pass, null and false do not.
        if (!(wanted.is_boolean() && !wanted.get<bool>()) && !wanted.is_null()) return value == wanted;
        return !value.is_null() && !(value.is_boolean() && !value.get<bool>());
    };

    if (rule.contains("stage") && visited(asText(rule["stage"]))) return true;
    if (rule.contains("stages")) return judge(stagesOf(rule["stages"], true), visited);
    if (rule.contains("photo"))
        return photographed(
            asText(rule["photo"].is_object() ? rule["photo"].value("stage", Json()) : rule["photo"]));
    if (rule.contains("photos")) return judge(stagesOf(rule["photos"], true), photographed);
    if (rule.contains("item") && pickedUp(asText(rule["item"]))) return true;
    if (rule.contains("items")) {
        if (!rule["items"].is_array()) {
            configList(rule, "items");  // its line
            return false;
        }
        // canBeAny has no say for items: one that was not picked up fails the rule.
        for (const auto& item : rule["items"])
            if (!pickedUp(asText(item))) return false;
        return true;
    }
    if (rule.contains("flag")) return flagMatches(rule["flag"]);
    if (rule.contains("flags")) {
        if (!rule["flags"].is_array()) {
            configList(rule, "flags");  // its line
            return false;
        }
        if (rule["flags"].empty()) return true;
        bool all = true, one = false;
        for (const auto& entry : rule["flags"]) {
            const bool hit = flagMatches(entry);
            all = all && hit;
            one = one || hit;
        }
        return any ? one : all;
    }
    return false;
}

// Construction.

Hints::Hints() : Hints(readGameConfig("hints", true)) {}

// Anything but an object is replaced by an empty one, so lookups by key find nothing instead of
// failing. The group and the listener are made here; the title waits for postInit, as it needs the
// font service.
Hints::Hints(Json config)
    : _config(config.is_object() ? std::move(config) : Json::object()), _sources(liveSources()) {
    auto hints = _config.find("hints");
    // A missing file has had its line already; a file that lacks a key gets one.
    if (hints != _config.end() && hints->is_array())
        _hints = *hints;
    else if (!_config.empty())
        engine::print("File error: hints.cfg has no hints list; the panel is empty");
    if (!_config.empty() && !_config.contains("stepGap"))
        engine::print("File error: hints.cfg has no stepGap; 10 is used");
    initialize();
}

Hints::~Hints() {
    destroy();
}

void Hints::initialize() {
    const double W = screen().safeActualContentWidth();
    const double H = screen().contentHeight();
    double width = 0.9 * W;
    // Leaves room for a HUD button on either side: a safe width of 1000 and buttons of 60 give 900
    // - 120 = 780.
    if (!settingOn("hudImmersiveModeEnabled")) width -= 2 * Hud::buttonSize();
    _group = d::newGroup(nullptr);
    _group->isVisible = false;
    // Stays unseen and serves as a measure: buildStep sizes the steps from it, and input takes a
    // click outside it as a wish to close.
    _box = d::newRect(_group.get(), screen().contentCenterX(), screen().contentCenterY(),
                      std::max(1.0, width), 0.9 * H);
    _box->isVisible = false;
    _outline = d::newRect(_group.get(), _box->x, _box->y, _box->width(), _box->height());
    _outline->setFill(d::Paint::none());
    _outline->isVisible = false;
    _kivoListener =
        engine::runtime().events().addEventListener("kivo", [this](const Json& e) { return kivo(e); });
}

void Hints::destroy() {
    // The listener holds this object's pointer and must be removed before the object goes.
    // Emptying _group and _list also makes later calls of open, input and update return at once,
    // and lets the destructor call destroy a second time.
    if (_kivoListener) engine::runtime().events().removeEventListener(_kivoListener);
    _kivoListener = 0;
    if (_group) _group->removeSelf();
    _group = nullptr;
    _list = nullptr;
    _steps.clear();
}

void Hints::postInit() {
    if (!_group) return;
    if (Pockle.Device.isSimulator()) buildHTML();
    // Made once, so a repeated postInit does not lay a second title over the first.
    if (!_title) {
        const std::string font = configText(_config, "font");
        _title = makeText(_group.get(), "|Hints|",
                          font.empty() ? Pockle.Fonts.systemFont
                                       : (::kivo && ::kivo->fonts ? ::kivo->fonts->get(font) : font),
                          34, 0, "center");
        _title->x = screen().contentCenterX();
        _title->y = _title->height() / 2;
        _title->setFillColor(_white);
    }
    close();
    _initiated = true;
}

void Hints::refreshColours() {
    // open calls this before refresh because buildStep copies the colours into the steps; a
    // changed colour mode shows at the next opening.
    _black = modeColour({0, 0, 0, 1});
    _white = modeColour({1, 1, 1, 1});
    _yellow = modeColour({1, 1, 0, 1});
}

// Building.

Hints::StepPtr Hints::buildStep(int index, const Json& def) {
    // A nullptr leaves the hint out: refresh skips it and the next hint moves up, while index
    // keeps counting the configuration.
    if (!def.is_object()) return nullptr;
    const bool hideCompleted = settingOn("hintsHideCompletedSteps");
    // Hiding completed steps also narrows the panel to the present area, location and chapter. A
    // hint that lacks one of these keys is not held back by it, and without a known area neither
    // area nor location is tested.
    if (hideCompleted) {
        Json area = ::kivo && ::kivo->locations ? ::kivo->locations->getArea() : Json();
        if (area.is_object()) {
            if (def.contains("area") && asText(def["area"]) != asText(area.value("id", Json())))
                return nullptr;
            auto location = ::kivo->locations->getLocation();
            if (def.contains("location") && (!location || asText(def["location"]) != *location))
                return nullptr;
        }
        if (def.contains("chapter") && def["chapter"].is_number() && ::kivo && ::kivo->chapters &&
            def["chapter"].get<double>() != ::kivo->chapters->getCurrent())
            return nullptr;
    }
    // Such a hint stays out of the panel until its item has been picked up.
    if (def.contains("show") && def["show"].is_object() && def["show"].contains("item")) {
        const std::string item = asText(def["show"]["item"]);
        if (!(_sources.pickedUp && _sources.pickedUp(item, std::nullopt))) return nullptr;
    }
    if (_status.count(index) && _status[index]) return nullptr;

    auto step = std::make_shared<Step>();
    step->_owner = this;
    step->index = index;
    step->definition = def;
    const std::string font = ::kivo && ::kivo->fonts ? ::kivo->fonts->get(configText(_config, "font"))
                                                     : configText(_config, "font");
    const double gap = configNumber(_config, "stepGap", 10);
    const double boxW = 0.8 * _box->width();
    const double boxH = 0.1 * _box->height();
    const bool dyslexic = settingOn("accessibilityOpenDyslexicFontEnabled");

    // Each step a small framed panel of the shared look.
    step->box = d::newRoundedRect(step.get(), 0, 0, boxW, boxH, 5);
    ui::style::stylePanel(*step->box);
    step->box->setCornerRadius(5);
    step->box->setStrokeColor(ui::style::palette::brass);
    step->box->setStrokeWidth(1);

    // The dyslexic font gets half the title size: for a boxH of 60, 15 instead of 30.
    step->title = makeText(step.get(), textOf(def, "name"), font, 0.5 * boxH * (dyslexic ? 0.5 : 1),
                           0.9 * boxW, "left");
    step->title->setFillColor(_white);
    step->status = makeText(step.get(), "|NOT DONE|", font, 0.25 * boxH, 0, "center");
    step->status->setFillColor(_white);
    step->status->isVisible = !hideCompleted;
    step->arrow = makeText(step.get(), "^", font, 0.8 * boxH, 0.9 * boxW, "right");
    step->arrow->setFillColor(_white);

    const double textSize = 0.4 * boxH;
    step->text = makeText(step.get(), textOf(def, "text"), font, textSize, 0.9 * boxW, "left");
    step->text->setFillColor(_white);
    // Positions count from the box's centre, downwards. With boxH 60, gap 10 and a text 40 high, y
    // is 30 + 5 + 20 = 55 and bottom becomes 75, where the solution's layout goes on.
    step->text->y = boxH / 2 + gap / 2 + step->text->height() / 2;
    double bottom = step->text->y + step->text->height() / 2;

    auto solution = def.find("solution");
    if (solution != def.end() && solution->is_object()) {
        if (solution->contains("text")) {
            auto text = makeText(step.get(), textOf(*solution, "text"), font, textSize, 0.9 * boxW, "left");
            text->setFillColor(_white);
            text->y = bottom + gap / 2 + text->height() / 2;
            step->solution = text;
            bottom = text->y + text->height() / 2;
        } else if (solution->contains("image")) {
            const double s = configNumber(_config, "solutionImageScale", 0.4);
            // At the default scale of 0.4 the frame is 280 by 144. popOut uses the same measures,
            // so the two must change together.
            const double fw = 700 * s, fh = 360 * s;
            const double cy = bottom + gap + fh / 2;
            step->frame = d::newRect(step.get(), 0, cy, fw, fh);
            step->frame->setFill(d::Paint::none());
            step->frame->setStrokeColor(_white);
            step->frame->setStrokeWidth(1);
            auto picture = d::newRect(step.get(), 0, cy, fw, fh);
            // A black cover until revealSolution loads the picture named in _image.
            picture->setFill(d::Paint::solid(_black));
            step->solution = picture;
            step->_image = textOf(*solution, "image");
            ui::ButtonParams params;
            params.id = "pop";
            params.parent = step.get();
            params.width = params.height = 30;
            params.icon = "images/hints/button-popout-default.png";
            // Half the button, 15, and a margin of 2.5 keep it inside the picture's top right
            // corner: a frame 280 wide gives x 140 - 17.5 = 122.5.
            params.properties = {{"x", fw / 2 - 15 - 2.5}, {"y", cy - fh / 2 + 15 + 2.5}};
            // A plain pointer, because the button belongs to the step: a shared one in its
            // callback would make the step keep itself alive.
            Step* raw = step.get();
            params.onRelease = [this, raw](const Json&) { popOut(*raw); };
            step->popout = ui::newButton(params);
            step->popout->isVisible = false;
            step->popout->disable();
            bottom = cy + fh / 2;
        }
        if (step->solution) {
            step->reveal = makeText(step.get(), "|Reveal Solution|", font, textSize, 0, "center");
            step->reveal->setFillColor(_white);
            // The label takes the solution's place, and the two are shown in turn.
            step->reveal->y = step->solution->y;
        }
    }
    const double top = -boxH / 2;
    // Measured from the box's upper edge: with boxH 60 and bottom 75, soFar is 105, and without a
    // solution backH is 1.75 * 52.5 = 91.875.
    const double soFar = bottom - top;
    // Every step has its panel behind the hint text; a solution only makes it taller.
    const double backH = 1.75 * (soFar / 2 + (step->solution ? 5 : 0));
    step->back = d::newRoundedRect(nullptr, 0, 0, 0.95 * boxW, backH, 1);
    step->back->setFill(d::Paint::solid(_black));
    step->back->setStrokeColor(_white);
    step->back->setStrokeWidth(1);
    step->back->y = boxH / 2 - 2 + backH / 2;
    // Created without a parent and inserted at the front of the drawing order so that it lies
    // behind the box and the texts.
    step->insert(0, step->back);
    step->_closedHeight = boxH;
    // toggle moves the steps below by a share of this. With boxH 60 and text 40 it is 100; a
    // solution adds the whole height of the back panel.
    step->_openHeight = boxH + step->text->height() + (step->solution ? step->back->height() : 0);

    if (step->canBeCompleted()) {
        step->checkForCompletion();
        step->checkForParentCompletion();
    } else {
        step->checkForParentCompletion();
        // Emptied after the parent test, since markAsComplete may just have written the done text.
        step->status->setText("");
    }
    step->_open = true;
    step->close();
    if (hideCompleted && step->isMarkedComplete()) return nullptr;
    return step;
}

void Hints::refresh() {
    _status.clear();
    const double gap = configNumber(_config, "stepGap", 10);
    std::vector<StepPtr> built;
    d::GroupPtr list;
    // Two passes let a step find its parent even when the parent comes later in the configuration.
    // The first pass's group is removed before the second is filled.
    for (int pass = 0; pass < 2; ++pass) {
        if (list) list->removeSelf();
        list = d::newGroup(_group.get());
        list->x = screen().contentCenterX();
        built.clear();
        for (std::size_t i = 0; i < _hints.size(); ++i) {
            auto step = buildStep(static_cast<int>(i) + 1, _hints[i]);
            if (!step) continue;
            const int k = static_cast<int>(built.size()) + 1;
            step->displayIndex = k;
            // One gap stands above each step: with a closed height of 60 and a gap of 10, the
            // third is at 2 * 60 + 3 * 10 = 150.
            step->y = (k - 1) * step->_closedHeight + k * gap;
            list->insert(step);
            built.push_back(step);
        }
        if (pass == 0) _steps = built;  // the parent tests of the second pass read the first's list
    }
    if (_list) _list->removeSelf();
    _list = list;
    _steps = built;
    if (::kivo && ::kivo->input) {
        for (const auto& step : _steps)
            ::kivo->input->registerPointOfInterest("hints", step->box, "step" + std::to_string(step->index));
    }
    if (!_title) return;
    // The list's resting place is worked out anew when the number of steps changes; otherwise the
    // earlier upper bound stays.
    if (!_lastCount || *_lastCount != _steps.size()) {
        _title->y = _box->contentBounds().yMin + _title->height();
        _upperBound.reset();
    }
    _lastCount = _steps.size();
    _list->y = _title->y + _title->height() / 2 + gap;
    // The largest y that clampY lets a list longer than the screen take.
    if (!_upperBound) _upperBound = _list->y;
    _titleRestY = _title->y;
    placeTitle();
}

void Hints::placeTitle() {
    if (!_title) return;
    const double gap = configNumber(_config, "stepGap", 10);
    // The title rests at the top of the screen until the scrolled list reaches it, and is then
    // pushed out ahead of it. With a title 40 high and a gap of 10, a list at 100 leaves it at 20,
    // while a list at 30 moves it to 30 - 20 - 10 = 0.
    double y = _title->height() / 2;
    if (_list) y = std::min(y, _list->y - _title->height() / 2 - gap);
    _title->y = y;
}

// Opening and closing.

void Hints::open() {
    if (!_group) return;
    // The panel does not open over the frontend or a chapter card, and these tests come before
    // anything is saved or closed.
    if (::kivo && ::kivo->frontend && ::kivo->frontend->isOpen()) return;
    if (Chapters::isShowingCard()) return;
    if (::kivo && ::kivo->input) {
        ::kivo->input->setCurrentPOISection("hints");
        if (::kivo->hud)
            for (const auto& [name, button] : ::kivo->hud->getButtons())
                ::kivo->input->registerPointOfInterest("hints", button, "hud-" + name);
    }
    if (!_initiated) postInit();
    refreshColours();
    if (::kivo) {
        ::kivo->save();
        if (::kivo->inventory) {
            ::kivo->inventory->deselectCurrentlySelectedItem();
            ::kivo->inventory->close();
        }
        if (::kivo->locations) ::kivo->locations->close();
        if (::kivo->photoAlbum) ::kivo->photoAlbum->close();
        if (::kivo->flyers) ::kivo->flyers->removeAllFlyers();
    }
    // Built while the group is still hidden, so the list appears complete.
    refresh();
    show();
    for (auto& step : _steps) step->checkForParentCompletion();
    engine::runtime().events().dispatchEvent({{"name", "kivo"}, {"type", "hints"}, {"phase", "opened"}});
}

void Hints::close() {
    // Hands the points of interest back to the current stage. The rest also runs when the panel is
    // hidden already, so postInit and reset can call this to reach a known state, and the closed
    // event goes out then too.
    if (::kivo && ::kivo->input && ::kivo->theatre)
        if (Stage* stage = ::kivo->theatre->getCurrentStage())
            ::kivo->input->setCurrentPOISection("stage-" + stage->getID());
    hide();
    // Forgets the press and the drag, so the next opening starts with neither.
    _active = nullptr;
    _listFocus = false;
    engine::runtime().events().dispatchEvent({{"name", "kivo"}, {"type", "hints"}, {"phase", "closed"}});
}

void Hints::show() {
    // show and hide flip the group's visibility alone, without events, which lets the camera
    // handler take the panel out of a photograph and put it back without closing it.
    if (_group) _group->isVisible = true;
}

void Hints::hide() {
    if (_group) _group->isVisible = false;
}

void Hints::reset() {
    _status.clear();
    close();
}

// Queries.

bool Hints::isStepComplete(int index) const {
    // A step in the list is judged afresh by its rule in the current slot; the stored mark answers
    // just for an index that is not there.
    for (const auto& step : _steps)
        if (step->index == index)
            return step->isCompleted(::kivo ? std::optional<int>(::kivo->getCurrentSlotIndex())
                                            : std::nullopt);
    auto it = _status.find(index);
    return it != _status.end() && it->second;
}

double Hints::getHeightOfHints() const {
    double total = 0;
    for (const auto& step : _steps) total += step->getHeight();
    return total;
}

int Hints::getHintCount() const {
    int count = 0;
    for (const auto& step : _hints)
        if (step.is_object() && step.contains("complete")) ++count;
    return count;
}

int Hints::getCompletedHintCount(std::optional<int> slot) const {
    int count = 0;
    for (const auto& step : _steps)
        if (step->isCompleted(slot)) ++count;
    return count;
}

int Hints::getCompletePercentage(std::optional<int> slot) const {
    const int total = getHintCount();
    // No step can be completed: nothing is done rather than a division by zero.
    if (total <= 0) return 0;
    // Rounded down: 3 completed of 8 is 37.5 and gives 37.
    return static_cast<int>(std::floor(static_cast<double>(getCompletedHintCount(slot)) / total * 100));
}

// Scrolling, input and actions.

std::pair<double, double> Hints::scrollBounds() const {
    double listHeight = _list ? _list->contentBounds().height() : 0;
    // A list of 500 on a screen of 320 may go up to y -180, which brings its end to the bottom. A
    // list shorter than the screen would give a positive bound, so it is held just below the title
    // instead.
    double lower = screen().contentHeight() - listHeight;
    if (lower > 0 && _title) lower = _titleRestY + _title->height();
    const double upper = _upperBound.value_or(lower);
    return {lower, upper};
}

double Hints::clampY(double y) const {
    const auto [lower, upper] = scrollBounds();
    // std::clamp is undefined when its lower bound exceeds the upper, which a short list can
    // cause.
    if (lower > upper) return lower;
    return std::clamp(y, lower, upper);
}

bool Hints::input(const Json& event) {
    if (!isOpen() || !_list || !event.is_object()) return false;
    const double x = event.value("x", 0.0);
    const double y = event.value("y", 0.0);
    const std::string phase = phaseOf(event);
    if (phase == "justPressed") {
        _dragged = false;
        _pressListY = _list->y;
        // Keeps the list under the point where it was gripped: a list at 100 pressed at 250 gives
        // -150, so a pointer at 230 puts it at 80, before clamping.
        _dragOffset = _list->y - y;
        _listFocus = true;
    } else if (_listFocus) {
        if (phase == "pressed" || phase.empty()) {
            _list->y = clampY(_dragOffset + y);
        } else if (phase == "justReleased") {
            _listFocus = false;
            // Decided at the release by how far the list has travelled, so that a drag does not
            // also open the step under the pointer. With the default margin of 0, the smallest
            // movement counts as a drag.
            if (std::abs(_list->y - _pressListY) > configNumber(_config, "draggingMargin", 0))
                _dragged = true;
        }
    }
    // Copied: a step's release may close the panel.
    auto steps = _steps;
    // Later steps are drawn over earlier ones, so they are offered the press first; once one has
    // taken it, _active keeps it from the rest.
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
        auto& step = *it;
        if (!step->getContentBounds().contains(x, y)) {
            step->unhighlight();
            continue;
        }
        if (step->popout) step->popout->input(event);
        step->highlight();
        const bool onReveal = step->isOpen() && step->reveal && step->reveal->isVisible &&
                              step->reveal->contentBounds().contains(x, y);
        if (onReveal)
            step->highlightSolutionButton();
        else
            step->unhighlightSolutionButton();
        if (phase == "justPressed" && !_active && !_dragged) {
            step->press();
            _active = step;
        } else if (phase == "justReleased" && step->isPressed() && !_dragged) {
            // On an open step with a solution, the area outside the title box toggles the
            // solution, while the box itself folds the step. Hence the box is excluded here.
            const bool onPanel = step->reveal && step->back && step->back->contentBounds().contains(x, y) &&
                                 !step->box->contentBounds().contains(x, y);
            const bool onSolution =
                step->solution && step->solution->isVisible && step->solution->contentBounds().contains(x, y);
            if (step->isOpen() && (onReveal || onPanel || onSolution)) {
                // Cleared by hand because release, which also clears it, would fold the step.
                step->_pressed = false;
                step->toggleSolution();
            } else {
                step->release();
            }
            step->unhighlight();
            step->unhighlightSolutionButton();
        }
    }
    // A click outside the box closes the panel, but not when it ends a drag or a press that began
    // on a step.
    if (phase == "justReleased" && !_active && !_dragged && !_box->contentBounds().contains(x, y)) {
        if (::kivo && ::kivo->hud)
            ::kivo->hud->pressButton("hints");
        else
            close();
    }
    // Comes last because the test above must still see whether this release ends a press or a
    // drag.
    if (phase == "justReleased") {
        if (_active) _active->_pressed = false;
        _active = nullptr;
        _dragged = false;
    }
    return true;
}

void Hints::update(double delta) {
    if (!_list) return;
    // A delta of zero or less counts as 1, so the stick still scrolls.
    if (delta <= 0) delta = 1;
    // Brings the list back into range after its height has changed, as when a step is folded, but
    // leaves it to input during a drag.
    if (isOpen() && !_listFocus) _list->y = clampY(_list->y);
    if (isOpen() && Pockle.Device.isConsole()) {
        const auto& stick =
            Pockle.Input.getStickValues(settingOn("accessibilityLeftHanded") ? "left" : "right");
        if (std::abs(stick.y) > 0.1) {
            // Not clamped here; the clamp at the start of the next update catches an overshoot.
            _list->y += stick.y * (settingOn("inputInvertY") ? 1 : -1) *
                        settingNumber("inputSecondaryJoystickSensitivity", 1) * delta;
            Pockle.Cursor.hide();
            if (::kivo && ::kivo->flags) ::kivo->flags->set("cursor-manuallyScrolling", true, {}, true);
        } else if (::kivo && ::kivo->flags) {
            ::kivo->flags->set("cursor-manuallyScrolling", false, {}, true);
        }
    }
    if (isOpen() && ::kivo && ::kivo->input && !_steps.empty()) {
        if (const auto& jump = ::kivo->input->getCurrentPOIPosition()) {
            const double H = screen().contentHeight();
            // Scrolls a selected point of interest back onto the screen. At y -30 with a first
            // step 60 high, the list moves down 90. At y 350 on a screen of 320 it moves up 30 +
            // 15, or 30 plus half the height of an open, highlighted step.
            if (jump->y < 0) {
                const double first = _steps.front()->getHeight();
                _list->y += -jump->y + first;
                if (!::kivo->shouldCursorBeHidden())
                    Pockle.Cursor.setPosition(Pockle.Cursor.getPosition().x,
                                              Pockle.Cursor.getPosition().y + first);
            } else if (jump->y > H) {
                double extra = 15;
                for (const auto& step : _steps)
                    if (step->isOpen() && step->isHighlighted()) extra = step->getHeight() / 2;
                _list->y -= jump->y - H + extra;
            }
        }
    }
    // Placed after the list has made its moves for this update, since the title's position depends
    // on it.
    placeTitle();
    if (_group) _group->toFront();
    if (_outline) _outline->toFront();
}

void Hints::button(const Json& event) {
    if (!event.is_object()) return;
    if (event.value("button", "") != "toggleHints" || event.value("state", "") != "justPressed") return;
    if (::kivo && ::kivo->input && ::kivo->input->isKeyboardDisabled()) return;
    if (::kivo && ::kivo->frontend && ::kivo->frontend->getCurrentPopup()) return;
    if (isOpen())
        close();
    else if (getHintCount() > 0)
        open();
}

bool Hints::kivo(const Json& event) {
    if (event.value("type", "") != "camera") return false;
    const std::string phase = phaseOf(event);
    if (phase == "prePhoto") {
        // Remembered so that a panel that was closed before the photograph stays closed after it.
        // A postPhoto without a prePhoto finds no value and changes nothing.
        _visibleBeforePhoto = isOpen();
        hide();
    } else if (phase == "postPhoto") {
        if (_visibleBeforePhoto && *_visibleBeforePhoto) show();
        _visibleBeforePhoto.reset();
    }
    return false;
}

// Pop-out and walkthrough.

void Hints::popOut(const Step& step) {
    if (step._image.empty() || !::kivo || !::kivo->flyers) return;
    // The seconds give a later pop-out of the same hint a name of its own.
    const std::string name =
        "hint" + std::to_string(step.index) + "-" + std::to_string(pockle::epochSeconds());
    auto created = ::kivo->flyers->createFlyer(std::string("game/images/hints/" + step._image), name, false,
                                               std::nullopt, true, true, [](const Json&) {});
    if (created && created->flyer) {
        const auto& flyer = created->flyer;
        if (const auto& visual = flyer->getVisual()) {
            // Measured before the backing and frame go in, so that the scaling below refers to the
            // picture alone.
            const d::Bounds content = visual->contentBounds();
            auto backing = d::newRect(nullptr, 0, 0, content.width() + 10, content.height() + 10);
            backing->setFill(d::Paint::solid({0.5, 0.5, 0.5, 0.5}));
            visual->insert(0, backing);
            auto frame = d::newImageRect(nullptr, "kivo/assets/images/hints/hint-back.png", 700, 360);
            frame->xScale = 1.15 * content.width() / 700;
            frame->yScale = 1.25 * content.height() / 360;
            // Inserted at the bottom after the backing, so the order from back to front is frame,
            // backing, picture.
            visual->insert(0, frame);
            const double s = configNumber(_config, "solutionImageScale", 0.4);
            // Brings the picture to the size it has in the panel: at scale 0.4 and a content 560
            // wide, the factor is 280 / 560 = 0.5. The test and the minimum of 1 avoid dividing by
            // zero.
            if (content.width() > 0)
                flyer->scale(700 * s / content.width(), 360 * s / std::max(1.0, content.height()));
            // A small random shift keeps several pop-outs from usually covering each other
            // exactly.
            visual->x = screen().contentCenterX() + static_cast<double>(Pockle.Random.inRange(-10, 10));
            visual->y = screen().contentCenterY() + static_cast<double>(Pockle.Random.inRange(-10, 10));
        }
        // A hint's picture can be closed but not thrown away.
        if (flyer->_deleteButton) {
            flyer->_deleteButton->isVisible = false;
            flyer->_deleteButton->disable();
        }
    }
    close();
}

void Hints::buildHTML() {
    // Writes a walkthrough page of the configured hints to the documents folder, on the simulator
    // only. It reads _hints rather than the built steps, so hints kept off the panel appear as
    // well. The name, with its first letter made small, becomes both a folder and part of the
    // picture addresses.
    std::string game = ::kivo && ::kivo->game ? inCurrentLanguage(::kivo->game->getName()) : "skelmira";
    if (!game.empty()) game[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(game[0])));
    std::string html;
    std::optional<std::string> lastLocation;
    for (const auto& step : _hints) {
        if (!step.is_object()) continue;
        const std::string location = textOf(step, "location");
        // A heading is written when the location differs from the last one, so hints of one place
        // should stand together in the configuration.
        if (!location.empty() && (!lastLocation || *lastLocation != location)) {
            std::string heading;
            for (char c : location) {
                // Splits a joined name at its capitals: townSquare becomes Town Square once the
                // first letter is raised below. A leading capital gets no space.
                if (std::isupper(static_cast<unsigned char>(c)) && !heading.empty()) heading += ' ';
                heading += c;
            }
            if (!heading.empty())
                heading[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(heading[0])));
            if (lastLocation) html += "<br><br>";
            html += "<center><h1>" + heading + "</h1></center>";
            lastLocation = location;
        }
        html += "[toggle collapsable='yes' caption='" + inCurrentLanguage(textOf(step, "name")) + "']";
        html += inCurrentLanguage(textOf(step, "text"));
        auto solution = step.find("solution");
        if (solution != step.end() && solution->is_object() &&
            (solution->contains("text") || solution->contains("image"))) {
            html += "<details><summary>" + inCurrentLanguage("|Reveal Solution|") + "</summary>";
            if (solution->contains("text")) {
                html += "<center><p>" + inCurrentLanguage(textOf(*solution, "text")) + "</p></center>";
            } else {
                const std::string image = textOf(*solution, "image");
                auto from =
                    engine::files::pathFor("game/images/hints/" + image, engine::files::Base::Resource);
                auto folder = engine::files::pathFor(game, engine::files::Base::Documents);
                // Copies the picture into the folder named after the game. If a path or the
                // reading fails, the copy is skipped and the page still links to the picture.
                if (from && folder && engine::files::makeDirectories(*folder)) {
                    if (auto data = engine::files::readText(*from))
                        if (auto to = engine::files::safeJoin(*folder, image))
                            engine::files::writeAtomic(*to, *data);
                }
                const std::string address = "https://media.skelmira.example/hints/" + game + "/" + image;
                html += "<center><a href='" + address + "'><img src='" + address + "' alt='" +
                        inCurrentLanguage(textOf(step, "name")) + "' width='525' height='270'></a></center>";
            }
            html += "</details>";
        }
        html += "[/toggle]";
    }
    if (auto path = engine::files::pathFor("hints.html", engine::files::Base::Documents))
        engine::files::writeAtomic(*path, html);
}
