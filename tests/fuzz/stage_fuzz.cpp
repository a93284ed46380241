// A stage definition from arbitrary text: the room is built headless with its props and their
// visuals, post-built, run for two frames, hit-tested and destroyed. Mistyped values, missing
// keys and deep nesting must cost their value only: no throw out of the build, no crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/display/display.h"
#include "engine/files/files.h"
#include "engine/log.h"
#include "kivo/core/core.h"
#include "kivo/core/entry.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/stage.h"

namespace {

namespace fs = std::filesystem;

// The repository's resources through links, with a folder of the target's own for the stage.
struct Resources {
    fs::path root;
    fs::path stageFile;

    Resources() {
        std::string tmpl = (fs::temp_directory_path() / "skelmira-stage-fuzz-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) std::abort();
        root = tmpl;
        for (const auto& entry : fs::directory_iterator(SKELMIRA_SOURCE_DIR)) {
            const auto name = entry.path().filename();
            if (name == "wendle.cfg" || name.string().starts_with("build")) continue;
            std::error_code ec;
            fs::create_symlink(entry.path(), root / name, ec);
        }
        std::ofstream(root / "wendle.cfg") << "{\"disabled\": true}\n";
        fs::create_directories(root / "fuzz" / "room");
        stageFile = root / "fuzz" / "room" / "stage.cfg";
        engine::files::Directories d = engine::files::directories();
        d.resource = root;
        d.documents = root / "documents";
        d.temporary = root / "tmp";
        d.caches = root / "caches";
        for (const auto& dir : {d.documents, d.temporary, d.caches}) fs::create_directories(dir);
        engine::files::configure(d);
    }
    ~Resources() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

Resources* resources = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Lines about bad values are the expected answer; printing them only slows the run.
    engine::setPrintHook([](std::string_view) {});
    static Resources made;
    resources = &made;
    loadCore();
    return kivo ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream out(resources->stageFile, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    Stage stage("fuzz/room");
    stage.build();
    stage.postBuild();
    const auto& screen = engine::display::Display::current();
    for (int frame = 0; frame < 2; ++frame) stage.update(1);
    (void)stage.getPropAtPosition(screen.contentCenterX(), screen.contentCenterY(), true, true);
    for (Prop* prop : stage.getProps()) (void)prop->export_();
    stage.destroy();
    return 0;
}
