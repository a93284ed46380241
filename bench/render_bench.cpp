// One frame of a 700-by-360 scene (100 textured quads, 20 texts, a snapshot, a blurred object)
// through the display list and the GL renderer, against the same quads drawn by a minimal
// hand-written batched GL loop. The two sides take turns frame by frame in one run, so a change in
// the machine's load moves both alike. On the software renderer most of a frame's wall time is
// rasterising on the driver's own threads, so the main thread's CPU time is reported beside it:
// "ratio: X" (wall) and "cpu ratio: Y" (main-thread CPU), display list over baseline. Also the
// display list's own main-thread work per frame with 1,000 images.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <time.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/gl_window.h"
#include "engine/display/display.h"
#include "engine/display/factory.h"
#include "engine/render/gl_renderer.h"
#include "engine/runtime/runtime.h"

using namespace engine;
using namespace engine::display;

namespace {

constexpr int kQuads = 100;
constexpr int kTexts = 20;
constexpr int kCrowd = 1000;

struct Scene {
    std::unique_ptr<app::GlWindow> window;
    std::shared_ptr<Group> room;
    std::shared_ptr<Group> crowd;  // kCrowd images, hidden but in the 1,000-image benchmarks
    std::vector<std::shared_ptr<Image>> crowdImages;
    std::shared_ptr<render::Texture> atlas;
    std::vector<std::shared_ptr<Image>> quads;
    std::vector<std::shared_ptr<Text>> texts;
    std::shared_ptr<Snapshot> snapshot;
    std::shared_ptr<Image> blurred;
};

std::shared_ptr<render::Texture> makeAtlas() {
    std::vector<std::uint8_t> px(64 * 64 * 4);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            std::uint8_t* p = &px[(y * 64 + x) * 4];
            p[0] = static_cast<std::uint8_t>(x * 4);
            p[1] = static_cast<std::uint8_t>(y * 4);
            p[2] = ((x / 8 + y / 8) % 2) ? 200 : 60;
            p[3] = 255;
        }
    return render::Texture::fromPixels(64, 64, std::move(px));
}

Scene& scene() {
    static Scene s = [] {
        Scene sc;
        sc.window = app::GlWindow::open("bench", 1280, 720, true);
        if (!sc.window) return sc;
        Display& d = Display::current();
        d.configure(1280, 720);
        d.setRenderer(&sc.window->renderer());
        auto room = newGroup(nullptr);
        room->x = d.contentCenterX() - 350;
        room->y = d.contentCenterY() - 180;
        auto floor = newRect(room.get(), 350, 180, 700, 360);
        floor->setFill(Paint::gradient({0.2f, 0.2f, 0.3f, 1}, {0.3f, 0.2f, 0.25f, 1}));
        sc.atlas = makeAtlas();
        for (int i = 0; i < kQuads; ++i) {
            auto img = std::make_shared<Image>(sc.atlas, 28, 28);
            img->x = 20 + (i % 20) * 34;
            img->y = 30 + (i / 20) * 40;
            room->insert(img);
            sc.quads.push_back(img);
        }
        for (int i = 0; i < kTexts; ++i) {
            auto t = newText(room.get(), Text::Options{"Label " + std::to_string(i), "", 10, 0, 0, "left"},
                             40 + (i % 10) * 66, 250 + (i / 10) * 20);
            sc.texts.push_back(t);
        }
        sc.snapshot = newSnapshot(room.get(), 120, 60);
        sc.snapshot->x = 560;
        sc.snapshot->y = 320;
        for (int i = 0; i < 6; ++i)
            newCircle(sc.snapshot->group().get(), -50 + i * 20, 0, 8)->setFillColor({1, 0.8f, 0.2f, 1});
        sc.blurred = std::make_shared<Image>(sc.atlas, 60, 60);
        sc.blurred->x = 100;
        sc.blurred->y = 320;
        sc.blurred->setEffect("blur");
        room->insert(sc.blurred);
        sc.room = room;
        sc.crowd = newGroup(nullptr);
        sc.crowd->isVisible = false;
        for (int i = 0; i < kCrowd; ++i) {
            auto img = std::make_shared<Image>(sc.atlas, 16, 16);
            img->x = 10 + (i % 40) * 20;
            img->y = 10 + (i / 40) * 18;
            sc.crowd->insert(img);
            sc.crowdImages.push_back(img);
        }
        return sc;
    }();
    return s;
}

