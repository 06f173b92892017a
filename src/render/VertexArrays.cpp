#include "render/VertexArrays.h"

#include <algorithm>

void AppendVertex(std::vector<float>& xyz, std::vector<unsigned char>& rgb, const CPoint3f& p, float z, CRgb c)
{
    xyz.insert(xyz.end(), {p.x, p.y, z});
    rgb.insert(rgb.end(), {c.r, c.g, c.b});
}

void DrawColouredArrays(GLenum mode, const std::vector<float>& xyz, const std::vector<unsigned char>& rgb)
{
    if (xyz.empty()) return;
    glVertexPointer(3, GL_FLOAT, 0, xyz.data());
    glColorPointer(3, GL_UNSIGNED_BYTE, 0, rgb.data());
    glDrawArrays(mode, 0, GLsizei(xyz.size() / 3));
}

namespace {

// A whole number of quads and of line segments.
constexpr GLsizei kRunVertices = 8192;

}  // namespace

void DrawArraysInRuns(GLenum mode, GLsizei count)
{
    for (GLsizei first = 0; first < count; first += kRunVertices) {
        glDrawArrays(mode, first, std::min(kRunVertices, count - first));
        // The flush hands the run to the rasterizer, which can then reuse the memory it binned
        // the run's primitives in for the next run.
        glFlush();
    }
}

void DrawIndicesInRuns(GLenum mode, const std::vector<GLuint>& indices)
{
    const GLsizei count = GLsizei(indices.size());
    for (GLsizei first = 0; first < count; first += kRunVertices) {
        glDrawElements(mode, std::min(kRunVertices, count - first), GL_UNSIGNED_INT, indices.data() + first);
        glFlush();
    }
}

void DrawLineIndicesInRuns(const std::vector<GLuint>& indices) { DrawIndicesInRuns(GL_LINES, indices); }
