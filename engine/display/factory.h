/*
 * Declares one-call makers for the display object kinds, each returning the new object already
 * attached to the tree. The parent owns its children, so a caller may drop the returned pointer
 * and the object lives on until it leaves its parent. Positions are in the parent's coordinates
 * and set the anchor point, not a corner.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/display/circle.h"
#include "engine/display/container.h"
#include "engine/display/group.h"
#include "engine/display/image.h"
#include "engine/display/image_sheet.h"
#include "engine/display/line.h"
#include "engine/display/polygon.h"
#include "engine/display/quad_batch.h"
#include "engine/display/rect.h"
#include "engine/display/rounded_rect.h"
#include "engine/display/snapshot.h"
#include "engine/display/sprite.h"
#include "engine/display/streaming_image.h"
#include "engine/display/text.h"

// Makers that insert the new object into a parent group, or into the stage when parent is
// nullptr, and place it at x, y.
namespace engine::display {

std::shared_ptr<Group> newGroup(Group* parent);
std::shared_ptr<Container> newContainer(Group* parent, double width, double height);
// With the default anchor of 0.5, x and y give the centre: a 40 by 20 rectangle at (100, 50) spans
// 80 to 120 across and 40 to 60 down.
std::shared_ptr<Rect> newRect(Group* parent, double x, double y, double width, double height);
std::shared_ptr<RoundedRect> newRoundedRect(Group* parent, double x, double y, double width, double height,
                                            double cornerRadius);
std::shared_ptr<Circle> newCircle(Group* parent, double x, double y, double radius);
// vertices: flat x1, y1, x2, y2, ...
std::shared_ptr<Polygon> newPolygon(Group* parent, double x, double y, const std::vector<double>& vertices);
std::shared_ptr<Line> newLine(Group* parent, double x1, double y1, double x2, double y2);
std::shared_ptr<Image> newImage(Group* parent, const files::Path& path, double x = 0, double y = 0);
// Takes a size but no position, so the image stays at 0, 0 until the caller sets x and y.
std::shared_ptr<Image> newImageRect(Group* parent, const files::Path& path, double width, double height);
std::shared_ptr<Image> newImageRect(Group* parent, const ImageSheet& sheet, int frame, double width,
                                    double height);
// Takes a share of the sheet's ownership, unlike the sheet overload of newImageRect, which takes a
// reference.
std::shared_ptr<Sprite> newSprite(Group* parent, std::shared_ptr<ImageSheet> sheet, const Json& sequenceData);
std::shared_ptr<Text> newText(Group* parent, Text::Options options, double x = 0, double y = 0);
std::shared_ptr<Snapshot> newSnapshot(Group* parent, double width, double height);
std::shared_ptr<StreamingImage> newStreamingImage(Group* parent, double width, double height);
std::shared_ptr<QuadBatch> newQuadBatch(Group* parent);

}  // namespace engine::display
