#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/display/group.h"
#include "engine/display/rect.h"
#include "engine/display/rounded_rect.h"
#include "engine/runtime/events.h"
#include "kivo/core/core_roles.h"

class PhotoCanvas;
class PhotoThumbnail;

// The slot's photos as a vertically scrolled grid of tiles over the room, newest first, and
// the host of the pen canvas a tile opens.
class PhotoAlbum : public PhotoAlbumRole {
  public:
    PhotoAlbum();
    explicit PhotoAlbum(const Json& config);
    // Tests: the drag in progress.
    bool isDragging() const { return _dragging; }
    ~PhotoAlbum() override;
    PhotoAlbum(const PhotoAlbum&) = delete;
    PhotoAlbum& operator=(const PhotoAlbum&) = delete;

    void postInit() override;
    void refresh();
    void open();
    virtual void close();
    bool isOpen() const override;
    void update(double delta) override;
    bool tap(const Json& event) override;
    bool input(const Json& event) override;
    void button(const Json& event) override;
    void setCanvas(std::shared_ptr<PhotoCanvas> canvas);
    void closeCanvas();
    bool hasCanvas() const override { return _canvas != nullptr; }
    // Takes an open canvas away without writing its page (the photos are going).
    void dropCanvas();
    void reset() override { close(); }
    void hide();
    void show();
    bool isVisible() const;
    void destroy() override;

    const Json& config() const { return _config; }
    const std::shared_ptr<PhotoCanvas>& canvas() const { return _canvas; }
    const std::shared_ptr<engine::display::Group>& grid() const { return _grid; }
    const std::vector<std::shared_ptr<PhotoThumbnail>>& tiles() const { return _tiles; }
    double cellWidth() const { return _cellWidth; }
    double cellHeight() const { return _cellHeight; }
    double gap() const { return _gap; }
    double topLimit() const { return _topLimit; }
    double bottomLimit() const { return _bottomLimit; }
    double flingSpeed() const { return _fling; }
    int columns() const { return _columns; }
    double panelWidth() const;
    double panelHeight() const;

  private:
    bool onEvent(const Json& event);
    void makeScrollArea();
    void centre();
    // A pad jump to a point off screen scrolls the grid to it.
    void followJump();
    double clamp(double y) const;
    bool chapterCardShowing() const;

    Json _config;
    std::shared_ptr<engine::display::Group> _group;
    std::shared_ptr<engine::display::RoundedRect> _panel;
    std::shared_ptr<engine::display::Group> _holder;
    std::shared_ptr<engine::display::Rect> _scrollArea;
    std::shared_ptr<engine::display::Group> _grid;
    std::vector<std::shared_ptr<PhotoThumbnail>> _tiles;
    std::shared_ptr<PhotoCanvas> _canvas;
    double _cellWidth = 0;
    double _cellHeight = 0;
    double _gap = 10;
    double _topOffset = 25;
    double _topLimit = 25;
    double _bottomLimit = 25;
    int _columns = 1;
    bool _dragging = false;
    double _dragStartY = 0;
    double _gridStartY = 0;
    double _fling = 0;
    bool _closedByPhoto = false;
    engine::ListenerId _listener = 0;
};
