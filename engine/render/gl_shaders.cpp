/*
 * Holds the GLSL 3.30 sources as C++ strings: one vertex program, a fragment program per built-in,
 * and a builder for custom effects. The fragment programs share one block of inputs and uniforms,
 * so the same vertex layout and uniform names serve them all. Positions arrive in target pixels
 * and are mapped to clip space by the target's size; u_flipY then sets which way up the result
 * lies. Colours are premultiplied, which is why tinting is one multiply over all four channels.
 */
#include "engine/render/gl_shaders.h"

namespace engine::render::shaders {

const char* vertexSource() {
    return R"(#version 330 core
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_colour;
layout(location = 3) in vec4 a_params;
uniform vec2 u_targetSize;
uniform float u_flipY;
out vec2 v_uv;
out vec4 v_colour;
out vec4 v_params;
void main() {
    vec2 ndc = a_position / u_targetSize * 2.0 - 1.0;
    gl_Position = vec4(ndc.x, ndc.y * u_flipY, 0.0, 1.0);
    v_uv = a_uv;
    v_colour = a_colour;
    v_params = a_params;
}
)";
}

namespace {
// Must come first in a fragment source, since GLSL wants #version ahead of everything else.
constexpr const char* kHead = R"(#version 330 core
in vec2 v_uv;
in vec4 v_colour;
in vec4 v_params;
uniform sampler2D u_texture;
uniform sampler2D u_mask;
uniform vec2 u_texelSize;
uniform vec4 u_values;
uniform float u_time;
out vec4 fragColour;
)";
}  // namespace

const char* fragmentSource(Program program) {
    // The strings are static because callers get bare c_str() pointers; these stay valid for later
    // calls.
    static const std::string basic = std::string(kHead) + R"(
void main() { fragColour = texture(u_texture, v_uv) * v_colour; }
)";
    // Outside the mask's 0 to 1 range nothing is shown, whatever the mask texture's wrap mode.
    // Inside, its luminance scales the picture.
    static const std::string mask = std::string(kHead) + R"(
void main() {
    vec2 m = v_params.xy;
    float shown = 0.0;
    if (m.x >= 0.0 && m.x <= 1.0 && m.y >= 0.0 && m.y <= 1.0)
        shown = dot(texture(u_mask, m).rgb, vec3(0.299, 0.587, 0.114));
    fragColour = texture(u_texture, v_uv) * v_colour * shown;
}
)";
    // Builds one direction of a two-pass Gaussian. A radius of 200 gives a stride of 4 and 50 taps
    // a side. Dividing by the summed weights keeps brightness steady for any radius and sigma.
    static const auto blur = [](const char* dir) {
        return std::string(kHead) + "const vec2 kDirection = " + dir + R"(;
void main() {
    // Up to 64 taps a side; wider blurs space their taps out rather than being cut short.
    float radius = floor(clamp(u_values.x, 0.0, 4096.0));
    float stride = max(1.0, ceil(radius / 64.0));
    int taps = int(ceil(radius / stride));
    float sigma = max(u_values.y, 0.0001);
    vec4 sum = vec4(0.0);
    float weights = 0.0;
    for (int i = -taps; i <= taps; ++i) {
        float d = float(i) * stride;
        float w = exp(-(d * d) / (2.0 * sigma * sigma));
        sum += texture(u_texture, v_uv + kDirection * d * u_texelSize) * w;
        weights += w;
    }
    fragColour = sum / weights * v_colour;
}
)";
    };
    static const std::string blurH = blur("vec2(1.0, 0.0)");
    static const std::string blurV = blur("vec2(0.0, 1.0)");
    static const std::string grayscale = std::string(kHead) + R"(
void main() {
    vec4 c = texture(u_texture, v_uv);
    float g = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    fragColour = vec4(g, g, g, c.a) * v_colour;
}
)";
    // The sepia sums can exceed alpha (opaque white gives a red of 1.351), so they are capped at
    // alpha to stay valid premultiplied colour.
    static const std::string sepia = std::string(kHead) + R"(
void main() {
    vec4 c = texture(u_texture, v_uv);
    vec3 s = vec3(dot(c.rgb, vec3(0.393, 0.769, 0.189)),
                  dot(c.rgb, vec3(0.349, 0.686, 0.168)),
                  dot(c.rgb, vec3(0.272, 0.534, 0.131)));
    s = min(s, vec3(c.a));
    fragColour = vec4(mix(c.rgb, s, clamp(u_values.x, 0.0, 1.0)), c.a) * v_colour;
}
)";
    // Samples the middle of each block: with blocks of 8, pixel 13 falls in block 1 and reads
    // position 12.
    static const std::string pixelate = std::string(kHead) + R"(
void main() {
    vec2 size = 1.0 / u_texelSize;
    float block = max(u_values.x, 1.0);
    vec2 uv = (floor(v_uv * size / block) + 0.5) * block / size;
    fragColour = texture(u_texture, uv) * v_colour;
}
)";
    switch (program) {
        case Program::Basic:
            return basic.c_str();
        case Program::Mask:
            return mask.c_str();
        case Program::BlurH:
            return blurH.c_str();
        case Program::BlurV:
            return blurV.c_str();
        case Program::Grayscale:
            return grayscale.c_str();
        case Program::Sepia:
            return sepia.c_str();
        case Program::Pixelate:
            return pixelate.c_str();
        case Program::Custom:
            break;
    }
    // Custom has no fixed source and ends here, so the result is never null.
    return basic.c_str();
}

// The effect's source must define effect(), taking the texture coordinate and returning the final
// colour. The tint applies only if it calls colourScale. The P_ macros expand to nothing, so
// precision words in the source vanish.
std::string customFragmentSource(const EffectDefinition& d) {
    std::string s = kHead;
    s += "#define P_DEFAULT\n#define P_UV\n#define P_COLOR\n#define P_RANDOM\n";
    s += "vec4 S(vec2 p) { return texture(u_texture, p); }\n";
    s += "vec4 colourScale(vec4 c) { return c * v_colour; }\n";
    static const char* comps[4] = {"x", "y", "z", "w"};
    // Each vertex parameter is a macro for one v_params component; the mask keeps the index within
    // 0 to 3.
    for (const auto& p : d.vertexData) s += "#define " + p.name + " v_params." + comps[p.index & 3] + "\n";
    for (const auto& p : d.uniformData) s += "uniform float " + p.name + ";\n";
    // Restarts line numbering so compile errors count from the effect's own first line.
    s += "#line 1\n";
    s += d.fragment;
    s += "\nvoid main() { fragColour = effect(v_uv); }\n";
    return s;
}

}  // namespace engine::render::shaders
