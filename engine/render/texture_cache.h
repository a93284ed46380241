#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/files/files.h"
#include "engine/render/image_io.h"
#include "engine/render/texture.h"

namespace engine::render {

// Decoded images keyed by their file path, so every object showing the same file shares one
// texture (and the renderer one upload). A file rewritten since it was read (its size,
// modification time or inode differ) is read again: a new photo under an old name shows.
class TextureCache {
  public:
    static TextureCache& instance();

    // A packaged PNG is read when its pixels are first wanted (load() answers at once with a
    // texture of the size its header gives). While a batch is open they are decoded side by side
    // on worker threads instead, and have their pixels before the outermost batch closes (a
    // stage build opens one).
    class Batch {
      public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };

    // nullptr (with one printed line the first time) for a missing or undecodable file.
    std::shared_ptr<Texture> load(const files::Path& path);
    bool contains(const files::Path& path) const;
    // Drops every entry no display object still uses; returns how many. The renderer frees their
    // GPU copies at its next frame.
    std::size_t purgeUnused();
    void clear() {
        _entries.clear();
        _failed.clear();
    }
    std::size_t size() const { return _entries.size(); }

  private:
    struct FileStamp {
        std::uintmax_t size = 0;
        std::int64_t modifiedNs = 0;
        std::uintmax_t inode = 0;
        bool operator==(const FileStamp&) const = default;
    };
    struct Entry {
        std::shared_ptr<Texture> texture;
        FileStamp stamp;
    };
    static std::optional<FileStamp> stampOf(const files::Path& path);

    struct Pending {
        files::Path path;
        std::shared_ptr<Texture> texture;
        std::future<std::optional<DecodedImage>> decoded;
    };
    void finishPending();

    std::unordered_map<std::string, Entry> _entries;
    std::unordered_map<std::string, bool> _failed;
    int _batches = 0;
    std::vector<Pending> _pending;
};

}  // namespace engine::render
