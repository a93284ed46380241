#pragma once

#include <memory>

#include "engine/display/group.h"
#include "engine/display/image.h"
#include "engine/display/rounded_rect.h"
#include "engine/display/text.h"
#include "engine/render/colour.h"

// The one look of everything drawn around the rooms: menus, popups, HUD, hints, captions,
// notifications, cards, album and the kit's buttons. Night blue panels in a brass frame, parchment
// text, amber for what is highlighted.
namespace ui::style {

using engine::render::Rgba;

namespace palette {
inline constexpr Rgba night{0.05f, 0.06f, 0.10f, 1};  // behind everything, the shade's tone
inline constexpr Rgba panelTop{0.15f, 0.17f, 0.25f, 1};
inline constexpr Rgba panelBottom{0.08f, 0.09f, 0.15f, 1};
inline constexpr Rgba brass{0.80f, 0.64f, 0.36f, 1};  // frames and outlines
inline constexpr Rgba brassDim{0.80f, 0.64f, 0.36f, 0.45f};
inline constexpr Rgba amber{0.98f, 0.72f, 0.26f, 1};      // highlight, the front end's primary
inline constexpr Rgba parchment{0.94f, 0.91f, 0.84f, 1};  // text
inline constexpr Rgba faded{0.62f, 0.60f, 0.56f, 1};      // secondary and disabled text
inline constexpr Rgba buttonFill{0.13f, 0.15f, 0.23f, 1};
inline constexpr Rgba shade{0.02f, 0.02f, 0.05f, 0.6f};  // dims what lies behind a popup
}  // namespace palette

inline constexpr double frameWidth = 2;
inline constexpr double frameRadius = 8;
inline constexpr double buttonRadius = 5;

// A frame's fill and outline on any rectangle (a rounded one also gets the corner). A panel laid
// over the room may be see-through: opacity scales its fill.
void stylePanel(engine::display::Rect& panel, float opacity = 1);
// A framed panel width by height centred on (x, y) in parent.
std::shared_ptr<engine::display::RoundedRect> newPanel(engine::display::Group* parent, double width,
                                                       double height, double x = 0, double y = 0);

enum class ButtonState { normal, highlighted, disabled };

// The button look: a dark plate with a faint brass edge and parchment text; highlighted, an amber
// plate with night text. Label and icon may be null.
void styleButton(engine::display::Rect& back, engine::display::Text* label, engine::display::Image* icon,
                 ButtonState state);
// The text colour a button label has in a state, for buttons whose plate stays hidden.
Rgba buttonTextColour(ButtonState state);

}  // namespace ui::style
