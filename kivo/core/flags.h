#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/json.h"
#include "kivo/core/subsystem.h"

namespace pockle {
class Container;
}

// The game's memory: named JSON values in the box "flags" of the current slot's save container.
// Every set is announced as the framework event flag/set; only save writes the disk.
class Flags : public Subsystem {
  public:
    static constexpr const char* kBox = "flags";

    // Which container an operation uses: none (the current one), a slot number or a container name.
    struct Slot {
        std::optional<std::string> name;
        Slot() = default;
        Slot(int number) : name("slot" + std::to_string(number)) {}
        Slot(std::string_view containerName) : name(std::string(containerName)) {}
        Slot(const char* containerName) : name(std::string(containerName)) {}
        Slot(const std::string& containerName) : name(containerName) {}
    };

    Flags();
    ~Flags() override;
    // Removes the terminal commands the constructor registered.
    void destroy() override;

    Json get(std::string_view key, const Slot& slot = {});
    Json getAll(const Slot& slot = {});
    void set(std::string_view key, const Json& value, const Slot& slot = {}, bool quiet = false,
             std::optional<std::string> stage = std::nullopt);
    bool is(std::string_view key, const Json& value, const Slot& slot = {});
    // Stamps "game-lastSave" and writes the container; false when nothing was written.
    bool save(const Slot& slot = {});
    void load(std::string_view containerName);
    void reset() override;
    std::optional<std::string> export_(const Slot& slot = {});
    bool import_(std::string_view text, const Slot& slot = {});

    std::optional<std::string> currentName() const { return _currentName; }

    // Hears the key of every read of the current flags; tests record what a stage reads with it.
    std::function<void(std::string_view key)> onRead;

  private:
    // The container an operation works on; a named one is read from its file on first use so
    // that another slot's flags are never taken for empty.
    std::shared_ptr<pockle::Container> containerFor(const Slot& slot);

    std::shared_ptr<pockle::Container> _current;
    std::optional<std::string> _currentName;
    std::vector<std::pair<std::string, std::uint64_t>> _commands;
};
