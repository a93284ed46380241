/*
 * Keeps one shared Container per name, so callers asking for the same name work on the same boxes.
 * Export, import and duplication all go through loadContainer, which registers unknown names as a
 * side effect. A duplicate is an export of the source fed to the import of the new name, so both
 * share one text format and its checks.
 */
#include "kivo/libs/data/data.h"

#include "engine/formats/base64.h"
#include "engine/log.h"
#include "kivo/libs/utilities/json_text.h"

namespace pockle {

DataLibrary& DataLibrary::instance() {
    static DataLibrary library;
    return library;
}

DataLibrary::DataLibrary() : _primary(std::make_shared<Container>("pockle")) {
    _containers["pockle"] = _primary;
}

void DataLibrary::resetForTesting() {
    // Callers may still hold a container after the map is cleared; destroying it first leaves it
    // unloaded, so it cannot write emptied boxes over its file.
    for (auto& [name, container] : _containers) container->destroy();
    _containers.clear();
    _primary = std::make_shared<Container>("pockle");
    _containers["pockle"] = _primary;
}

std::shared_ptr<Container> DataLibrary::loadContainer(std::string_view name) {
    if (auto it = _containers.find(name); it != _containers.end()) {
        if (!it->second->isLoaded()) it->second->load();
        return it->second;
    }
    // A new name is registered without reading its file, so the caller can still init it with
    // options; the next call for that name loads it.
    auto container = std::make_shared<Container>(name);
    _containers.emplace(std::string(name), container);
    return container;
}

std::shared_ptr<Container> DataLibrary::getContainer(std::string_view name) const {
    auto it = _containers.find(name);
    return it == _containers.end() ? nullptr : it->second;
}

std::optional<std::string> DataLibrary::exportContainer(std::string_view name) {
    auto container = loadContainer(name);
    Json all = Json::object();
    for (const auto& box : container->list()) {
        // Box texts are already Base64, so the result is encoded twice: an outer layer around a
        // JSON object mapping box names to export texts.
        if (auto text = container->export_(box)) all[box] = *text;
    }
    return engine::base64Encode(encodeJsonText(all));
}

std::shared_ptr<Container> DataLibrary::importContainer(std::string_view text, std::string_view name,
                                                        const Json& options) {
    // Decode everything first: a damaged text must not replace half of a slot.
    auto bytes = engine::base64Decode(text);
    auto all = bytes ? decodeJsonText(*bytes) : std::nullopt;
    bool usable = all && all->is_object();
    if (usable) {
        for (const auto& [box, boxText] : all->items()) {
            if (!boxText.is_string() || !Container::decodeBoxRecord(boxText.get<std::string>())) {
                usable = false;
                break;
            }
        }
    }
    if (!usable) {
        engine::print("File error: cannot import container " + std::string(name) +
                      ": not an exported container");
        return nullptr;
    }
    auto container = loadContainer(name);
    // Options count only for a container not yet initiated. Boxes the text does not name stay as
    // they are.
    if (!container->isInitiated()) container->init(options);
    for (const auto& [box, boxText] : all->items()) container->import_(boxText.get<std::string>(), box);
    container->save();
    return container;
}

std::shared_ptr<Container> DataLibrary::duplicateContainer(std::string_view newName,
                                                           std::string_view sourceName) {
    if (newName.empty()) return nullptr;
    auto source = loadContainer(sourceName);
    // For an unregistered source, the call above only creates it; the second loadContainer, inside
    // exportContainer, reads its file.
    auto text = exportContainer(sourceName);
    if (!text) return nullptr;
    Json options = source->options();
    // The kept options hold the key masked; hand on the real one, or none.
    if (!source->key().empty()) {
        options["key"] = source->key();
    } else {
        options.erase("key");
    }
    return importContainer(*text, newName, options);
}

}  // namespace pockle
