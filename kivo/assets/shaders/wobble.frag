// Wobble: rows sway sideways on a travelling sine wave.
P_COLOR vec4 effect(P_UV vec2 uv) {
    uv.x += amplitude * sin(uv.y * frequency + u_time * speed);
    return colourScale(S(uv));
}
