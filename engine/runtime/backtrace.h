#pragma once

#include <string>
#include <typeinfo>

#include "engine/json.h"

namespace engine {

// The calling thread's stack, one frame a line, C++ names demangled; `skip` drops the innermost
// frames (this function's own is always dropped).
std::string currentBacktrace(int skip = 0);

// A readable name of a type ("std::runtime_error").
std::string demangledName(const std::type_info& type);
std::string demangledName(const char* mangled);

// The platform's error event for the exception being handled (call inside a catch block):
// {name "unhandledError", message (the exception's type and what()), stackTrace (the catching
// thread's)}.
Json errorEventForCurrentException();

}  // namespace engine