void update(Scene& s) {
    runtime().step();
    for (auto& q : s.quads) q->rotation += 1;
}

// Seconds of CPU time used by the calling thread.
double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double wallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void displayListFrame(Scene& s) {
    update(s);
    Display::current().render();
    glFinish();
}

// The CPU half alone: update the tree and build the frame's batches, no GPU.
void BM_UpdateAndBuildBatches(benchmark::State& state) {
    Scene& s = scene();
    render::DrawList list;
    for (auto _ : state) {
        update(s);
        Display::current().buildFrame(list);
        benchmark::DoNotOptimize(list.vertexCount());
    }
    state.counters["batches"] = static_cast<double>(list.batchCount());
}
BENCHMARK(BM_UpdateAndBuildBatches)->Unit(benchmark::kMicrosecond);

// Shows only the crowd of 1,000 moving images while alive.
struct CrowdOnStage {
    Scene& s;
    explicit CrowdOnStage(Scene& scene) : s(scene) {
        s.room->isVisible = false;
        s.crowd->isVisible = true;
    }
    ~CrowdOnStage() {
        s.crowd->isVisible = false;
        s.room->isVisible = true;
    }
    void move() {
        runtime().step();
        for (auto& img : s.crowdImages) img->rotation += 1;
    }
};

double gCrowdBuildMs = -1;

// The display list's own main-thread work for a frame of 1,000 images: the moves, the tree walk
// and the batches (goal: under 0.5 ms).
void BM_Crowd1000UpdateAndBuildBatches(benchmark::State& state) {
    Scene& s = scene();
    CrowdOnStage crowd(s);
    render::DrawList list;
    double cpu = 0;
    for (auto _ : state) {
        const double c0 = threadCpuSeconds();
        crowd.move();
        Display::current().buildFrame(list);
        benchmark::DoNotOptimize(list.vertexCount());
        cpu += threadCpuSeconds() - c0;
    }
    state.counters["mainCpuMs"] = cpu * 1e3 / static_cast<double>(state.iterations());
    state.counters["batches"] = static_cast<double>(list.batchCount());
    gCrowdBuildMs = cpu * 1e3 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Crowd1000UpdateAndBuildBatches)->Unit(benchmark::kMicrosecond);

