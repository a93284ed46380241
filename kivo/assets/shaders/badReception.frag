// Bad reception: a hashed snow mixed over the picture, colour fringes and a ghost that jumps
// half a screen sideways when the hash runs high.
P_RANDOM float hash(P_DEFAULT vec2 p) {
    return fract(sin(12.9898 * p.x + 78.233 * p.y) * 43758.5453);
}

P_COLOR vec4 effect(P_UV vec2 uv) {
    P_DEFAULT float t = u_time;
    P_RANDOM float r = hash(vec2(uv.x + sin(t), uv.y + cos(t)));
    P_DEFAULT float shift = sin(t + r) * rgbShift;
    if (r > 0.95 - ghostReflection) uv.x += 0.5 * sin(t / 5.0);
    uv.y += (cos(t * r) + 0.5) * r * 0.01;
    P_COLOR vec4 picture = vec4(S(vec2(uv.x + shift, uv.y)).r, S(uv).g, S(vec2(uv.x - shift, uv.y)).b, 1.0);
    P_COLOR vec4 snow = vec4(r, r, r, 1.0);
    if (r > 0.55 - ghostReflection) snow = abs(snow - 0.2);
    return colourScale(mix(picture, snow, noise));
}
