/*
 * Keeps a list of sound names and hands them to a library held by reference, which must outlive
 * the group. isLoaded() tells which request came last, not whether the files loaded.
 */
#pragma once

#include <string>
#include <vector>

namespace pockle {

class AudioLibrary;

// Sounds that load and unload together (a room's effects).
class AudioGroup {
  public:
    AudioGroup(AudioLibrary& audio, std::string name, std::vector<std::string> sounds);

    void load();
    void unload();
    bool isLoaded() const { return _loaded; }
    void destroy() { unload(); }

    const std::string& name() const { return _name; }
    const std::vector<std::string>& sounds() const { return _sounds; }

  private:
    AudioLibrary& _audio;
    std::string _name;
    std::vector<std::string> _sounds;
    bool _loaded = false;
};

}  // namespace pockle
