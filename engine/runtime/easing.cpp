/*
 * Turns a curve name into a plain function pointer that maps progress to eased progress. The
 * in-curves are written as formulas, and most out and inOut forms are derived from them at compile
 * time by templates. The named curves pin their ends, so the formulas between need not be exact at
 * 0 and 1. A lookup scans one constant table and keeps no state.
 */
#include "engine/runtime/easing.h"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace engine::easing {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kBack = 1.70158;
constexpr double kBackInOut = kBack * 1.525;

// The in-curves; out and inOut are built from them so the three stay consistent.
double inQuad(double t) {
    return t * t;
}
double inCubic(double t) {
    return t * t * t;
}
double inQuart(double t) {
    return t * t * t * t;
}
double inQuint(double t) {
    return t * t * t * t * t;
}
double inSine(double t) {
    return 1 - std::cos(t * kPi / 2);
}
double inExpo(double t) {
    // The power alone would give 2^-10, about 0.001, at t = 0, so zero is returned outright.
    return t <= 0 ? 0 : std::pow(2, 10 * (t - 1));
}
double inCirc(double t) {
    return 1 - std::sqrt(1 - t * t);
}
double inBack(double t) {
    // Negative until t passes kBack / (kBack + 1), about 0.63, with a dip to about -0.1 near t =
    // 0.42. Results can leave 0..1.
    return t * t * ((kBack + 1) * t - kBack);
}
double inElastic(double t) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    const double period = 0.3;
    // A quarter period of shift puts the sine at -1 when u is 0, so the curve arrives at 1.
    const double s = period / 4;
    double u = t - 1;
    return -std::pow(2, 10 * u) * std::sin((u - s) * 2 * kPi / period);
}
double outBounce(double t) {
    // n is d squared, so each parabola reaches 1 where it meets the next. At t = 0.5 the second
    // applies: 0.5 - 1.5 / 2.75 is about -0.045, giving 0.7656.
    const double n = 7.5625;
    const double d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}
double inBounce(double t) {
    return 1 - outBounce(1 - t);
}

template <Function In>
double out(double t) {
    // The in-curve turned half round: inQuad at 0.25 gives 0.0625, out gives 1 - 0.5625 = 0.4375.
    return 1 - In(1 - t);
}

template <Function In>
double inOut(double t) {
    // Both halves give 0.5 at the middle because In(1) is 1. With inQuad, 0.25 gives 0.125 and
    // 0.75 gives 0.875.
    return t < 0.5 ? In(2 * t) / 2 : 1 - In(2 - 2 * t) / 2;
}

// Back's inOut uses the stronger overshoot constant, as the classic curves do.
double inOutBack(double t) {
    const double s = kBackInOut;
    if (t < 0.5) {
        double u = 2 * t;
        return u * u * ((s + 1) * u - s) / 2;
    }
    // u runs from -1 to 0 here; at -1 the result is 0.5, where the first half ends.
    double u = 2 * t - 2;
    return (u * u * ((s + 1) * u + s) + 2) / 2;
}

template <Function F>
double exactEnds(double t) {
    // Also clamps progress outside 0..1, which would give inCirc a negative square root.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return F(t);
}

struct Named {
    std::string_view name;
    Function function;
};

constexpr std::array kCurves = {
    Named{"linear", &linear},
    Named{"inQuad", &exactEnds<inQuad>},
    Named{"outQuad", &exactEnds<out<inQuad>>},
    Named{"inOutQuad", &exactEnds<inOut<inQuad>>},
    Named{"inCubic", &exactEnds<inCubic>},
    Named{"outCubic", &exactEnds<out<inCubic>>},
    Named{"inOutCubic", &exactEnds<inOut<inCubic>>},
    Named{"inQuart", &exactEnds<inQuart>},
    Named{"outQuart", &exactEnds<out<inQuart>>},
    Named{"inOutQuart", &exactEnds<inOut<inQuart>>},
    Named{"inQuint", &exactEnds<inQuint>},
    Named{"outQuint", &exactEnds<out<inQuint>>},
    Named{"inOutQuint", &exactEnds<inOut<inQuint>>},
    Named{"inSine", &exactEnds<inSine>},
    Named{"outSine", &exactEnds<out<inSine>>},
    Named{"inOutSine", &exactEnds<inOut<inSine>>},
    Named{"inExpo", &exactEnds<inExpo>},
    Named{"outExpo", &exactEnds<out<inExpo>>},
    Named{"inOutExpo", &exactEnds<inOut<inExpo>>},
    Named{"inCirc", &exactEnds<inCirc>},
    Named{"outCirc", &exactEnds<out<inCirc>>},
    Named{"inOutCirc", &exactEnds<inOut<inCirc>>},
    Named{"inBack", &exactEnds<inBack>},
    Named{"outBack", &exactEnds<out<inBack>>},
    Named{"inOutBack", &exactEnds<inOutBack>},
    Named{"inElastic", &exactEnds<inElastic>},
    Named{"outElastic", &exactEnds<out<inElastic>>},
    Named{"inOutElastic", &exactEnds<inOut<inElastic>>},
    Named{"inBounce", &exactEnds<inBounce>},
    Named{"outBounce", &exactEnds<outBounce>},
    Named{"inOutBounce", &exactEnds<inOut<inBounce>>},
};

}  // namespace

double linear(double t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return t;
}

Function byName(std::string_view name) {
    constexpr std::string_view prefix = "easing.";
    // Removed once only; the rest must match a table name exactly, case included.
    if (name.starts_with(prefix)) name.remove_prefix(prefix.size());
    for (const auto& c : kCurves)
        if (c.name == name) return c.function;
    return nullptr;
}

}  // namespace engine::easing
