#pragma once

#include <memory>

#include "kivo/frontend/element.h"

namespace elements {

// An image below game/images/frontend/; it keeps its id and listener but reports nothing.
class Image : public Element {
  public:
    // path, width, height, x and y (the content centre), id.
    static std::shared_ptr<Image> newImage(const Json& params, ElementListener listener = nullptr);
    Image(const Json& params, ElementListener listener);

    // Not brought to the front.
    bool update(double) override { return false; }
};

}  // namespace elements
