#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/json.h"

// Stand-in for the libraries not built yet that the start-up only sets up: Pockle.Audio,
// Pockle.Clipboard, Pockle.Steam, Pockle.Promo, Pockle.Cloud and the console's native fonts.
// Each keeps its options; the cloud answers every request with a network error.
class ServicesSeam {
  public:
    using TextCallback = std::function<void(const std::string& reply)>;
    using RecordCallback = std::function<void(const Json& record)>;

    virtual ~ServicesSeam() = default;

    virtual void initAudio(const Json& options) { _audio = options; }
    virtual void initClipboard(const Json& options) { _clipboard = options; }
    virtual void initSteam(const Json& options) { _steam = options; }
    virtual void initCloud(const Json& options) { _cloud = options; }
    virtual void initPromo(const Json& options) { _promo = options; }
    virtual void updatePromo(double) {}
    virtual void setNativeFonts(std::string_view regular, std::string_view bold);

    // Calls back with the reply text (the save's id); a failed request calls back with its reply.
    virtual void cloudUpload(const Json& record, TextCallback callback);
    // Calls back with the decoded record, or null when nothing decodes.
    virtual void cloudDownload(std::string_view id, RecordCallback callback);

    const Json& audioOptions() const { return _audio; }
    const Json& cloudOptions() const { return _cloud; }
    const Json& promoOptions() const { return _promo; }
    const std::string& nativeFont() const { return _nativeFont; }

  private:
    Json _audio = Json::object();
    Json _clipboard = Json::object();
    Json _steam = Json::object();
    Json _cloud = Json::object();
    Json _promo = Json::object();
    std::string _nativeFont;
    std::string _nativeFontBold;
};
