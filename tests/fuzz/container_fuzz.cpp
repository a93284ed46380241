// The save container file and box export decoders over arbitrary bytes; what decodes must
// survive being written and read again unchanged.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "kivo/libs/data/container.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (bool plaintext : {false, true}) {
        auto boxes = pockle::Container::decodeFile(bytes, plaintext);
        if (!boxes) continue;
        auto again =
            pockle::Container::decodeFile(pockle::Container::encodeFile(*boxes, plaintext), plaintext);
        if (!again || *again != *boxes) __builtin_trap();
    }
    (void)pockle::Container::decodeBoxRecord(bytes);
    return 0;
}
