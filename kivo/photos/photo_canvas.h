#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/display/group.h"
#include "engine/display/rect.h"
#include "engine/runtime/events.h"
#include "kivo/libs/colour/colour.h"
#include "kivo/tools/ui/button.h"

class Stage;

// One photo shown large over the blurred room to write on with a pen. Closing flattens the
// old page and the new strokes into a new note page, when anything was drawn.
class PhotoCanvas : public std::enable_shared_from_this<PhotoCanvas> {
  public:
    static std::shared_ptr<PhotoCanvas> create(std::int64_t photoID, double x, double y);
    ~PhotoCanvas();
    PhotoCanvas(const PhotoCanvas&) = delete;
    PhotoCanvas& operator=(const PhotoCanvas&) = delete;

    bool input(const Json& event);
    // A dot (and its line to the one before) at a point of the page layer.
    void draw(double x, double y);
    void saveNotes();
    void showNotes(int index);
    void clear();
    void close();
    void destroy();
    void onLoad();

    const std::shared_ptr<engine::display::Group>& group() const { return _group; }
    std::int64_t photoID() const { return _photoID; }
    bool isLoaded() const { return _loaded; }
    bool isClosing() const { return _closing; }
    bool isDestroyed() const { return _destroyed; }
    bool hasPhoto() const { return _hasPhoto; }
    // A stroke was drawn since the canvas opened or was cleared.
    bool hasUnsavedStrokes() const { return _drawn; }
    // The dots of every edit since the canvas opened or was cleared.
    std::size_t dotCount() const;
    int editIndex() const { return _editIndex; }
    Stage* stage() const { return _stage; }
    double photoWidth() const { return _photoWidth; }
    double photoHeight() const { return _photoHeight; }
    const std::shared_ptr<ui::Button>& closeButton() const { return _closeButton; }
    const std::shared_ptr<ui::Button>& clearButton() const { return _clearButton; }

  private:
    PhotoCanvas(std::int64_t photoID);
    void build(double x, double y);
    bool stageStands() const;
    bool onPaper(double lx, double ly) const;

    struct Edit {
        std::vector<std::shared_ptr<engine::display::DisplayObject>> dots;
        std::vector<std::shared_ptr<engine::display::DisplayObject>> lines;
        std::optional<std::pair<double, double>> last;
    };

    std::int64_t _photoID;
    int _slotIndex = 1;
    Json _config;
    std::shared_ptr<engine::display::Group> _group;
    std::shared_ptr<engine::display::Group> _pageLayer;
    std::shared_ptr<engine::display::Group> _strokeLayer;
    std::shared_ptr<engine::display::Rect> _paper;
    std::shared_ptr<ui::Button> _closeButton;
    std::shared_ptr<ui::Button> _clearButton;
    std::vector<Edit> _edits;
    pockle::Rgb _pen{0x74 / 255.0, 0xc3 / 255.0, 0x0c / 255.0};
    double _penWidth = 2;
    double _photoWidth = 0;
    double _photoHeight = 0;
    int _editIndex = 1;
    int _moves = 0;
    bool _loaded = false;
    bool _drawing = false;
    bool _drawn = false;
    bool _closing = false;
    bool _destroyed = false;
    bool _hasPhoto = false;
    Stage* _stage = nullptr;
    engine::ListenerId _listener = 0;
};
