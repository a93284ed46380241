// Retro screen: a bowed tube picture with split colour and scan lines.
P_UV vec2 curve(P_UV vec2 p) {
    P_UV vec2 q = 2.0 * (p - 0.5);
    q.x = q.x * (1.1 + pow(abs(q.y) / 4.0, 2.0));
    q.y = q.y * (1.1 + pow(abs(q.x) / 3.5, 2.0));
    q = q / 1.2;
    return q / 2.0 + 0.5;
}

P_COLOR vec4 effect(P_UV vec2 uv) {
    P_UV vec2 c = curve(uv);
    P_UV float w = u_texelSize.x;
    P_COLOR vec3 col = vec3(S(c).r, S(c + vec2(w, 0.0)).g, S(c - vec2(w, 0.0)).b);
    P_DEFAULT float v = sin(c.y * totalScanLine * 3.14 * 2.0);
    v = (0.5 * v + 0.5) * 0.9 + 0.1;
    P_DEFAULT float m = pow(v, 0.1);
    return colourScale(vec4(col * m, 1.0));
}
