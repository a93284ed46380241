#pragma once

// The global table of utility libraries: Pockle.Settings.get("autosaveEnabled").
// Each library is one object of a class in namespace pockle, defined in kivo/libs/<library>/
// and reached only through this table. Include the library's own header to call it.
// Libraries are plain objects until their init; nothing may use them from static constructors.

namespace pockle {
class TimeLibrary;
class DataLibrary;
class DeviceLibrary;
class ErrorLibrary;
class ColourLibrary;
class SettingsLibrary;
class TransitionLibrary;
class InventoryLibrary;
class RandomLibrary;
class TimerLibrary;
class FontsLibrary;
class LanguageLibrary;
class UtilitiesLibrary;
class MathsLibrary;
class InputLibrary;
class CursorLibrary;
class TerminalLibrary;
class AudioLibrary;
class VideoLibrary;
class CloudLibrary;
class ClipboardLibrary;
class PromoLibrary;
class FeedbackLibrary;
class SteamLibrary;
}  // namespace pockle

struct PockleTable {
    pockle::TimeLibrary& Time;
    pockle::DataLibrary& Data;
    pockle::DeviceLibrary& Device;
    pockle::ErrorLibrary& Error;
    pockle::ColourLibrary& Colour;
    pockle::SettingsLibrary& Settings;
    pockle::TransitionLibrary& Transition;
    pockle::InventoryLibrary& Inventory;
    pockle::RandomLibrary& Random;
    pockle::TimerLibrary& Timer;
    pockle::FontsLibrary& Fonts;
    pockle::LanguageLibrary& Language;
    pockle::UtilitiesLibrary& Utilities;
    pockle::MathsLibrary& Maths;
    pockle::InputLibrary& Input;
    pockle::CursorLibrary& Cursor;
    pockle::TerminalLibrary& Terminal;
    pockle::AudioLibrary& Audio;
    pockle::VideoLibrary& Video;
    pockle::CloudLibrary& Cloud;
    pockle::ClipboardLibrary& Clipboard;
    pockle::PromoLibrary& Promo;
    pockle::FeedbackLibrary& Feedback;
    pockle::SteamLibrary& Steam;
};

extern PockleTable Pockle;

// Tests: what each library's destroy undoes (its own listeners and timers)...
void destroyPockleForTesting();
// ... and then every library back as a fresh object, as at start-up.
void resetPockleForTesting();
