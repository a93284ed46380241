#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/files/files.h"
#include "engine/json.h"
#include "engine/runtime/events.h"

namespace engine::particles {

// One live particle, in the emitter's own coordinates (y down, rotation in degrees clockwise),
// colour components 0 to 1.
struct Particle {
    float x = 0, y = 0, size = 0, rotation = 0;
    float r = 1, g = 1, b = 1, a = 1;
};

// A particle emitter from an emitter definition (the particle-designer keys: textureFileName,
// maxParticles, duration, particleLifespan, emitterType 0 gravity / 1 radial, speed, angle,
// gravityx/y, radial and tangential acceleration, source position variance, sizes, rotations,
// start and finish colours, blend functions, radii and rotatePerSecond, each with its variance).
// Angles are as authored (counter-clockwise, 90 is up) and so is gravity, so a definition looks
// as it did in the designer. It starts emitting when made and follows the runtime clock; the
// drawing side reads particles() with texture and blend functions each frame.
class Emitter {
  public:
    enum class State { Playing, Paused, Stopped };

    explicit Emitter(const Json& definition, std::uint32_t seed = 5489u);
    // A missing or undecodable file gives one "File error: " line and an empty emitter, which
    // answers every call and never has a particle.
    static std::unique_ptr<Emitter> fromFile(const files::Path& path, std::uint32_t seed = 5489u);
    ~Emitter();
    Emitter(const Emitter&) = delete;
    Emitter& operator=(const Emitter&) = delete;

    bool isValid() const { return _valid; }

    // start: emits (again from the beginning of its duration, or on from a pause); stop: no new
    // particles, the live ones run out; pause: everything holds still.
    void start();
    void stop();
    void pause();
    State state() const { return _state; }

    // Advances by seconds; called by the runtime each frame unless auto update is off.
    void update(double seconds);
    void setAutoUpdate(bool on);

    const std::vector<Particle>& particles() const { return _out; }
    std::size_t particleCount() const { return _live.size(); }

    const std::string& textureFileName() const { return _def.texture; }
    int blendFuncSource() const { return _def.blendSource; }
    int blendFuncDestination() const { return _def.blendDestination; }
    int maxParticles() const { return _def.maxParticles; }
    double emissionRate() const { return _def.emissionRate; }
    double duration() const { return _def.duration; }
    bool isRadial() const { return _def.radial; }

  private:
    struct Range {
        double base = 0, variance = 0;
    };
    struct Colour {
        Range r, g, b, a;
    };
    struct Definition {
        std::string texture;
        int maxParticles = 0;
        double duration = -1;
        Range lifespan;
        bool radial = false;
        Range speed, angle;
        double gravityX = 0, gravityY = 0;
        Range radialAccel, tangentialAccel;
        double varianceX = 0, varianceY = 0;
        Range startSize, finishSize;
        Range rotationStart, rotationEnd;
        Colour startColour, finishColour;
        int blendSource = 770;       // GL_SRC_ALPHA
        int blendDestination = 771;  // GL_ONE_MINUS_SRC_ALPHA
        Range maxRadius, minRadius, rotatePerSecond;
        double emissionRate = 0;
    };
    struct Live {
        double x, y, vx, vy;
        double radialAccel, tangentialAccel;
        double angle, degreesPerSecond, radius, radiusDelta;
        double size, sizeDelta, rotation, rotationDelta;
        double colour[4], colourDelta[4];
        double timeToLive;
    };

    Emitter();
    void parse(const Json& d);
    double random11();
    double pick(const Range& r) { return r.base + r.variance * random11(); }
    void emitOne();
    void publish();

    bool _valid = false;
    Definition _def;
    State _state = State::Playing;
    std::vector<Live> _live;
    std::vector<Particle> _out;
    double _emitCounter = 0;
    double _elapsed = 0;
    std::mt19937 _random;
    ListenerId _frameListener = 0;
    double _lastMs = 0;
};

}  // namespace engine::particles
