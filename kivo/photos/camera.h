#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/group.h"
#include "engine/display/image.h"
#include "engine/display/rect.h"
#include "engine/json.h"
#include "kivo/core/subsystem.h"

// The camera and the photo store of the current slot: photos/<slot>/<id>.png with their note
// pages notes/<slot>/<id>~<seconds>.png, and in the slot's flags the list of ids, one metadata
// record per photo and the stages in which a photo was taken.
class Camera : public Subsystem {
  public:
    using PhotoId = std::int64_t;
    // How a capture is made: straight from the screen, through a temporary JPEG on graphics
    // devices that have trouble with captures, or the console's whole-screen file.
    enum class CaptureWay { Screen, TemporaryFile, Console };

    Camera();
    explicit Camera(const Json& config);
    ~Camera() override;
    Camera(const Camera&) = delete;
    Camera& operator=(const Camera&) = delete;

    void postInit() override;
    void onLoad(std::string_view slot) override;
    void update(double delta) override;
    void reset() override;
    void destroy() override;

    // The slot the photos belong to ("" before a slot was loaded).
    const std::string& slot() const { return _slot; }

    bool pickedUp();
    bool isCameraItem(std::string_view itemId) const;
    // Options: hideFlash, hideAnimation, muteSound. The id, or nothing when no photo was taken.
    std::optional<PhotoId> takePhoto(const Json& options = nullptr);
    void saveNotes(PhotoId id, std::int64_t seconds, std::string_view path);
    void deletePhoto(PhotoId id);
    void clearNotes(PhotoId id);
    // The live list (the album sorts it in place).
    std::vector<PhotoId>& getPhotoIDs() { return _ids; }
    std::shared_ptr<engine::display::Image> getPhoto(PhotoId id) const;
    std::string getPhotoPath(PhotoId id) const;
    Json getPhotoData(PhotoId id) const;
    std::vector<std::string> getNotePaths(PhotoId id) const;
    std::size_t count() const { return _ids.size(); }
    void disable() { _disabled = true; }
    void enable() { _disabled = false; }
    bool isDisabled() const { return _disabled; }
    // slot: a number or a slot name; null reads the live record. Null when no stage is given.
    Json hasStageBeenPhotographed(const Json& stage, const Json& slot = nullptr) const;

    const Json& config() const { return _config; }
    const std::shared_ptr<engine::display::Group>& flyingPhoto() const { return _flyingPhoto; }
    const std::shared_ptr<engine::display::Rect>& flash() const { return _flash; }
    // Tests: each way of capturing can be reached on this machine.
    void forceCaptureWayForTesting(std::optional<CaptureWay> way) { _forcedWay = way; }

  private:
    void index();
    PhotoId freeId(PhotoId second) const;
    CaptureWay captureWay() const;
    std::shared_ptr<engine::display::Image> capture(CaptureWay way, double width, double height, PhotoId id);
    std::shared_ptr<engine::display::Image> temporaryCapture(double width, double height);
    void showFlash();
    void flyPhoto(const engine::display::Image& photo, PhotoId id, bool muteSound);
    void removeFlyingPhoto();
    void finishFlight(PhotoId id);
    Json metadataFor(PhotoId id) const;
    static void dispatch(Json event);
    // Timers under names of this camera's own, so destroy can cancel what is still due.
    void later(double ms, std::function<void()> work);
    void removeLater(std::string relative);

    Json _config;
    std::string _slot;
    std::string _suffix;
    std::vector<PhotoId> _ids;
    // The file names found in the photo folder, by id.
    std::map<PhotoId, std::string> _names;
    Json _notes = Json::object();
    Json _metadata = Json::object();
    Json _photographedStages = Json::object();
    bool _disabled = false;
    std::shared_ptr<engine::display::Group> _flyingPhoto;
    std::optional<PhotoId> _flyingId;
    std::shared_ptr<engine::display::Rect> _flash;
    std::vector<std::shared_ptr<engine::display::Image>> _captures;
    std::optional<CaptureWay> _forcedWay;
    std::uint64_t _command = 0;
    std::vector<std::string> _timers;
    std::uint64_t _timerCount = 0;
};
