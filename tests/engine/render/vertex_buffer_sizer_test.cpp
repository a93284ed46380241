#include "engine/render/vertex_buffer_sizer.h"

#include <gtest/gtest.h>

using engine::render::VertexBufferSizer;

namespace {
constexpr std::size_t kMin = VertexBufferSizer::kMinimum;
}

TEST(VertexBufferSizer, GrowsGeometricallyAndKeepsItsSizeWhileTheWorkFits) {
    VertexBufferSizer s;
    EXPECT_EQ(s.capacityFor(100), kMin);
    EXPECT_EQ(s.capacityFor(kMin), kMin) << "an exact fit is reused";
    EXPECT_EQ(s.capacityFor(kMin + 1), 2 * kMin);
    EXPECT_EQ(s.capacityFor(2 * kMin + 1), 4 * kMin) << "doubles rather than fitting exactly";
    EXPECT_EQ(s.capacityFor(100 * kMin), 128 * kMin);
    // Passes of any size that fits, for far longer than the window, never resize it while some
    // of them use a fair part of it (a heavy offscreen pass beside a light screen pass).
    for (int i = 0; i < 10 * VertexBufferSizer::kWindow; ++i)
        EXPECT_EQ(s.capacityFor(i % 3 == 0 ? 40 * kMin : 10), 128 * kMin) << i;
}

TEST(VertexBufferSizer, ShrinksOnceAWholeWindowStaysFarBelowIt) {
    VertexBufferSizer s;
    s.capacityFor(1000 * kMin);  // one heavy frame
    std::size_t big = s.capacity();
    for (int i = 0; i < VertexBufferSizer::kWindow - 1; ++i) EXPECT_EQ(s.capacityFor(kMin / 2), big);
    EXPECT_EQ(s.capacityFor(kMin / 2), kMin) << "the window is over: back to the work's size";
    for (int i = 0; i < 3 * VertexBufferSizer::kWindow; ++i) EXPECT_EQ(s.capacityFor(kMin / 2), kMin);
    // A moderately large window keeps twice its peak.
    s.capacityFor(64 * kMin);
    for (int i = 0; i < VertexBufferSizer::kWindow; ++i) s.capacityFor(5 * kMin);
    EXPECT_EQ(s.capacity(), 16 * kMin);
    EXPECT_GE(s.capacityFor(5 * kMin), 5 * kMin);
}