// The whole frame of 1,000 images as the main thread sees it, GL submission included.
void BM_Crowd1000Frame(benchmark::State& state) {
    Scene& s = scene();
    if (!s.window) {
        state.SkipWithError("no GL context");
        return;
    }
    CrowdOnStage crowd(s);
    double cpu = 0;
    for (auto _ : state) {
        const double c0 = threadCpuSeconds();
        crowd.move();
        Display::current().render();
        glFinish();
        cpu += threadCpuSeconds() - c0;
    }
    state.counters["mainCpuMs"] = cpu * 1e3 / static_cast<double>(state.iterations());
    state.counters["draws"] = static_cast<double>(s.window->renderer().lastDrawCalls());
}
BENCHMARK(BM_Crowd1000Frame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same quads on screen (floor, 100 images, 20 text labels, the snapshot's and the blurred
// object's rectangles) drawn the simplest batched way: one buffer, one draw per texture.
struct Baseline {
    GLuint program = 0, vao = 0, vbo = 0, atlas = 0, white = 0;
    GLint size = -1;
    std::vector<GLuint> textTextures;
    std::vector<float> vertices;
    std::vector<float> angles;
};

GLuint upload(const render::Texture& t) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 t.pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return id;
}

Baseline& baseline() {
    static Baseline b = [] {
        Baseline bl;
        const char* vs = R"(#version 330 core
layout(location = 0) in vec2 p; layout(location = 1) in vec2 t; layout(location = 2) in vec4 col;
uniform vec2 size; out vec2 uv; out vec4 c;
void main() { gl_Position = vec4(p / size * 2.0 - 1.0, 0.0, 1.0); gl_Position.y = -gl_Position.y; uv = t; c = col; })";
        const char* fs = R"(#version 330 core
in vec2 uv; in vec4 c; uniform sampler2D tex; out vec4 o; void main() { o = texture(tex, uv) * c; })";
        auto compile = [](GLenum k, const char* src) {
            GLuint sh = glCreateShader(k);
            glShaderSource(sh, 1, &src, nullptr);
            glCompileShader(sh);
            return sh;
        };
        bl.program = glCreateProgram();
        glAttachShader(bl.program, compile(GL_VERTEX_SHADER, vs));
        glAttachShader(bl.program, compile(GL_FRAGMENT_SHADER, fs));
        glLinkProgram(bl.program);
        bl.size = glGetUniformLocation(bl.program, "size");
        glGenVertexArrays(1, &bl.vao);
        glGenBuffers(1, &bl.vbo);
        glBindVertexArray(bl.vao);
        glBindBuffer(GL_ARRAY_BUFFER, bl.vbo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 32, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(8));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(16));
        bl.atlas = upload(*scene().atlas);
        bl.white = upload(*render::Texture::white());
        for (auto& t : scene().texts) bl.textTextures.push_back(upload(*t->fill().texture));
        bl.angles.assign(kQuads, 0);
        return bl;
    }();
    return b;
}

// Appends a quad centred at (cx, cy) in content units, half sizes hw, hh, rotated by degrees.
void pushQuad(std::vector<float>& out, const ContentArea& area, double cx, double cy, double hw, double hh,
              double degrees, const float top[4], const float bottom[4]) {
    double a = degrees * M_PI / 180, cs = std::cos(a), sn = std::sin(a);
    const double lx[6] = {-hw, hw, hw, -hw, hw, -hw}, ly[6] = {-hh, -hh, hh, -hh, hh, hh};
    const float u[6] = {0, 1, 1, 0, 1, 0}, v[6] = {0, 0, 1, 0, 1, 1};
    for (int k = 0; k < 6; ++k) {
        out.push_back(static_cast<float>(area.offsetX + (cx + lx[k] * cs - ly[k] * sn) * area.scaleX));
        out.push_back(static_cast<float>(area.offsetY + (cy + lx[k] * sn + ly[k] * cs) * area.scaleY));
        out.push_back(u[k]);
        out.push_back(v[k]);
        const float* c = v[k] > 0 ? bottom : top;
        out.insert(out.end(), c, c + 4);
    }
}

void baselineFrame(Scene& s, Baseline& b) {
    const auto& area = Display::current().area();
    const float white[4] = {1, 1, 1, 1}, floorTop[4] = {0.2f, 0.2f, 0.3f, 1},
                floorBottom[4] = {0.3f, 0.2f, 0.25f, 1};
    double ox = Display::current().contentCenterX() - 350, oy = Display::current().contentCenterY() - 180;
    b.vertices.clear();
    pushQuad(b.vertices, area, ox + 350, oy + 180, 350, 180, 0, floorTop, floorBottom);
    for (int i = 0; i < kQuads; ++i) {
        b.angles[i] += 1;
        pushQuad(b.vertices, area, ox + s.quads[i]->x, oy + s.quads[i]->y, 14, 14, b.angles[i], white, white);
    }
    pushQuad(b.vertices, area, ox + 560, oy + 320, 60, 30, 0, white, white);  // the snapshot
    pushQuad(b.vertices, area, ox + 100, oy + 320, 30, 30, 0, white, white);  // the blurred object
    for (auto& t : s.texts)
        pushQuad(b.vertices, area, ox + t->x, oy + t->y, t->width() / 2, t->height() / 2, 0, white, white);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, area.pixelWidth, area.pixelHeight);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glUseProgram(b.program);
    glUniform2f(b.size, static_cast<float>(area.pixelWidth), static_cast<float>(area.pixelHeight));
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.vertices.size() * sizeof(float)),
                 b.vertices.data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindTexture(GL_TEXTURE_2D, b.white);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindTexture(GL_TEXTURE_2D, b.atlas);
    glDrawArrays(GL_TRIANGLES, 6, (kQuads + 2) * 6);
    for (int i = 0; i < kTexts; ++i) {
        glBindTexture(GL_TEXTURE_2D, b.textTextures[static_cast<std::size_t>(i)]);
        glDrawArrays(GL_TRIANGLES, (kQuads + 3 + i) * 6, 6);
    }
    glFinish();
}

