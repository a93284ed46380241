/*
 * Keeps display objects as plain shared records in one list, where later entries stand in front.
 * The new... calls fill in a record and append it through add, after which toFront and remove
 * reorder or drop it by handle. Screen sizes and the safe area are not stored but read from the
 * engine's current display on each call.
 */
#include "kivo/display_seam.h"

#include <algorithm>

#include "engine/display/display.h"
#include "engine/files/files.h"

DisplaySeam::Handle DisplaySeam::add(Handle object) {
    _objects.push_back(object);
    return object;
}

// The height ignores wrapping: size 20 gives 25 however long the text or narrow the width.
DisplaySeam::Handle DisplaySeam::newText(std::string_view text, std::string_view font, double size,
                                         double width, std::string_view align) {
    auto o = std::make_shared<Object>();
    o->kind = "text";
    o->text = text;
    o->font = font;
    o->fontSize = size;
    o->width = width;
    // Without a text renderer the height is one line of the font size.
    o->height = size * 1.25;
    o->align = align;
    return add(o);
}

DisplaySeam::Handle DisplaySeam::newRect(double x, double y, double width, double height) {
    auto o = std::make_shared<Object>();
    o->kind = "rect";
    o->x = x;
    o->y = y;
    o->width = width;
    o->height = height;
    return add(o);
}

DisplaySeam::Handle DisplaySeam::newGroup() {
    auto o = std::make_shared<Object>();
    o->kind = "group";
    return add(o);
}

DisplaySeam::Handle DisplaySeam::newImage(std::string_view path, double width, double height) {
    auto file = engine::files::pathFor(path, engine::files::Base::Resource);
    // A missing file gives a null handle and adds nothing to the list, so callers must check the
    // result.
    if (!file || !engine::files::exists(*file)) return nullptr;
    auto o = std::make_shared<Object>();
    o->kind = "image";
    o->path = path;
    o->width = width;
    o->height = height;
    return add(o);
}

void DisplaySeam::toFront(const Handle& object) {
    auto it = std::find(_objects.begin(), _objects.end(), object);
    // An object not in the list, such as a removed one, is not put back.
    if (it == _objects.end()) return;
    _objects.erase(it);
    _objects.push_back(object);
}

void DisplaySeam::remove(const Handle& object) {
    if (!object) return;
    // Others may still share the handle after it leaves the list; the flag tells them it is gone.
    object->removed = true;
    std::erase(_objects, object);
}

DisplaySeam::Handle DisplaySeam::findText(std::string_view text) const {
    // Searches from the front, so of several equal texts the frontmost is returned.
    for (auto it = _objects.rbegin(); it != _objects.rend(); ++it)
        if ((*it)->kind == "text" && (*it)->text == text) return *it;
    return nullptr;
}

double DisplaySeam::contentWidth() const {
    return engine::display::Display::current().contentWidth();
}
double DisplaySeam::contentHeight() const {
    return engine::display::Display::current().contentHeight();
}

DisplaySeam::Rect DisplaySeam::safeArea() const {
    const auto& d = engine::display::Display::current();
    return {d.safeScreenOriginX(), d.safeScreenOriginY(), d.safeActualContentWidth(),
            d.safeActualContentHeight()};
}

std::string DisplaySeam::imageSuffix() const {
    return engine::display::Display::current().imageSuffix();
}
