#pragma once

#include "kivo/core_roles.h"

// Stand-in for the photo album until it is built.
class PhotoAlbum : public PhotoAlbumRole {
  public:
    void reset() override { close(); }
    virtual bool isOpen() const { return _open; }
    virtual bool hasCanvas() const { return false; }
    virtual void close() { _open = false; }
    virtual void open() { _open = true; }

  private:
    bool _open = false;
};
