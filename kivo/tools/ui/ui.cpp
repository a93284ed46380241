/*
 * Forwards each parameter record to the matching create(), moved so its callbacks are not copied.
 */
#include "kivo/tools/ui/ui.h"

namespace ui {

std::shared_ptr<Button> newButton(ButtonParams params) {
    return Button::create(std::move(params));
}

std::shared_ptr<ScrollBar> newScrollBar(ScrollBarParams params) {
    return ScrollBar::create(std::move(params));
}

}  // namespace ui
