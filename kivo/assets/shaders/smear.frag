// Smear: each pixel blends toward the brightest of thirty samples along a turning direction,
// the colour that counts as brightest cycling with time.
P_COLOR vec4 effect(P_UV vec2 uv) {
    const float PI = 3.1415926;
    P_DEFAULT float t = u_time;
    P_DEFAULT float best = -1e10;
    P_DEFAULT float keptK = 0.0;
    P_COLOR vec4 kept = vec4(0.0);
    for (int k = 0; k < 30; ++k) {
        P_DEFAULT float fk = float(k);
        P_COLOR vec4 s = S(vec2(uv.x + fk * sin(t), uv.y + fk * cos(t)));
        P_DEFAULT float score = s.r * sin(1.618 * t) + s.g * sin(1.618 * t + 2.0 * PI / 3.0) +
                                s.b * sin(1.618 * t + 4.0 * PI / 3.0) - 0.01 * fk;
        if (score > best) {
            best = score;
            kept = s;
            keptK = fk;
        }
    }
    P_DEFAULT float a = keptK / 30.0;
    P_COLOR vec4 c = a * S(uv) + (1.0 - a) * kept;
    return colourScale(vec4(c.rgb, 1.0));
}
