/*
 * Turns a DrawList into OpenGL calls: for a pass that runs, the target is bound, its vertices are
 * copied into one streaming buffer and its batches are drawn from there. GPU textures are made on
 * first use, kept in a table keyed by texture id, and refreshed when the size, version or filter
 * changes. Programs are cached in the same way, failures included. Textures that die only leave
 * their id behind; their GL objects are deleted at the start of the next execute(). All of this,
 * the destructor included, needs the context to be current.
 */
#include "engine/render/gl_renderer.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <unordered_set>

#include "engine/log.h"
#include "engine/render/gl_shaders.h"

namespace engine::render {

namespace {
// The info log of a shader or of a program, without the trailing zeros and line ends.
std::string infoLog(GLuint object, bool program) {
    GLint len = 0;
    if (program)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &len);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &len);
    std::string log(static_cast<std::size_t>(std::max(len, 1)), '\0');
    if (program)
        glGetProgramInfoLog(object, len, nullptr, log.data());
    else
        glGetShaderInfoLog(object, len, nullptr, log.data());
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
    return log;
}

// Returns 0 on failure, a name GL never gives to a shader, and writes log only then.
GLuint compile(GLenum kind, const char* source, std::string& log) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        log = infoLog(s, false);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Box-filters premultiplied RGBA down to dw by dh (each no larger than the source).
std::vector<std::uint8_t> shrink(const std::vector<std::uint8_t>& px, int sw, int sh, int dw, int dh) {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(dw) * dh * 4);
    for (int y = 0; y < dh; ++y) {
        // Integer bounds make the blocks tile the source without gap or overlap: 5 rows shrunk to
        // 2 give rows 0 to 1 and rows 2 to 4. The product is a long long so that a large picture
        // does not overflow an int.
        int y0 = static_cast<int>(static_cast<long long>(y) * sh / dh);
        int y1 = std::max(y0 + 1, static_cast<int>(static_cast<long long>(y + 1) * sh / dh));
        for (int x = 0; x < dw; ++x) {
            int x0 = static_cast<int>(static_cast<long long>(x) * sw / dw);
            int x1 = std::max(x0 + 1, static_cast<int>(static_cast<long long>(x + 1) * sw / dw));
            unsigned long sum[4] = {0, 0, 0, 0};
            for (int yy = y0; yy < y1; ++yy)
                for (int xx = x0; xx < x1; ++xx) {
                    const std::uint8_t* p = &px[(static_cast<std::size_t>(yy) * sw + xx) * 4];
                    for (int k = 0; k < 4; ++k) sum[k] += p[k];
                }
            unsigned long n = static_cast<unsigned long>(y1 - y0) * static_cast<unsigned long>(x1 - x0);
            std::uint8_t* o = &out[(static_cast<std::size_t>(y) * dw + x) * 4];
            // Adding half of n rounds to nearest: a sum of 7 over 4 pixels gives (7 + 2) / 4 = 2.
            for (int k = 0; k < 4; ++k) o[k] = static_cast<std::uint8_t>((sum[k] + n / 2) / n);
        }
    }
    return out;
}

std::string oneLine(std::string s) {
    for (auto& c : s)
        if (c == '\n') c = ' ';
    return s;
}
}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::create() {
    // epoxy gives ten times the major version plus the minor one, so 33 is 3.3.
    if (epoxy_gl_version() < 33) {
        print("Render error: OpenGL 3.3 or later is needed (this context has " +
              std::to_string(epoxy_gl_version() / 10) + "." + std::to_string(epoxy_gl_version() % 10) + ")");
        return nullptr;
    }
    std::unique_ptr<GlRenderer> r(new GlRenderer());
    // On failure r is destroyed here, and its destructor deletes whatever init() had made.
    if (!r->init()) return nullptr;
    return r;
}

bool GlRenderer::init() {
    const GLubyte* name = glGetString(GL_RENDERER);
    _name = name ? reinterpret_cast<const char*>(name) : "OpenGL";
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    _maxTextureSize = maxSize >= 64 ? maxSize : 1024;  // 1024 is what GL 3.3 promises
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    // The vertex array records the layout together with the buffer bound at each
    // glVertexAttribPointer call, so the buffer is bound first. execute() replaces the buffer's
    // storage but not its name, so this setup keeps holding.
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, r)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, p0)));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Basic is compiled up front because execute() falls back to it when another program cannot be
    // had.
    if (!program(Program::Basic, "")) {
        print("Render error: the basic shader did not compile");
        return false;
    }
    return true;
}

