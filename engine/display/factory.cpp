/*
 * Builds display objects and attaches them to the tree in one step. Each maker constructs its
 * object, or has Image load it, and passes it to place, which sets the position, inserts the
 * object and hands the same pointer back. Makers without a position parameter rely on place's
 * default of 0, 0. A null parent needs a current Display that already has a stage, because the
 * insert goes straight through that pointer.
 */
#include "engine/display/factory.h"

#include "engine/display/display.h"

namespace engine::display {

namespace {
// A template, so that a maker gets its own type back instead of a base pointer. The stage is
// looked up only when parent is null.
template <typename T>
std::shared_ptr<T> place(Group* parent, std::shared_ptr<T> obj, double x = 0, double y = 0) {
    // Replaces any position the constructor left, and does so before the group receives the
    // object.
    obj->x = x;
    obj->y = y;
    (parent ? parent : Display::current().stage().get())->insert(obj);
    return obj;
}
}  // namespace

std::shared_ptr<Group> newGroup(Group* parent) {
    return place(parent, std::make_shared<Group>());
}

std::shared_ptr<Container> newContainer(Group* parent, double width, double height) {
    return place(parent, std::make_shared<Container>(width, height));
}

std::shared_ptr<Rect> newRect(Group* parent, double x, double y, double width, double height) {
    return place(parent, std::make_shared<Rect>(width, height), x, y);
}

std::shared_ptr<RoundedRect> newRoundedRect(Group* parent, double x, double y, double width, double height,
                                            double cornerRadius) {
    return place(parent, std::make_shared<RoundedRect>(width, height, cornerRadius), x, y);
}

std::shared_ptr<Circle> newCircle(Group* parent, double x, double y, double radius) {
    return place(parent, std::make_shared<Circle>(radius), x, y);
}

std::shared_ptr<Polygon> newPolygon(Group* parent, double x, double y, const std::vector<double>& vertices) {
    // The flat list becomes points before construction; x and y place the finished polygon and are
    // not added to its vertices here.
    return place(parent, std::make_shared<Polygon>(Polygon::pointsFromFlat(vertices)), x, y);
}

std::shared_ptr<Line> newLine(Group* parent, double x1, double y1, double x2, double y2) {
    // The first endpoint is used twice: the constructor gets both ends, and x1, y1 also becomes
    // the position, so a line from (10, 20) to (30, 20) sits at (10, 20) in its parent.
    return place(parent, std::make_shared<Line>(x1, y1, x2, y2), x1, y1);
}

std::shared_ptr<Image> newImage(Group* parent, const files::Path& path, double x, double y) {
    return place(parent, Image::fromFile(path), x, y);
}

std::shared_ptr<Image> newImageRect(Group* parent, const files::Path& path, double width, double height) {
    return place(parent, Image::fromFile(path, width, height));
}

std::shared_ptr<Image> newImageRect(Group* parent, const ImageSheet& sheet, int frame, double width,
                                    double height) {
    return place(parent, Image::fromSheet(sheet, frame, width, height));
}

std::shared_ptr<Sprite> newSprite(Group* parent, std::shared_ptr<ImageSheet> sheet,
                                  const Json& sequenceData) {
    return place(parent, std::make_shared<Sprite>(std::move(sheet), sequenceData));
}

std::shared_ptr<Text> newText(Group* parent, Text::Options options, double x, double y) {
    return place(parent, std::make_shared<Text>(std::move(options)), x, y);
}

std::shared_ptr<Snapshot> newSnapshot(Group* parent, double width, double height) {
    return place(parent, std::make_shared<Snapshot>(width, height));
}

std::shared_ptr<StreamingImage> newStreamingImage(Group* parent, double width, double height) {
    return place(parent, std::make_shared<StreamingImage>(width, height));
}

std::shared_ptr<QuadBatch> newQuadBatch(Group* parent) {
    return place(parent, std::make_shared<QuadBatch>());
}

}  // namespace engine::display
