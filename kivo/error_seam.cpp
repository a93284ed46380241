#include "kivo/error_seam.h"

#include <exception>
#include <string>

#include "engine/log.h"

void ErrorSeam::init(const Json& options, Callback onError) {
    _options = options.is_object() ? options : Json::object();
    _callback = std::move(onError);
}

bool ErrorSeam::runGuarded(const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (const std::exception& e) {
        engine::print(std::string("Error: ") + e.what());
    } catch (...) {
        engine::print("Error: unknown exception");
    }
    return false;
}
