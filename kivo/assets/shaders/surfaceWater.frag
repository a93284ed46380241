// Surface water: ripples that tighten toward the bottom, with a green tint.
P_COLOR vec4 effect(P_UV vec2 uv) {
    P_DEFAULT float t = u_time;
    P_DEFAULT float m = mix(1.0, frequency, uv.y);
    uv.x += sin(uv.y * m + t) / subtlety;
    uv.y += cos(uv.x * m - t * speed) / subtlety;
    P_COLOR vec4 c = S(uv);
    c.g *= 1.1;
    return colourScale(c);
}
