#pragma once

#include <string>
#include <string_view>

namespace engine {

// 32 lower-case hexadecimal digits.
std::string md5Hex(std::string_view bytes);
std::string hmacMd5Hex(std::string_view key, std::string_view bytes);

}  // namespace engine