GlRenderer::~GlRenderer() {
    for (auto& [id, t] : _textures) {
        if (t.framebuffer) glDeleteFramebuffers(1, &t.framebuffer);
        if (t.texture) glDeleteTextures(1, &t.texture);
    }
    for (auto* m : {&_builtins})
        for (auto& [k, p] : *m)
            if (p.program) glDeleteProgram(p.program);
    for (auto& [k, p] : _custom)
        if (p.program) glDeleteProgram(p.program);
    if (_vbo) glDeleteBuffers(1, &_vbo);
    if (_vao) glDeleteVertexArrays(1, &_vao);
}

// Deletes the GL objects of textures destroyed since the last call. An id without an entry belongs
// to a texture that never reached gpu().
void GlRenderer::releaseDead() {
    for (std::uint64_t id : Texture::takeReleased()) {
        auto it = _textures.find(id);
        if (it == _textures.end()) continue;
        if (it->second.framebuffer) glDeleteFramebuffers(1, &it->second.framebuffer);
        if (it->second.texture) glDeleteTextures(1, &it->second.texture);
        _textures.erase(it);
    }
}

// Brings the GL side of a texture up to date and leaves it bound on the active texture unit, so
// the caller picks the unit first. Null stands for the white texture. The pointer holds until
// releaseDead() erases the entry, as an unordered_map does not move its elements when others are
// added.
GlRenderer::GpuTexture* GlRenderer::gpu(const Texture* t) {
    if (!t) t = Texture::white().get();
    GpuTexture& g = _textures[t->id()];
    // A new entry has size 0 and a Texture is at least 1 by 1, so the first visit counts as a size
    // change and allocates storage.
    bool sizeChanged = g.width != t->width() || g.height != t->height();
    if (!g.texture) glGenTextures(1, &g.texture);
    glBindTexture(GL_TEXTURE_2D, g.texture);
    // What fits: a picture over the limit keeps its aspect, scaled down.
    int w = t->width(), h = t->height();
    bool tooLarge = w > _maxTextureSize || h > _maxTextureSize;
    if (tooLarge) {
        // With a limit of 2048, 8192 by 4096 has f = 0.25 and becomes 2048 by 1024. The lower
        // bound matters for thin pictures: a height of 2 gives 0.5, is cut to 0 and raised to 1.
        double f = static_cast<double>(_maxTextureSize) / std::max(w, h);
        w = std::clamp(static_cast<int>(w * f), 1, _maxTextureSize);
        h = std::clamp(static_cast<int>(h * f), 1, _maxTextureSize);
        if (!g.reportedTooLarge)
            print("Render error: a " + std::to_string(t->width()) + " by " + std::to_string(t->height()) +
                  " texture is larger than this GPU allows (" + std::to_string(_maxTextureSize) +
                  "); drawn at " + std::to_string(w) + " by " + std::to_string(h));
        g.reportedTooLarge = true;
    }
    if (t->kind() == Texture::Kind::Pixels) {
        if (g.version != t->version() || sizeChanged) {
            std::vector<std::uint8_t> shrunk;
            const std::uint8_t* data = t->pixels().data();
            if (tooLarge) {
                shrunk = shrink(t->pixels(), t->width(), t->height(), w, h);
                data = shrunk.data();
            }
            // With the size unchanged, the storage of the last upload still fits, so only its
            // contents are replaced.
            if (sizeChanged)
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, data);
            else
                glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, data);
            // The version marks this upload as done. The pixels may be let go only after it, since
            // data can point straight into them.
            g.version = t->version();
            // A packaged picture lives on here; its CPU copy can be read again if wanted.
            t->releasePixels();
        }
    } else if (sizeChanged) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    }
    // No mipmaps are made, and GL's default minifying filter needs them, so without these settings
    // the texture would be incomplete and sample as black.
    if (sizeChanged || g.filter != t->filter() || g.width == 0) {
        GLint f = t->filter() == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        g.filter = t->filter();
    }
    // Recorded last, because the tests above compare with the size seen before.
    g.width = t->width();
    g.height = t->height();
    g.gpuWidth = w;
    g.gpuHeight = h;
    return &g;
}

// Null means the window, framebuffer 0. For a texture, gpu() runs first so that storage of the
// current size exists before it is attached.
GLuint GlRenderer::bindTarget(const Texture* t) {
    if (!t) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return 0;
    }
    GpuTexture* g = gpu(t);
    if (!g->framebuffer) glGenFramebuffers(1, &g->framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, g->framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g->texture, 0);
    return g->framebuffer;
}

