// Bad TV: rows torn sideways by layered value noise, colour channels pulled apart, and now and
// then the picture rolls. The strength swings with time; its parameters are declared only.
P_RANDOM float hash(P_DEFAULT vec2 p) {
    return -1.0 + 2.0 * fract(sin(127.1 * p.x + 311.7 * p.y) * 43758.5453123);
}

P_DEFAULT float valueNoise(P_DEFAULT vec2 p) {
    P_DEFAULT vec2 c = floor(p);
    P_DEFAULT vec2 f = fract(p);
    P_DEFAULT vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(c), hash(c + vec2(1.0, 0.0)), u.x), mix(hash(c + vec2(0.0, 1.0)), hash(c + vec2(1.0, 1.0)), u.x),
               u.y);
}

P_DEFAULT float layered(P_DEFAULT vec2 p) {
    P_DEFAULT vec2 q = vec2(1.6 * p.x - 1.2 * p.y, 1.2 * p.x + 1.6 * p.y);
    return valueNoise(p) / 2.0 + valueNoise(q) / 4.0;
}

P_COLOR vec4 effect(P_UV vec2 uv) {
    P_DEFAULT float t = u_time;
    // The base dips below zero for a moment each cycle; a negative base has no power, so the
    // distortion rests at zero there instead of turning the picture into NaN.
    P_DEFAULT float g = pow(max(1.2 * cos(0.5 * t) + 1.0, 0.0), 1.2);
    if (valueNoise(vec2(t, t)) * g > 0.62) uv.y = mod(uv.y + valueNoise(vec2(4.0 * t, 0.0)), 1.0);
    P_DEFAULT float n = layered(vec2(10.0 * t, 7.0 * uv.y + 10.0 * t)) * 0.8 *
                            valueNoise(vec2(0.3 * t, uv.y + 0.3 * t)) +
                        0.02 * layered(vec2(10.0 * t, 100.0 * uv.y + 10.0 * t));
    P_DEFAULT float k = 0.0;
    if (g > 0.0) {
        k = hash(uv);
        if (g < 1.0) k = k * g;
    }
    n = n * (g + k);
    return colourScale(vec4(S(uv + vec2(n * n, 0.08 * n)).r, S(uv + vec2((n - 0.07) * n, 0.0)).g,
                            S(uv + vec2(n * n, 0.0)).b, 1.0));
}
