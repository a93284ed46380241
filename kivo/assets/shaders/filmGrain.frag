// Film grain: a fine, fast-changing darkening and lightening of every pixel.
P_COLOR vec4 effect(P_UV vec2 uv) {
    P_DEFAULT float x = (uv.x + 4.0) * (uv.y + 4.0) * (u_time * speed);
    P_DEFAULT float grain = (mod((mod(x, 13.0) + 1.0) * (mod(x, 123.0) + 1.0), 0.01) - 0.005) * 16.0 * strength;
    return colourScale(S(uv) * (1.0 - grain));
}
