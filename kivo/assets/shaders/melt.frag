// Melt: the picture runs down and sideways in noisy streaks that swell and shrink with time.
P_RANDOM float hash(P_DEFAULT float n) {
    return fract(sin(n) * 43758.5453123);
}

P_DEFAULT float valueNoise(P_DEFAULT float p) {
    P_DEFAULT float c = floor(p);
    return mix(hash(c), hash(c + 1.0), fract(p));
}

P_COLOR vec4 effect(P_UV vec2 uv) {
    P_DEFAULT float t = u_time;
    P_DEFAULT float a = (1.0 + sin(t * speed)) * 0.5 * amplitude;
    uv.y += valueNoise(t + 50.0 * uv.x) * a;
    uv.x += valueNoise(t + 25.0 * uv.y) * a;
    return colourScale(S(clamp(uv, 0.0, 1.0)));
}
