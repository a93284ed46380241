#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_engine.h"
#include "engine/audio/pcm_wav.h"
#include "engine/files/files.h"
#include "engine/runtime/runtime.h"
#include "kivo/libs/audio/audio_library.h"
#include "kivo/libs/audio/playlist.h"
#include "kivo/libs/pockle.h"
#include "tests/support/stepping.h"
#include "tests/support/temp_dirs.h"

namespace audio_testing {

using testing_support::stepFrames;

// A mono 8 kHz WAV of the given length in the documents directory; the silent engine plays it
// for exactly that long on the runtime clock.
inline void writeWav(const std::string& name, double ms) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(8000 * ms / 1000.0), 1000);
    auto path = engine::files::pathFor(name, engine::files::Base::Documents);
    ASSERT_TRUE(path);
    engine::files::makeDirectories(path->parent_path());
    ASSERT_TRUE(engine::files::writeAtomic(*path, engine::audio::wavFromPcm(samples, 8000, 1)));
}

inline pockle::SoundDefinition documentSound(const std::string& filename, std::string_view type) {
    return pockle::SoundDefinition{"", filename, std::string(type), engine::files::Base::Documents};
}

inline void stepMs(double ms) {
    stepFrames(static_cast<int>(ms / engine::Runtime::kFrameMs + 0.999));
}

inline float channelVolume(int channel) {
    return engine::audio::instance().getVolume(channel);
}

// The silent engine with 32 channels and the start-up counts (10 background channels).
class AudioFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::audio::instance().openSilent(32);
        Pockle.Audio.init(Json{{"channelCounts", {{"background", 10}}}});
    }

    // A registered sound of the given type playing for ms.
    void addSound(const std::string& name, std::string_view type, double ms = 1000) {
        writeWav(name + ".wav", ms);
        Pockle.Audio.registerSound(name, documentSound(name + ".wav", type));
    }

    testing_support::TempDirs dirs;
    pockle::AudioLibrary& lib = Pockle.Audio;
};

}  // namespace audio_testing
