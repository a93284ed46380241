#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json.h"
#include "kivo/libs/data/container.h"

namespace pockle {

// Pockle.Data: the registry of save containers by name, with the primary container "pockle"
// (created, not loaded, with the library) receiving the forwarded container operations.
class DataLibrary {
  public:
    static DataLibrary& instance();
    DataLibrary();

    // A registered container is loaded when not yet loaded and returned; a new name gives a new,
    // registered, unloaded container.
    std::shared_ptr<Container> loadContainer(std::string_view name);
    std::shared_ptr<Container> getContainer(std::string_view name) const;
    // Base64 of a JSON object of box name to that box's export text; nullopt for an unusable name.
    std::optional<std::string> exportContainer(std::string_view name = "pockle");
    // Imports every box of an exportContainer text and saves. nullptr (nothing changed) when the
    // text is not such a text.
    std::shared_ptr<Container> importContainer(std::string_view text, std::string_view name = "pockle",
                                               const Json& options = Json::object());
    std::shared_ptr<Container> duplicateContainer(std::string_view newName,
                                                  std::string_view sourceName = "pockle");

    Container& primary() { return *_primary; }
    // Tests only: forgets every registered container and starts a new primary one, so one test's
    // slots never answer for the next one's.
    void resetForTesting();

    // Forwarded to the primary container.
    void init(const Json& options = Json::object(), Container::Listener listener = nullptr) {
        _primary->init(options, std::move(listener));
    }
    Json get(std::string_view key, std::string_view box = {}) { return _primary->get(key, box); }
    Json* getAll(std::string_view box = {}) { return _primary->getAll(box); }
    void set(std::string_view key, const Json& value, std::string_view box = {}) {
        _primary->set(key, value, box);
    }
    void setIfNew(std::string_view key, const Json& value, std::string_view box = {}) {
        _primary->setIfNew(key, value, box);
    }
    bool is(std::string_view key, const Json& value, std::string_view box = {}) {
        return _primary->is(key, value, box);
    }
    bool isHigher(std::string_view key, const Json& value, std::string_view box = {}) {
        return _primary->isHigher(key, value, box);
    }
    bool isLower(std::string_view key, const Json& value, std::string_view box = {}) {
        return _primary->isLower(key, value, box);
    }
    bool isSet(std::string_view key, std::string_view box = {}) { return _primary->isSet(key, box); }
    bool isNumber(std::string_view key, std::string_view box = {}) { return _primary->isNumber(key, box); }
    bool isString(std::string_view key, std::string_view box = {}) { return _primary->isString(key, box); }
    bool isTable(std::string_view key, std::string_view box = {}) { return _primary->isTable(key, box); }
    void increment(std::string_view key, double amount = 1, std::string_view box = {}) {
        _primary->increment(key, amount, box);
    }
    void decrement(std::string_view key, double amount = 1, std::string_view box = {}) {
        _primary->decrement(key, amount, box);
    }
    bool import_(std::string_view text, std::string_view box = {}) { return _primary->import_(text, box); }
    std::optional<std::string> export_(std::string_view box = {}) { return _primary->export_(box); }
    void duplicate(std::string_view newBox, std::string_view sourceBox = {}) {
        _primary->duplicate(newBox, sourceBox);
    }
    bool save() { return _primary->save(); }
    std::optional<bool> load() { return _primary->load(); }
    void wipe(std::string_view box = {}) { _primary->wipe(box); }
    bool delete_() { return _primary->delete_(); }
    bool exists(std::string_view box = {}) const { return _primary->exists(box); }
    void destroy() { _primary->destroy(); }
    void enableAutosave() { _primary->enableAutosave(); }
    void disableAutosave() { _primary->disableAutosave(); }
    bool isAutosaveEnabled() const { return _primary->isAutosaveEnabled(); }
    void enableSaveOnSuspend() { _primary->enableSaveOnSuspend(); }
    void disableSaveOnSuspend() { _primary->disableSaveOnSuspend(); }
    bool isSavingOnSuspendEnabled() const { return _primary->isSavingOnSuspendEnabled(); }
    void enableSaveOnExit() { _primary->enableSaveOnExit(); }
    void disableSaveOnExit() { _primary->disableSaveOnExit(); }
    bool isSavingOnExitEnabled() const { return _primary->isSavingOnExitEnabled(); }
    void enableLog() { _primary->enableLog(); }
    void disableLog() { _primary->disableLog(); }
    bool isLogEnabled() const { return _primary->isLogEnabled(); }
    bool isInitiated() const { return _primary->isInitiated(); }
    bool isSaving() const { return _primary->isSaving(); }
    bool isLoading() const { return _primary->isLoading(); }
    void print(std::string_view box = {}) const { _primary->print(box); }
    void clearLog() { _primary->clearLog(); }
    std::vector<std::string> list() const { return _primary->list(); }
    std::optional<std::string> hash(std::string_view box = {}) const { return _primary->hash(box); }
    std::optional<bool> authenticate(std::string_view box = {}) const { return _primary->authenticate(box); }
    double getVersion() const { return _primary->getVersion(); }

  private:
    std::shared_ptr<Container> _primary;
    std::map<std::string, std::shared_ptr<Container>, std::less<>> _containers;
};

}  // namespace pockle
