#pragma once
// Coloured vertices kept in client memory and drawn in one call each (OpenGL 1.1 vertex arrays):
// a batch of thousands of layers costs one draw call, not a call per vertex.

#include "model/LayerRec.h"
#include "render/LayerDrawing.h"

#include <GL/gl.h>

#include <vector>

// Appends the vertex (p.x, p.y, z) in colour c.
void AppendVertex(std::vector<float>& xyz, std::vector<unsigned char>& rgb, const CPoint3f& p, float z, CRgb c);

// Draws the vertices as `mode` primitives, each in its own colour. The caller has enabled the
// vertex and colour arrays; the current colour is undefined afterwards.
void DrawColouredArrays(GLenum mode, const std::vector<float>& xyz, const std::vector<unsigned char>& rgb);

// Draws the first `count` vertices of the arrays set as `mode` primitives (GL_QUADS or GL_LINES)
// in runs of a few thousand vertices, each flushed. A software renderer (Mesa's llvmpipe) keeps
// every primitive drawn since the last flush binned by screen tile: the 2-D view's tens of
// thousands of vertices of a large device, drawn in one call, held about 10 MB while the window
// was painted. The runs end on whole primitives, so the picture is the one a single call draws.
// Meant for the 2-D view's flat batches; the 3-D view's faces, which overlap in depth over large
// areas, draw at less than half the speed when flushed in runs and stay one call.
void DrawArraysInRuns(GLenum mode, GLsizei count);

// The same for primitives given by indices into the vertex array set (GL_QUADS: four a quad,
// GL_LINES: two a segment), in runs of whole primitives: corners that several primitives share
// are not given again.
void DrawIndicesInRuns(GLenum mode, const std::vector<GLuint>& indices);
// DrawIndicesInRuns of line segments.
void DrawLineIndicesInRuns(const std::vector<GLuint>& indices);