// Links a fragment shader with the shared vertex shader. On failure it prints one line, with an
// empty label shown as "built-in", and leaves no GL object behind.
std::optional<GlRenderer::ProgramInfo> GlRenderer::build(const std::string& label, const char* fragment) {
    ProgramInfo info;
    std::string log;
    GLuint vs = compile(GL_VERTEX_SHADER, shaders::vertexSource(), log);
    GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, fragment, log) : 0;
    GLuint prog = 0;
    if (vs && fs) {
        prog = glCreateProgram();
        glAttachShader(prog, vs);
        glAttachShader(prog, fs);
        glLinkProgram(prog);
        GLint ok = 0;
        glGetProgramiv(prog, GL_LINK_STATUS, &ok);
        if (!ok) {
            log = infoLog(prog, true);
            glDeleteProgram(prog);
            prog = 0;
        }
    }
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    if (!prog) {
        print("Shader error: " + (label.empty() ? std::string("built-in") : label) +
              " did not compile: " + oneLine(log));
        return std::nullopt;
    }
    info.program = prog;
    // A uniform that the linked program does not use gets -1, which the glUniform calls ignore.
    info.targetSize = glGetUniformLocation(prog, "u_targetSize");
    info.flipY = glGetUniformLocation(prog, "u_flipY");
    info.texture = glGetUniformLocation(prog, "u_texture");
    info.mask = glGetUniformLocation(prog, "u_mask");
    info.texelSize = glGetUniformLocation(prog, "u_texelSize");
    info.values = glGetUniformLocation(prog, "u_values");
    info.time = glGetUniformLocation(prog, "u_time");
    return info;
}

GlRenderer::ProgramInfo* GlRenderer::program(Program p, const std::string& customName) {
    if (p != Program::Custom) {
        auto it = _builtins.find(static_cast<int>(p));
        if (it != _builtins.end()) return it->second.failed ? nullptr : &it->second;
        auto built = build("", shaders::fragmentSource(p));
        auto& slot = _builtins[static_cast<int>(p)];
        if (built) slot = *built;
        // Remembering the failure keeps execute() from compiling and printing again for every
        // batch.
        slot.failed = !built;
        return built ? &slot : nullptr;
    }
    const EffectDefinition* def = EffectRegistry::instance().find(customName);
    if (!def) return nullptr;
    std::uint64_t gen = EffectRegistry::instance().generation(customName);
    auto it = _custom.find(customName);
    // A changed generation makes the cached build stale, so a failed effect also gets another try
    // then.
    if (it != _custom.end() && it->second.generation == gen) return it->second.failed ? nullptr : &it->second;
    if (it != _custom.end() && it->second.program) glDeleteProgram(it->second.program);
    auto built = build(customName, shaders::customFragmentSource(*def).c_str());
    ProgramInfo& slot = _custom[customName];
    // Replaces the whole slot even when the build failed, so that neither the program deleted
    // above nor its named locations live on in it.
    slot = built ? *built : ProgramInfo{};
    slot.failed = !built;
    slot.generation = gen;
    if (!built) return nullptr;
    for (const auto& u : def->uniformData)
        slot.named[u.name] = glGetUniformLocation(slot.program, u.name.c_str());
    return &slot;
}

// Say pass 0 draws frame-only A, pass 1 draws frame-only B from A, and pass 2 draws the screen
// from B. With the screen off, pass 2 is skipped, so B and then A go unsampled and all three drop
// out. Were pass 2 to draw a lasting target, all three would run. The result refers to _run and
// changes with the next call.
const std::vector<bool>& GlRenderer::passesToRun(const DrawList& list) {
    const auto& passes = list.passes();
    _run.assign(passes.size(), _drawsScreen);
    if (_drawsScreen) return _run;
    // From the last pass back: a pass runs when what it draws outlives the frame, or when a pass
    // that runs samples it (an offscreen pass always comes before the passes that sample it).
    std::unordered_set<const Texture*> sampled;
    for (std::size_t i = passes.size(); i-- > 0;) {
        const Pass& pass = passes[i];
        if (!pass.target || (pass.target->frameOnly() && !sampled.contains(pass.target))) continue;
        _run[i] = true;
        for (const Batch& b : pass.batches) {
            if (b.state.texture) sampled.insert(b.state.texture);
            if (b.state.texture2) sampled.insert(b.state.texture2);
        }
    }
    return _run;
}

