#pragma once

// The global table of utility libraries: Pockle.Settings.get("autosaveEnabled").
// Each library is one object of a class in namespace pockle, defined in kivo/libs/<library>/
// and reached only through this table. Include the library's own header to call it.
// Libraries are plain objects until their init; nothing may use them from static constructors.

namespace pockle {
// (one forward declaration per library)
class DeviceLibrary;
class LanguageLibrary;
class ErrorLibrary;
class FontsLibrary;
class ColourLibrary;
class TimeLibrary;
class TimerLibrary;
class TransitionLibrary;
class MathsLibrary;
class RandomLibrary;
class SettingsLibrary;
class DataLibrary;
class InventoryLibrary;
class UtilitiesLibrary;
}  // namespace pockle

struct PockleTable {
    // (one reference member per library, named as the library: Settings, Data, Device, ...)
    pockle::DeviceLibrary& Device;
    pockle::LanguageLibrary& Language;
    pockle::ErrorLibrary& Error;
    pockle::FontsLibrary& Fonts;
    pockle::ColourLibrary& Colour;
    pockle::TimeLibrary& Time;
    pockle::TimerLibrary& Timer;
    pockle::TransitionLibrary& Transition;
    pockle::MathsLibrary& Maths;
    pockle::RandomLibrary& Random;
    pockle::SettingsLibrary& Settings;
    pockle::DataLibrary& Data;
    pockle::InventoryLibrary& Inventory;
    pockle::UtilitiesLibrary& Utilities;
};

extern PockleTable Pockle;
