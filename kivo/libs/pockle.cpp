#include "kivo/libs/pockle.h"

#include "kivo/libs/data/data.h"
#include "kivo/libs/inventory/inventory_library.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/libs/utilities/utilities.h"

// Each library's instance() is a function-local static, so the table can be built at static
// initialisation time in any order.
PockleTable Pockle{
    .Settings = pockle::SettingsLibrary::instance(),
    .Data = pockle::DataLibrary::instance(),
    .Inventory = pockle::InventoryLibrary::instance(),
    .Utilities = pockle::UtilitiesLibrary::instance(),
};