void GlRenderer::execute(const DrawList& list) {
    releaseDead();
    _drawCalls = 0;
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    const std::vector<bool>& run = passesToRun(list);
    for (std::size_t index = 0; index < list.passes().size(); ++index) {
        if (!run[index]) continue;
        const Pass& pass = list.passes()[index];
        bindTarget(pass.target);
        glViewport(0, 0, pass.width, pass.height);
        if (pass.clear) {
            const Rgba& c = pass.clearColour;
            // The clear colour has straight alpha and is multiplied here to match the
            // premultiplied targets: red 1 at alpha 0.5 clears to (0.5, 0, 0, 0.5).
            glClearColor(c.r * c.a, c.g * c.a, c.b * c.a, c.a);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        // A pass without vertices has had its clear and ends here, as mapping an empty range is a
        // GL error.
        if (pass.vertices.empty()) continue;
        std::size_t bytes = pass.vertices.size() * sizeof(Vertex);
        std::size_t capacity = _vboSizer.capacityFor(bytes);
        if (capacity != _vboCapacity) {
            _vboCapacity = capacity;
            _vboOffset = _vboCapacity;  // forces fresh storage below
            ++_vboResizes;
        }
        // Passes are appended to the buffer; fresh storage (the old stays with the passes still
        // drawing from it) only once it is full, so neither waits for the GPU.
        if (_vboOffset + bytes > _vboCapacity) {
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vboCapacity), nullptr, GL_STREAM_DRAW);
            _vboOffset = 0;
        }
        // Unsynchronised mapping relies on this range not having been written since the storage
        // was made. That holds because _vboOffset only moves forward until fresh storage sets it
        // back to 0.
        void* dst = glMapBufferRange(
            GL_ARRAY_BUFFER, static_cast<GLintptr>(_vboOffset), static_cast<GLsizeiptr>(bytes),
            GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT);
        if (!dst) continue;
        std::memcpy(dst, pass.vertices.data(), bytes);
        glUnmapBuffer(GL_ARRAY_BUFFER);
        // The offset is a whole number of vertices, so the division is exact. After 300 vertices
        // in this storage, base is 300 and a batch whose first is 6 starts at 306.
        const GLint base = static_cast<GLint>(_vboOffset / sizeof(Vertex));
        _vboOffset += bytes;
        float flip = pass.target ? 1.0f : -1.0f;
        GLuint current = 0;
        Blend blend{0, 0};
        for (const Batch& b : pass.batches) {
            const Uniforms* u = b.state.uniforms >= 0
                                    ? &list.uniforms()[static_cast<std::size_t>(b.state.uniforms)]
                                    : nullptr;
            ProgramInfo* info = program(b.state.program, u ? u->customName : std::string());
            if (!info) info = program(Program::Basic, "");  // a broken effect draws plain
            if (!info) continue;
            if (info->program != current) {
                glUseProgram(info->program);
                current = info->program;
            }
            // Uniforms belong to the program and keep their last values, perhaps from a pass of
            // another size, so they are set for each batch, after glUseProgram.
            glUniform2f(info->targetSize, static_cast<float>(pass.width), static_cast<float>(pass.height));
            glUniform1f(info->flipY, flip);
            glActiveTexture(GL_TEXTURE0);
            GpuTexture* tex = gpu(b.state.texture);
            glUniform1i(info->texture, 0);
            if (info->texelSize >= 0)
                glUniform2f(info->texelSize, 1.0f / tex->gpuWidth, 1.0f / tex->gpuHeight);
            if (b.state.texture2) {
                // gpu() binds on the active unit, so unit 1 is chosen before the call and unit 0
                // restored after it.
                glActiveTexture(GL_TEXTURE1);
                gpu(b.state.texture2);
                glUniform1i(info->mask, 1);
                glActiveTexture(GL_TEXTURE0);
                glBindTexture(GL_TEXTURE_2D, tex->texture);
            }
            if (u) {
                if (info->values >= 0)
                    glUniform4f(info->values, u->values[0], u->values[1], u->values[2], u->values[3]);
                if (info->time >= 0) glUniform1f(info->time, u->time);
                for (const auto& [name, value] : u->named) {
                    auto it = info->named.find(name);
                    if (it != info->named.end() && it->second >= 0) glUniform1f(it->second, value);
                }
            }
            if (!(b.state.blend == blend)) {
                glBlendFunc(b.state.blend.src, b.state.blend.dst);
                blend = b.state.blend;
            }
            glDrawArrays(GL_TRIANGLES, base + static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
            ++_drawCalls;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Needs a target that execute() has drawn into, as only bindTarget() makes a framebuffer. A target
// stored scaled down gives nullopt, since its rows would not match the size the caller expects.
std::optional<std::vector<std::uint8_t>> GlRenderer::readTarget(const Texture& target) {
    auto it = _textures.find(target.id());
    if (it == _textures.end() || !it->second.framebuffer) return std::nullopt;
    if (it->second.gpuWidth != target.width() || it->second.gpuHeight != target.height()) return std::nullopt;
    glBindFramebuffer(GL_FRAMEBUFFER, it->second.framebuffer);
    std::vector<std::uint8_t> px(static_cast<std::size_t>(it->second.gpuWidth) * it->second.gpuHeight * 4);
    glReadPixels(0, 0, it->second.gpuWidth, it->second.gpuHeight, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return px;
}

}  // namespace engine::render
