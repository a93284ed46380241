// Shudder: bands of the picture jerk sideways in steps, smeared into a rainbow fringe.
P_RANDOM float hash(P_DEFAULT vec2 p) {
    return fract(sin(12.9898 * p.x + 78.233 * p.y) * 43758.5453);
}

P_DEFAULT float truncate(P_DEFAULT float x, P_DEFAULT float n) {
    return floor(x * n) / n;
}

P_DEFAULT float tri(P_DEFAULT float x) {
    return clamp(1.0 - abs(2.0 * x - 1.0), 0.0, 1.0);
}

P_DEFAULT float remap(P_DEFAULT float x, P_DEFAULT float a, P_DEFAULT float b) {
    return clamp((x - a) / (b - a), 0.0, 1.0);
}

P_COLOR vec3 spectrum(P_DEFAULT float x) {
    P_DEFAULT float lo = x <= 0.5 ? 1.0 : 0.0;
    P_DEFAULT float hi = 1.0 - lo;
    P_DEFAULT float w = tri(remap(x, 1.0 / 6.0, 5.0 / 6.0));
    return pow(vec3(lo * (1.0 - w), w, hi * (1.0 - w)), vec3(1.0 / 2.2));
}

P_COLOR vec4 effect(P_UV vec2 uv) {
    P_DEFAULT float A = amount;
    P_DEFAULT float tau = mod(100.0 * u_time, 32.0) / 110.0;
    P_DEFAULT float g = clamp(A, 0.0, 1.0);
    P_RANDOM float q0 = hash(vec2(truncate(tau, 6.0), truncate(tau, 6.0)));
    P_DEFAULT float r0 = clamp(0.7 * (1.0 - g) + q0, 0.0, 1.0);
    P_RANDOM float q1 = hash(vec2(truncate(uv.x, 10.0 * r0), tau));
    P_DEFAULT float r1 = 0.5 - 0.5 * g + q1;
    r1 = 1.0 - max(0.0, r1 < 1.0 ? r1 : 0.9999999);
    P_DEFAULT float r2 = clamp(hash(vec2(truncate(uv.y, 40.0 * r1), tau)), 0.0, 1.0);
    P_DEFAULT float r3 = (1.0 - clamp(hash(vec2(truncate(uv.y, 10.0 * r0), tau)) + 0.8, 0.0, 1.0)) - 0.1;
    P_RANDOM float p = hash(vec2(uv.x + tau, uv.y + tau));
    P_UV float o = 0.05 * r2 * A;
    if (q0 <= 0.5) o = -o;
    o = o + 0.5 * p * o;
    uv.y += 0.1 * r3 * A;
    P_COLOR vec4 sum = vec4(0.0);
    P_COLOR vec3 weights = vec3(0.0);
    for (int k = 0; k < 20; ++k) {
        P_DEFAULT float x = float(k) / 20.0;
        uv.x = clamp(uv.x + o * x, 0.0, 1.0);
        P_COLOR vec4 c = texture(u_texture, uv, -10.0);
        P_COLOR vec3 w = spectrum(x);
        sum += vec4(c.rgb * w, c.a);
        weights += w;
    }
    return colourScale(vec4(sum.rgb / weights, sum.a / 20.0));
}
