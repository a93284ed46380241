/*
 * Simulates particles from a JSON definition. The constructor has parse() fill _def once; after
 * that each update() spawns particles into _live while playing, ages and moves the ones there, and
 * lets publish() copy them into _out, which is what the drawing side reads. By default an
 * enterFrame listener supplies the time steps, measured from the runtime clock. The state gates
 * this: paused skips the update entirely, stopped skips only the spawning. A definition that is
 * not an object leaves _valid false, and then start, stop, pause and update do nothing.
 */
#include "engine/particles/emitter.h"

#include <algorithm>
#include <cmath>

#include "engine/formats/json_io.h"
#include "engine/log.h"
#include "engine/runtime/runtime.h"

namespace engine::particles {
namespace {

constexpr double kPi = 3.14159265358979323846;

// A key that is missing or holds something other than a number gives the fallback, so a partly
// filled definition still parses.
double number(const Json& d, const char* key, double fallback = 0) {
    auto it = d.find(key);
    return it != d.end() && it->is_number() ? it->get<double>() : fallback;
}

}  // namespace

Emitter::Emitter() = default;

Emitter::Emitter(const Json& definition, std::uint32_t seed) : _random(seed) {
    if (definition.is_object()) {
        parse(definition);
        _valid = true;
    } else {
        // _def keeps its defaults here. The frame listener is still added below, but update()
        // returns at once because _valid is false.
        _state = State::Stopped;
    }
    setAutoUpdate(true);
}

std::unique_ptr<Emitter> Emitter::fromFile(const files::Path& path, std::uint32_t seed) {
    auto json = readJsonFile(path);
    if (json && !json->is_object()) {
        print("File error: emitter definition " + path.string() + " is not a JSON object");
        json.reset();
    }
    // A file that gave no JSON object passes on a null Json, which takes the constructor's invalid
    // branch, so the caller gets an emitter in either case.
    return std::make_unique<Emitter>(json ? *json : Json(), seed);
}

Emitter::~Emitter() {
    // The frame listener captures this, so it has to be gone before the object is.
    setAutoUpdate(false);
}

void Emitter::parse(const Json& d) {
    auto range = [&](const char* base, const char* variance) {
        return Range{number(d, base), number(d, variance)};
    };
    // Keys are put together from prefix and component: "startColor" and "Red" give startColorRed,
    // with startColorVarianceRed for its variance.
    auto colour = [&](const char* prefix, const char* variancePrefix) {
        auto key = [](const char* p, const char* c) { return std::string(p) + c; };
        Colour out;
        Range* parts[] = {&out.r, &out.g, &out.b, &out.a};
        const char* names[] = {"Red", "Green", "Blue", "Alpha"};
        for (int i = 0; i < 4; ++i)
            *parts[i] = {number(d, key(prefix, names[i]).c_str()),
                         number(d, key(variancePrefix, names[i]).c_str())};
        return out;
    };
    Definition& f = _def;
    if (auto it = d.find("textureFileName"); it != d.end() && it->is_string())
        f.texture = it->get<std::string>();
    // Negative counts become 0 because the value is later cast to size_t, where -1 would turn into
    // a huge limit.
    f.maxParticles = std::max(0, static_cast<int>(number(d, "maxParticles")));
    // Without the key the duration is -1, and update() applies a time limit only from 0 up.
    f.duration = number(d, "duration", -1);
    f.lifespan = range("particleLifespan", "particleLifespanVariance");
    f.radial = static_cast<int>(number(d, "emitterType")) == 1;
    f.speed = range("speed", "speedVariance");
    f.angle = range("angle", "angleVariance");
    f.gravityX = number(d, "gravityx");
    f.gravityY = number(d, "gravityy");
    f.radialAccel = range("radialAcceleration", "radialAccelVariance");
    f.tangentialAccel = range("tangentialAcceleration", "tangentialAccelVariance");
    f.varianceX = number(d, "sourcePositionVariancex");
    f.varianceY = number(d, "sourcePositionVariancey");
    f.startSize = range("startParticleSize", "startParticleSizeVariance");
    f.finishSize = range("finishParticleSize", "finishParticleSizeVariance");
    f.rotationStart = range("rotationStart", "rotationStartVariance");
    f.rotationEnd = range("rotationEnd", "rotationEndVariance");
    f.startColour = colour("startColor", "startColorVariance");
    f.finishColour = colour("finishColor", "finishColorVariance");
    f.blendSource = static_cast<int>(number(d, "blendFuncSource", 770));
    f.blendDestination = static_cast<int>(number(d, "blendFuncDestination", 771));
    f.maxRadius = range("maxRadius", "maxRadiusVariance");
    f.minRadius = range("minRadius", "minRadiusVariance");
    f.rotatePerSecond = range("rotatePerSecond", "rotatePerSecondVariance");
    // The rate that keeps about maxParticles alive: 100 particles living 2 seconds give 50 a
    // second. A lifespan of 0 or less gives rate 0, which spawns nothing.
    f.emissionRate = f.lifespan.base > 0 ? f.maxParticles / f.lifespan.base : 0;
    _live.reserve(static_cast<std::size_t>(f.maxParticles));
}

double Emitter::random11() {
    // The generator yields 0 to 4294967295, so the result runs from -1 to 1 with both ends
    // possible, and pick() stays within base plus or minus variance.
    return static_cast<double>(_random()) / 4294967295.0 * 2.0 - 1.0;
}

void Emitter::start() {
    if (!_valid) return;
    // Resuming from a pause keeps the time already used up. From playing or stopped the duration
    // begins again, and particles still alive are left as they are.
    if (_state != State::Paused) {
        _elapsed = 0;
        _emitCounter = 0;
    }
    _state = State::Playing;
}

void Emitter::stop() {
    if (_valid) _state = State::Stopped;
}

void Emitter::pause() {
    if (_valid) _state = State::Paused;
}

void Emitter::setAutoUpdate(bool on) {
    // A _frameListener of 0 means not listening, so switching on twice does not register twice.
    if (on && !_frameListener) {
        _lastMs = runtime().timeMs();
        _frameListener = runtime().events().addEventListener("enterFrame", [this](const Json&) {
            double now = runtime().timeMs();
            update((now - _lastMs) / 1000.0);
            // Moves on even when update() returned early for a pause, so the paused time does not
            // arrive as one big step on resuming.
            _lastMs = now;
            return false;
        });
    } else if (!on && _frameListener) {
        runtime().events().removeEventListener(_frameListener);
        _frameListener = 0;
    }
}

void Emitter::emitOne() {
    const Definition& f = _def;
    Live p{};
    p.timeToLive = std::max(0.0, pick(f.lifespan));
    p.x = f.varianceX * random11();
    p.y = f.varianceY * random11();

    const Colour* ends[] = {&f.startColour, &f.finishColour};
    double start[4], finish[4];
    for (int e = 0; e < 2; ++e) {
        const Range* parts[] = {&ends[e]->r, &ends[e]->g, &ends[e]->b, &ends[e]->a};
        double* into = e == 0 ? start : finish;
        for (int i = 0; i < 4; ++i) into[i] = std::clamp(pick(*parts[i]), 0.0, 1.0);
    }
    // Divisor for the per-second changes below; 1 replaces a lifetime of 0 to avoid dividing by
    // zero. Such a particle is removed in the same update() that spawned it.
    const double life = p.timeToLive > 0 ? p.timeToLive : 1;
    for (int i = 0; i < 4; ++i) {
        p.colour[i] = start[i];
        p.colourDelta[i] = (finish[i] - start[i]) / life;
    }
    p.size = std::max(0.0, pick(f.startSize));
    // A finish size of -1 keeps the start size.
    double endSize = f.finishSize.base == -1 ? p.size : std::max(0.0, pick(f.finishSize));
    p.sizeDelta = (endSize - p.size) / life;
    p.rotation = pick(f.rotationStart);
    // Spread over the lifetime so the end value is reached at death: from 0 to 90 degrees in 2
    // seconds is 45 a second.
    p.rotationDelta = (pick(f.rotationEnd) - p.rotation) / life;

    if (!f.radial) {
        double angle = pick(f.angle) * kPi / 180.0;
        double speed = pick(f.speed);
        p.vx = std::cos(angle) * speed;
        p.vy = std::sin(angle) * speed;
        p.radialAccel = pick(f.radialAccel);
        p.tangentialAccel = pick(f.tangentialAccel);
    } else {
        p.radius = pick(f.maxRadius);
        p.radiusDelta = (pick(f.minRadius) - p.radius) / life;
        p.angle = pick(f.angle) * kPi / 180.0;
        // Holds radians per second despite its name, since update() adds it to an angle in
        // radians.
        p.degreesPerSecond = pick(f.rotatePerSecond) * kPi / 180.0;
        // Replaces the source offset set above: a radial particle's place comes from angle and
        // radius alone.
        p.x = std::cos(p.angle) * p.radius;
        p.y = std::sin(p.angle) * p.radius;
    }
    _live.push_back(p);
}

// The motion is worked out with y up, as authored, and flipped for the screen in publish().
void Emitter::update(double dt) {
    // Stopped is let through on purpose, as the live particles must still age and run out.
    if (!_valid || _state == State::Paused || dt <= 0) return;
    const Definition& f = _def;
    if (_state == State::Playing && f.emissionRate > 0) {
        // Seconds between two particles, so 50 a second gives 0.02.
        const double rate = 1.0 / f.emissionRate;
        // Time is saved up only while there is room, so a full emitter does not gather a backlog
        // to release in a burst.
        if (_live.size() < static_cast<std::size_t>(f.maxParticles)) _emitCounter += dt;
        // With 0.05 seconds saved and 0.02 per particle, two are made and 0.01 carries over to the
        // next update.
        while (_live.size() < static_cast<std::size_t>(f.maxParticles) && _emitCounter > rate) {
            emitOne();
            _emitCounter -= rate;
        }
        _elapsed += dt;
        if (f.duration >= 0 && _elapsed > f.duration) _state = State::Stopped;
    }
    for (std::size_t i = 0; i < _live.size();) {
        Live& p = _live[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // The last particle fills the gap and i stays put, so the moved one gets its own step
            // next. Removal is cheap this way, but the order of particles is not kept.
            _live[i] = _live.back();
            _live.pop_back();
            continue;
        }
        if (!f.radial) {
            double rx = 0, ry = 0;
            // Direction away from the origin. Exactly at the origin it stays 0, so only gravity
            // acts there.
            double length = std::hypot(p.x, p.y);
            if (length > 0) {
                rx = p.x / length;
                ry = p.y / length;
            }
            // The outward direction turned a quarter counter-clockwise, taken before rx and ry are
            // scaled: at (3, 4) outward is (0.6, 0.8) and the tangent (-0.8, 0.6).
            double tx = -ry * p.tangentialAccel, ty = rx * p.tangentialAccel;
            rx *= p.radialAccel;
            ry *= p.radialAccel;
            p.vx += (rx + tx + f.gravityX) * dt;
            p.vy += (ry + ty + f.gravityY) * dt;
            p.x += p.vx * dt;
            p.y += p.vy * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            // Stops at the centre, since a negative radius would bring the particle out on the
            // opposite side.
            p.radius = std::max(0.0, p.radius + p.radiusDelta * dt);
            p.x = std::cos(p.angle) * p.radius;
            p.y = std::sin(p.angle) * p.radius;
        }
        for (int c = 0; c < 4; ++c) p.colour[c] = std::clamp(p.colour[c] + p.colourDelta[c] * dt, 0.0, 1.0);
        p.size = std::max(0.0, p.size + p.sizeDelta * dt);
        p.rotation += p.rotationDelta * dt;
        ++i;
    }
    publish();
}

void Emitter::publish() {
    // Matches _live index for index, so particles that died since the last call drop out of the
    // list.
    _out.resize(_live.size());
    for (std::size_t i = 0; i < _live.size(); ++i) {
        const Live& p = _live[i];
        _out[i] = Particle{static_cast<float>(p.x),         static_cast<float>(-p.y),
                           static_cast<float>(p.size),      static_cast<float>(p.rotation),
                           static_cast<float>(p.colour[0]), static_cast<float>(p.colour[1]),
                           static_cast<float>(p.colour[2]), static_cast<float>(p.colour[3])};
    }
}

}  // namespace engine::particles
