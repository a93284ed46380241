// Shake: the whole picture jolts along a smooth 3-D simplex-noise path.
P_RANDOM vec3 hash3(P_DEFAULT vec3 c) {
    P_DEFAULT float j = 4096.0 * sin(17.0 * c.x + 59.4 * c.y + 15.0 * c.z);
    P_RANDOM vec3 r;
    r.z = fract(512.0 * j);
    j = j / 8.0;
    r.x = fract(512.0 * j);
    j = j / 8.0;
    r.y = fract(512.0 * j);
    return r;
}

P_DEFAULT float simplex(P_DEFAULT vec3 p) {
    const float F3 = 0.3333333;
    const float G3 = 0.1666667;
    P_DEFAULT vec3 s = floor(p + F3 * (p.x + p.y + p.z));
    P_DEFAULT vec3 x0 = p - s + G3 * (s.x + s.y + s.z);
    P_DEFAULT vec3 e = step(vec3(0.0), x0 - x0.yzx);
    P_DEFAULT vec3 c1 = e * (1.0 - e.zxy);
    P_DEFAULT vec3 c2 = 1.0 - e.zxy * (1.0 - e);
    P_DEFAULT vec3 x1 = x0 - c1 + G3;
    P_DEFAULT vec3 x2 = x0 - c2 + 2.0 * G3;
    P_DEFAULT vec3 x3 = x0 - 1.0 + 3.0 * G3;
    P_DEFAULT vec4 w = max(0.6 - vec4(dot(x0, x0), dot(x1, x1), dot(x2, x2), dot(x3, x3)), 0.0);
    w = w * w;
    w = w * w;
    P_DEFAULT vec4 d = vec4(dot(hash3(s) - 0.5, x0), dot(hash3(s + c1) - 0.5, x1), dot(hash3(s + c2) - 0.5, x2),
                            dot(hash3(s + 1.0) - 0.5, x3));
    return 52.0 * dot(d * w, vec4(1.0));
}

P_COLOR vec4 effect(P_UV vec2 uv) {
    P_DEFAULT vec3 p = vec3(8.0, 8.0, 8.0 * u_time * speed + 8.0);
    P_UV vec2 offset = vec2(simplex(p), simplex(p + 10.0));
    return colourScale(vec4(S(uv + offset * amount * 0.1).rgb, 1.0));
}
