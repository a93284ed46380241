// An old monitor: a bowed tube, rolling scan lines, a slow flicker and dark corners.
P_UV vec2 bow(P_UV vec2 p) {
    P_UV vec2 q = 2.0 * (p - 0.5);
    q *= 1.0 + 0.08 * dot(q.yx, q.yx);
    return q / 2.0 + 0.5;
}

P_COLOR vec4 effect(P_UV vec2 uv) {
    P_UV vec2 c = bow(uv);
    if (c.x < 0.0 || c.x > 1.0 || c.y < 0.0 || c.y > 1.0) return vec4(0.0, 0.0, 0.0, 1.0);
    P_COLOR vec3 col = S(c).rgb;
    P_DEFAULT float lines = 0.85 + 0.15 * sin((c.y * scanLines + u_time * 4.0) * 6.2832);
    P_DEFAULT float flicker = 0.97 + 0.03 * sin(u_time * 37.0);
    P_UV vec2 d = c - 0.5;
    P_DEFAULT float vignette = clamp(1.0 - dot(d, d) * 1.6, 0.0, 1.0);
    return colourScale(vec4(col * lines * flicker * vignette, 1.0));
}
