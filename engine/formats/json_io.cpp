#include "engine/formats/json_io.h"

#include "engine/log.h"

namespace engine {

std::optional<Json> parseJson(std::string_view text, std::string* error) {
    Json j = Json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded()) {
        if (error) {
            // Re-parse with exceptions for a readable reason; only on the failure path.
            try {
                Json again = Json::parse(text.begin(), text.end());
                (void)again;
            } catch (const Json::exception& e) {
                *error = e.what();
            }
        }
        return std::nullopt;
    }
    return j;
}

std::optional<Json> readJsonFile(const files::Path& path) {
    auto text = files::readText(path);
    if (!text) return std::nullopt;
    std::string why;
    auto j = parseJson(*text, &why);
    if (!j) print("File error: invalid JSON in " + path.string() + ": " + why);
    return j;
}

std::optional<Json> readJsonFileIfExists(const files::Path& path) {
    if (!files::exists(path)) return std::nullopt;
    return readJsonFile(path);
}

}  // namespace engine
