// CCTV: fine line and column jitter per colour channel, with the occasional large block jump.
P_RANDOM float hash(P_DEFAULT float s) {
    return fract(sin(12.9898 * s + 78.233 * s) * 43758.5453);
}

P_UV vec2 jump(P_DEFAULT float s1, P_DEFAULT float s2, P_UV vec2 uv) {
    P_UV vec2 d = vec2(0.0);
    if (hash(s1) > 0.5) d = vec2(0.1 * 2.0 * (0.5 - hash(s2)));
    if (hash(s2) > 0.6 && uv.y > 0.5) d.x *= hash(s2 * s1);
    return d;
}

P_COLOR vec4 effect(P_UV vec2 uv) {
    P_DEFAULT float t = u_time;
    P_UV vec2 dR = vec2(0.0);
    P_UV vec2 dG = vec2(0.0);
    P_UV vec2 dB = vec2(0.0);
    if (hash(t) > 1.0 - displacement) {
        dR = jump(2.0 * t, 2.0 + t, uv);
        dG = jump(3.0 * t, 3.0 + t, uv);
        dB = jump(5.0 * t, 5.0 + t, uv);
    }
    dR.x += 0.005 * strength * (0.5 - hash(37.0 * t * uv.y));
    dG.x += 0.007 * strength * (0.5 - hash(41.0 * t * uv.y));
    dB.x += 0.0011 * strength * (0.5 - hash(53.0 * t * uv.y));
    dR.y += 0.001 * (0.5 - hash(37.0 * t * uv.x));
    dG.y += 0.001 * (0.5 - hash(41.0 * t * uv.x));
    dB.y += 0.001 * (0.5 - hash(53.0 * t * uv.x));
    return colourScale(vec4(S(uv + dR).r, S(uv + dG).g, S(uv + dB).b, 1.0));
}
