// Chromatic aberration: red and blue drift apart sideways and back, with time.
P_COLOR vec4 effect(P_UV vec2 uv) {
    P_UV float s = abs(sin(u_time * speed)) * amount;
    P_COLOR vec4 c = S(uv);
    c.r = S(vec2(uv.x + s, uv.y)).r;
    c.b = S(vec2(uv.x - s, uv.y)).b;
    return colourScale(c);
}
