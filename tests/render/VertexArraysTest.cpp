// Large batches are drawn in runs of vertices, each run flushed; the picture must be the one a
// single draw call gives, whatever the number of vertices: every quad and line whole, drawn in
// the same order over the ones before it.

#include "render/VertexArrays.h"
#include "support/OffscreenGL.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

constexpr int kWidth = 160, kHeight = 120;

struct CVertexSet {
    std::vector<float> xyz;
    std::vector<unsigned char> rgb;
};

// `primitives` quads (4 vertices) or line segments (2), placed, sized and coloured at random from
// the seed, overlapping one another so that a change of order or a broken primitive shows.
CVertexSet RandomPrimitives(GLenum mode, int primitives, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> at(-1.0f, 1.0f), size(0.005f, 0.2f);
    std::uniform_int_distribution<int> channel(0, 255);
    CVertexSet set;
    const int corners = mode == GL_QUADS ? 4 : 2;
    for (int i = 0; i < primitives; ++i) {
        const float x = at(random), y = at(random), w = size(random), h = size(random);
        const CRgb colour{static_cast<unsigned char>(channel(random)), static_cast<unsigned char>(channel(random)),
                          static_cast<unsigned char>(channel(random))};
        const CPoint3f quad[4] = {{x, y, 0}, {x + w, y, 0}, {x + w, y + h, 0}, {x, y + h, 0}};
        const CPoint3f line[2] = {{x, y, 0}, {x + w, y + h, 0}};
        for (int k = 0; k < corners; ++k)
            AppendVertex(set.xyz, set.rgb, mode == GL_QUADS ? quad[k] : line[k], 0, colour);
    }
    return set;
}

std::vector<uint8_t> DrawFrame(const COffscreenGL& gl, GLenum mode, const CVertexSet& set, bool inRuns)
{
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, set.xyz.data());
    glColorPointer(3, GL_UNSIGNED_BYTE, 0, set.rgb.data());
    const GLsizei count = GLsizei(set.xyz.size() / 3);
    if (inRuns)
        DrawArraysInRuns(mode, count);
    else
        glDrawArrays(mode, 0, count);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glFinish();
    return gl.ReadFrame();
}

// A context drawing in clip coordinates without depth test; false when there is none.
bool StartFlatFrame(const COffscreenGL& gl)
{
    if (!gl.IsValid())
        return false;
    glDisable(GL_DEPTH_TEST);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    return true;
}

TEST(VertexArrays, DrawingInRunsGivesThePictureOfOneCall)
{
    COffscreenGL gl(kWidth, kHeight);
    ASSERT_TRUE(StartFlatFrame(gl)) << gl.Error();
    // Fewer vertices than a run, a run's worth exactly, and several runs with a part left over.
    for (const GLenum mode : {GLenum(GL_QUADS), GLenum(GL_LINES)})
        for (const int primitives : {3, 2048, 4096, 9001})
            for (const unsigned seed : {1u, 2u}) {
                const CVertexSet set = RandomPrimitives(mode, primitives, seed);
                const std::vector<uint8_t> once = DrawFrame(gl, mode, set, false);
                EXPECT_EQ(DrawFrame(gl, mode, set, true), once)
                    << (mode == GL_QUADS ? "quads " : "lines ") << primitives << ", seed " << seed;
            }
}

// The outlines of quads drawn from index pairs into the quads' own corners, in runs, against
// the same segments drawn as separate vertices in one call.
std::vector<uint8_t> DrawOutlines(const COffscreenGL& gl, const CVertexSet& quads, bool byIndex)
{
    std::vector<GLuint> indices;
    for (GLuint first = 0; first < quads.xyz.size() / 3; first += 4)
        for (const GLuint corner : {3u, 0u, 0u, 1u, 1u, 2u, 2u, 3u}) indices.push_back(first + corner);
    std::vector<float> separate;
    for (const GLuint i : indices) separate.insert(separate.end(), &quads.xyz[3 * i], &quads.xyz[3 * i + 3]);
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glColor3ub(0, 0, 0);
    if (byIndex) {
        glVertexPointer(3, GL_FLOAT, 0, quads.xyz.data());
        DrawLineIndicesInRuns(indices);
    } else {
        glVertexPointer(3, GL_FLOAT, 0, separate.data());
        glDrawArrays(GL_LINES, 0, GLsizei(separate.size() / 3));
    }
    glDisableClientState(GL_VERTEX_ARRAY);
    glFinish();
    return gl.ReadFrame();
}

TEST(VertexArrays, OutlinesByIndexGiveThePictureOfSeparateVertices)
{
    COffscreenGL gl(kWidth, kHeight);
    ASSERT_TRUE(StartFlatFrame(gl)) << gl.Error();
    // Fewer segments than a run, a run's worth exactly (1,024 quads), and several runs.
    for (const int quads : {3, 1024, 2500})
        for (const unsigned seed : {3u, 4u}) {
            const CVertexSet set = RandomPrimitives(GL_QUADS, quads, seed);
            const std::vector<uint8_t> separate = DrawOutlines(gl, set, false);
            EXPECT_EQ(DrawOutlines(gl, set, true), separate) << quads << " quads, seed " << seed;
        }
}

}  // namespace
