#pragma once

#include <memory>

#include "kivo/tools/ui/button.h"
#include "kivo/tools/ui/scrollbar.h"

// The player tools' small widget kit: a square button and a vertical scroll bar.
namespace ui {

std::shared_ptr<Button> newButton(ButtonParams params);
std::shared_ptr<ScrollBar> newScrollBar(ScrollBarParams params);

}  // namespace ui
