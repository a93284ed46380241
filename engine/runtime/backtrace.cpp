/*
 * Turns the call stack and the exception in flight into readable text for an error event. Symbol
 * lines from glibc are split to find the mangled name, which the C++ ABI library demangles. The
 * event builder must run while the exception is being handled, or it finds neither type nor
 * message.
 */
#include "engine/runtime/backtrace.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <exception>
#include <memory>

namespace engine {

std::string demangledName(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                std::free);
    // Names that do not demangle, such as plain C functions, are returned unchanged.
    return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}

std::string demangledName(const std::type_info& type) {
    return demangledName(type.name());
}

std::string currentBacktrace(int skip) {
    void* frames[64];
    int n = ::backtrace(frames, 64);
    std::unique_ptr<char*, void (*)(void*)> symbols(::backtrace_symbols(frames, n), std::free);
    if (!symbols) return {};
    std::string out;
    // Frame 0 is this function itself, and skip drops that many callers after it. At most 64
    // frames are captured.
    for (int i = 1 + skip; i < n; ++i) {
        // "binary(mangled+0x1f) [0xaddr]": demangle the part between "(" and "+".
        std::string line = symbols.get()[i];
        auto open = line.find('(');
        auto plus = line.find('+', open == std::string::npos ? 0 : open);
        // A line like "binary(+0x1f)" has no name between the marks and is kept as it is.
        if (open != std::string::npos && plus != std::string::npos && plus > open + 1) {
            std::string mangled = line.substr(open + 1, plus - open - 1);
            line = line.substr(0, open + 1) + demangledName(mangled.c_str()) + line.substr(plus);
        }
        if (!out.empty()) out += '\n';
        out += line;
    }
    return out;
}

Json errorEventForCurrentException() {
    std::string type = "unknown exception";
    // Works for thrown values of any type: throwing 42 gives "int".
    if (const std::type_info* t = abi::__cxa_current_exception_type()) type = demangledName(*t);
    std::string what;
    if (std::current_exception()) {
        // Rethrowing is how what() is reached. The check above matters, as a bare throw with no
        // current exception terminates the program.
        try {
            throw;
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
    }
    return Json{{"name", "unhandledError"},
                {"message", what.empty() ? type : type + ": " + what},
                {"stackTrace", currentBacktrace(1)}};
}

}  // namespace engine
