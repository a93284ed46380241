// The item store's text decoder over arbitrary bytes, both with encoding on and off.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "kivo/libs/inventory/inventory.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    for (bool encodingDisabled : {false, true}) {
        auto decoded = pockle::Inventory::decodeText(text, encodingDisabled);
        if (!decoded) continue;
        if (!decoded->records.is_object()) __builtin_trap();
        pockle::Inventory store("fuzz");
        if (!store.import_(decoded->records)) __builtin_trap();
        (void)store.countItems();
        (void)store.getItems(true);
        (void)store.export_();
    }
    return 0;
}
