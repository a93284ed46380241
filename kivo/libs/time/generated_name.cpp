/*
 * Draws random numbers behind a prefix until the caller's test reports a free name.
 */
#include "kivo/libs/time/generated_name.h"

#include <cstdlib>
#include <ctime>

namespace pockle {

std::string generateFreeName(std::string_view prefix, const std::function<bool(const std::string&)>& taken) {
    long long upper = static_cast<long long>(std::time(nullptr));
    // Keeps the modulus above zero; the remainder plus 1 then lies in 1..upper.
    if (upper < 1) upper = 1;
    for (;;) {
        long long n = static_cast<long long>(std::rand()) % upper + 1;
        std::string name = std::string(prefix) + std::to_string(n);
        if (!taken(name)) return name;
    }
}

}  // namespace pockle