// Both sides' totals over the interleaved run, read by main for the ratios.
struct SideTotals {
    double wall = 0, cpu = 0;
    std::int64_t frames = 0;
};
SideTotals gDisplayList, gBaseline;

template <typename Frame>
void timed(SideTotals& totals, Frame&& frame) {
    const double w0 = wallSeconds(), c0 = threadCpuSeconds();
    frame();
    totals.cpu += threadCpuSeconds() - c0;
    totals.wall += wallSeconds() - w0;
    ++totals.frames;
}

// Each iteration draws one frame of each side, the order swapped every other iteration, so
// neither side always runs on a warmer cache or a quieter machine.
void BM_InterleavedFrames(benchmark::State& state) {
    Scene& s = scene();
    if (!s.window) {
        state.SkipWithError("no GL context");
        return;
    }
    Baseline& b = baseline();
    // Warm both paths (shaders, textures, buffers, the driver's caches) before counting.
    for (int i = 0; i < 30; ++i) {
        displayListFrame(s);
        baselineFrame(s, b);
    }
    SideTotals dl, base;
    bool displayListFirst = true;
    for (auto _ : state) {
        if (displayListFirst) {
            timed(dl, [&] { displayListFrame(s); });
            timed(base, [&] { baselineFrame(s, b); });
        } else {
            timed(base, [&] { baselineFrame(s, b); });
            timed(dl, [&] { displayListFrame(s); });
        }
        displayListFirst = !displayListFirst;
    }
    auto perFrameMs = [](double total, std::int64_t frames) { return frames ? total * 1e3 / frames : 0.0; };
    state.counters["dlMs"] = perFrameMs(dl.wall, dl.frames);
    state.counters["baseMs"] = perFrameMs(base.wall, base.frames);
    state.counters["dlCpuMs"] = perFrameMs(dl.cpu, dl.frames);
    state.counters["baseCpuMs"] = perFrameMs(base.cpu, base.frames);
    state.counters["draws"] = static_cast<double>(s.window->renderer().lastDrawCalls());
    gDisplayList = dl;
    gBaseline = base;
}
// Timed by the wall clock: most of a frame is spent off the main thread.
BENCHMARK(BM_InterleavedFrames)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(4.0);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    const SideTotals& dl = gDisplayList;
    const SideTotals& base = gBaseline;
    if (dl.frames > 0 && base.frames > 0 && base.wall > 0 && base.cpu > 0) {
        const double n = static_cast<double>(dl.frames), m = static_cast<double>(base.frames);
        std::printf("display list frame: %.3f ms wall, %.3f ms main-thread CPU\n", dl.wall * 1e3 / n,
                    dl.cpu * 1e3 / n);
        std::printf("baseline frame: %.3f ms wall, %.3f ms main-thread CPU\n", base.wall * 1e3 / m,
                    base.cpu * 1e3 / m);
        std::printf("ratio: %.2f\n", (dl.wall / n) / (base.wall / m));
        std::printf("cpu ratio: %.2f\n", (dl.cpu / n) / (base.cpu / m));
    }
    if (gCrowdBuildMs >= 0)
        std::printf("display list work at %d images: %.3f ms main-thread CPU per frame (goal: under 0.5)\n",
                    kCrowd, gCrowdBuildMs);
    benchmark::Shutdown();
    scene().window.reset();
    return 0;
}
