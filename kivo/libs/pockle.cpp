/*
 * Binds the global table's reference members to the libraries' singleton objects and gives tests
 * two ways to wind those objects back. A reference cannot be bound again, so the table points at
 * the same objects for the whole run and a reset has to change their contents in place. Destroying
 * undoes what a library has attached elsewhere, and resetting does that first and then gives the
 * libraries fresh state.
 */
#include "kivo/libs/pockle.h"

#include "kivo/libs/audio/audio_library.h"
#include "kivo/libs/clipboard/clipboard.h"
#include "kivo/libs/cloud/cloud.h"
#include "kivo/libs/colour/colour.h"
#include "kivo/libs/cursor/cursor_library.h"
#include "kivo/libs/data/data.h"
#include "kivo/libs/device/device.h"
#include "kivo/libs/error/error.h"
#include "kivo/libs/feedback/feedback.h"
#include "kivo/libs/fonts/fonts.h"
#include "kivo/libs/input/input_library.h"
#include "kivo/libs/inventory/inventory_library.h"
#include "kivo/libs/language/language.h"
#include "kivo/libs/maths/maths_library.h"
#include "kivo/libs/promo/promo.h"
#include "kivo/libs/random/random_library.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/libs/steam/steam.h"
#include "kivo/libs/terminal/terminal_library.h"
#include "kivo/libs/time/time_library.h"
#include "kivo/libs/time/timer_library.h"
#include "kivo/libs/time/transition_library.h"
#include "kivo/libs/utilities/utilities.h"
#include "kivo/libs/video/video_library.h"

// Each library's instance() is a function-local static, so the table can be built at static
// initialisation time in any order.
PockleTable Pockle{
    .Time = pockle::TimeLibrary::instance(),
    .Data = pockle::DataLibrary::instance(),
    .Device = pockle::DeviceLibrary::instance(),
    .Error = pockle::ErrorLibrary::instance(),
    .Colour = pockle::ColourLibrary::instance(),
    .Settings = pockle::SettingsLibrary::instance(),
    .Transition = pockle::TransitionLibrary::instance(),
    .Inventory = pockle::InventoryLibrary::instance(),
    .Random = pockle::RandomLibrary::instance(),
    .Timer = pockle::TimerLibrary::instance(),
    .Fonts = pockle::FontsLibrary::instance(),
    .Language = pockle::LanguageLibrary::instance(),
    .Utilities = pockle::UtilitiesLibrary::instance(),
    .Maths = pockle::MathsLibrary::instance(),
    .Input = pockle::InputLibrary::instance(),
    .Cursor = pockle::CursorLibrary::instance(),
    .Terminal = pockle::TerminalLibrary::instance(),
    .Audio = pockle::AudioLibrary::instance(),
    .Video = pockle::VideoLibrary::instance(),
    .Cloud = pockle::CloudLibrary::instance(),
    .Clipboard = pockle::ClipboardLibrary::instance(),
    .Promo = pockle::PromoLibrary::instance(),
    .Feedback = pockle::FeedbackLibrary::instance(),
    .Steam = pockle::SteamLibrary::instance(),
};

// Calls destroy only on the libraries named here; the others, such as Settings and Timer, are left
// as they are. For Promo this means taking down the banner and removing its touch listener, while
// its configuration and shown record stay in memory.
void destroyPockleForTesting() {
    Pockle.Time.destroy();
    Pockle.Data.destroy();
    Pockle.Error.destroy();
    Pockle.Colour.destroy();
    Pockle.Inventory.destroy();
    Pockle.Random.destroy();
    Pockle.Input.destroy();
    Pockle.Cursor.destroy();
    Pockle.Terminal.destroy();
    Pockle.Audio.destroy();
    Pockle.Promo.destroy();
    Pockle.Feedback.destroy();
}

void resetPockleForTesting() {
    // This has to come before the assignments, which overwrite the handles needed for cleaning up.
    // Promo, for example, keeps its touch listener's handle in a member: once that was replaced,
    // the listener could no longer be removed and would go on calling the same object.
    destroyPockleForTesting();
    // Assigning through the reference copies or moves a new object into the existing singleton, so
    // its address stays the same and references from instance() remain valid.
    Pockle.Time = pockle::TimeLibrary();
    Pockle.Data = pockle::DataLibrary();
    Pockle.Device = pockle::DeviceLibrary();
    Pockle.Error = pockle::ErrorLibrary();
    Pockle.Colour = pockle::ColourLibrary();
    Pockle.Settings = pockle::SettingsLibrary();
    Pockle.Transition = pockle::TransitionLibrary();
    Pockle.Inventory = pockle::InventoryLibrary();
    Pockle.Random = pockle::RandomLibrary();
    Pockle.Timer = pockle::TimerLibrary();
    Pockle.Fonts = pockle::FontsLibrary();
    Pockle.Language = pockle::LanguageLibrary();
    Pockle.Utilities = pockle::UtilitiesLibrary();
    Pockle.Maths = pockle::MathsLibrary();
    // Input, like Audio below, is reset by its own method and not by assigning a fresh object.
    Pockle.Input.resetForTesting();
    Pockle.Cursor = pockle::CursorLibrary();
    Pockle.Terminal = pockle::TerminalLibrary();
    Pockle.Audio.resetForTesting();
    Pockle.Video = pockle::VideoLibrary();
    Pockle.Cloud = pockle::CloudLibrary();
    Pockle.Clipboard = pockle::ClipboardLibrary();
    Pockle.Promo = pockle::PromoLibrary();
    Pockle.Feedback = pockle::FeedbackLibrary();
    Pockle.Steam = pockle::SteamLibrary();
    // A static call on the class, made after the assignment so that it has the last word.
    pockle::SteamLibrary::setLoader(nullptr);
}
