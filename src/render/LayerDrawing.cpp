#include "render/LayerDrawing.h"
#include "render/PolarDrawing.h"
#include "render/StencilEdges.h"
#include "render/VertexArrays.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <unordered_map>
#include <vector>

namespace {

const CRgb kEmptyColour{176, 216, 255};
const CRgb kSelectedColour{60, 60, 60};
const CRgb kHighlightColour{255, 255, 255};
const CRgb kDropTargetColour{255, 0, 0};
// A colour index outside the table (the document keeps it within 0..22) is drawn mid grey.
const CRgb kUnknownColour{128, 128, 128};

void SetColour(CRgb c) { glColor3ub(c.r, c.g, c.b); }

void Vertex(const CPoint3f& p, float z) { glVertex3f(p.x, p.y, z); }

void BindPattern(const CLayerRec& layer, const GLuint* names)
{
    if (layer.IsEmpty()) {
        glDisable(GL_TEXTURE_2D);
        return;
    }
    glEnable(GL_TEXTURE_2D);
    if (names && layer.m_nPattern >= 0 && layer.m_nPattern < kTextureNameCount)
        glBindTexture(GL_TEXTURE_2D, names[layer.m_nPattern]);
}

// Texture coordinates of the four corners (lower-left, lower-right, upper-right, upper-left).
struct TexCoords {
    float ll[2], lr[2], ur[2], ul[2];
};

TexCoords LayerTexCoords(const CLayerRec& layer, float k)
{
    const float h = layer.m_A.y - layer.m_C.y;
    return {{0, 0}, {k * layer.m_fLowerWidth, 0}, {k * layer.m_fUpperWidth, k * h}, {0, k * h}};
}

void FrontFace(const CLayerRec& l, const TexCoords& t, float z)
{
    glBegin(GL_QUADS);
    glNormal3f(0, 0, 1);
    glTexCoord2fv(t.ll);
    Vertex(l.m_C, z);
    glTexCoord2fv(t.lr);
    Vertex(l.m_B, z);
    glTexCoord2fv(t.ur);
    Vertex(l.m_D, z);
    glTexCoord2fv(t.ul);
    Vertex(l.m_A, z);
    glEnd();
}

void BackFace(const CLayerRec& l, const TexCoords& t, float z)
{
    glBegin(GL_QUADS);
    glNormal3f(0, 0, -1);
    glTexCoord2fv(t.ul);
    Vertex(l.m_A, z);
    glTexCoord2fv(t.ur);
    Vertex(l.m_D, z);
    glTexCoord2fv(t.lr);
    Vertex(l.m_B, z);
    glTexCoord2fv(t.ll);
    Vertex(l.m_C, z);
    glEnd();
}

// A side face between the two z planes along the edge p-q.
void SideQuad(const CPoint3f& p, const CPoint3f& q, float zBack, float zFront)
{
    Vertex(p, zBack);
    Vertex(q, zBack);
    Vertex(q, zFront);
    Vertex(p, zFront);
}

void SideFaces(const CLayerRec& l, CRgb colour, float zBack, float zFront)
{
    glBegin(GL_QUADS);
    SetColour(ShadeColour(colour, 0.77));
    glNormal3f(0, 1, 0);
    SideQuad(l.m_A, l.m_D, zBack, zFront);
    glNormal3f(0, -1, 0);
    SideQuad(l.m_C, l.m_B, zBack, zFront);
    SetColour(ShadeColour(colour, 0.72));
    glNormal3f(-1, 0, 0);
    SideQuad(l.m_A, l.m_C, zBack, zFront);
    glNormal3f(1, 0, 0);
    SideQuad(l.m_D, l.m_B, zBack, zFront);
    glEnd();
}

void FaceLoop(const CPoint3f& a, const CPoint3f& b, const CPoint3f& c, const CPoint3f& d, float z)
{
    glBegin(GL_LINE_LOOP);
    Vertex(a, z);
    Vertex(b, z);
    Vertex(c, z);
    Vertex(d, z);
    glEnd();
}

void SideLoop(const CPoint3f& p, const CPoint3f& q, float zBack, float zFront)
{
    glBegin(GL_LINE_LOOP);
    SideQuad(p, q, zBack, zFront);
    glEnd();
}

void SetOutlineState(bool flat, CRgb colour)
{
    if (flat) {
        glColor3ub(0, 0, 0);
        glLineWidth(1.0f);
        return;
    }
    SetColour(ShadeColour(colour, 0.95));
    BeginMaskedSmoothEdges();
    glEnable(GL_POLYGON_OFFSET_LINE);
    glPolygonOffset(-0.5f, 1.0f);
}

} // namespace

namespace {

CRgb FillColour(const CLayerRec& layer, bool empty)
{
    CRgb c = kUnknownColour;
    MaterialIndexColour(layer.m_nColour, c.r, c.g, c.b);
    if (empty) c = kEmptyColour;
    if (layer.m_nSelected) c = kSelectedColour;
    if (layer.m_nWhite) c = kHighlightColour;
    if (layer.m_nRed) c = kDropTargetColour;
    return c;
}

} // namespace

CRgb LayerFillColour(const CLayerRec& layer) { return FillColour(layer, layer.IsEmpty()); }

CRgb ShadeColour(CRgb c, double f)
{
    return {static_cast<unsigned char>(c.r * f), static_cast<unsigned char>(c.g * f),
            static_cast<unsigned char>(c.b * f)};
}

float LayerDepthOffset(const CLayerRec& layer) { return layer.IsEmpty() ? -0.2f : 0.0f; }

bool LayerShowsFrontOutline(const CLayerRec& layer, int currentZSeg)
{
    return (layer.m_wEdgeFlags & EDGE_LAST_ZSEG) || layer.m_nZSeg == currentZSeg - 1;
}

void DrawLayerGL(const CLayerRec& layer, const CLayerDrawOptions& o)
{
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glPushAttrib(GL_ALL_ATTRIB_BITS);

    const CRgb colour = LayerFillColour(layer);
    const float offset = LayerDepthOffset(layer);
    const float zFront = o.zScale * layer.m_fZTo + offset;
    const float zBack = o.zScale * layer.m_fZFrom + offset;
    const bool hasDepth = layer.m_fZFrom != layer.m_fZTo;

    // The pattern texture is bound for the layer but the faces are drawn in flat colour.
    BindPattern(layer, o.textureNames);
    SetColour(colour);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);

    if (!o.flat) MarkStencil();

    const TexCoords tex = LayerTexCoords(layer, o.textureScale);
    FrontFace(layer, tex, zFront);
    if (!o.noSides) {
        BackFace(layer, tex, zBack);
        if (hasDepth) SideFaces(layer, colour, zBack, zFront);
    }

    SetOutlineState(o.flat, colour);
    if (LayerShowsFrontOutline(layer, o.currentZSeg)) FaceLoop(layer.m_A, layer.m_C, layer.m_B, layer.m_D, zFront);
    if (!o.noSides) {
        const unsigned flags = layer.m_wEdgeFlags;
        if (flags & EDGE_FIRST_ZSEG) FaceLoop(layer.m_A, layer.m_D, layer.m_B, layer.m_C, zBack);
        if (hasDepth) {
            if (flags & EDGE_TOP_LAYER) SideLoop(layer.m_A, layer.m_D, zBack, zFront);
            if (flags & EDGE_BOTTOM_LAYER) SideLoop(layer.m_C, layer.m_B, zBack, zFront);
            if (flags & EDGE_LEFT_FACE) SideLoop(layer.m_A, layer.m_C, zBack, zFront);
            if (flags & EDGE_RIGHT_FACE) SideLoop(layer.m_D, layer.m_B, zBack, zFront);
        }
    }

    glPopAttrib();
    glLineWidth(1.0f);
}

void CFlatLayerBatch::Add(const CLayerRec& l, int currentZSeg)
{
    const bool empty = l.IsEmpty();
    const CRgb colour = FillColour(l, empty);
    const float z = l.m_fZTo + LayerDepthOffset(l);
    const GLuint first = GLuint(m_quads.size() / 3);
    for (const CPoint3f* p : {&l.m_C, &l.m_B, &l.m_D, &l.m_A}) AppendVertex(m_quads, m_quadRgb, *p, z, colour);
    m_quadIndices.insert(m_quadIndices.end(), {first, first + 1, first + 2, first + 3});
    if (!LayerShowsFrontOutline(l, currentZSeg)) {
        m_outlineEnd.open = false;
        return;
    }
    AddOutline(first);
}

bool CFlatLayerBatch::SamePoint(GLuint v, GLuint w) const
{
    return m_quads[3 * v] == m_quads[3 * w] && m_quads[3 * v + 1] == m_quads[3 * w + 1] &&
           m_quads[3 * v + 2] == m_quads[3 * w + 2];
}

bool CFlatLayerBatch::SameX(GLuint v, GLuint w) const { return m_quads[3 * v] == m_quads[3 * w]; }

void CFlatLayerBatch::AddOutline(GLuint first)
{
    // The loop upper-left, lower-left, lower-right, upper-right, drawn from the quad's own corners
    // (C, B, D, A as appended above).
    const GLuint c = first, b = first + 1, d = first + 2, a = first + 3;
    OutlineEnd& end = m_outlineEnd;
    const bool onTop = end.open && SamePoint(c, end.upperLeft) && SamePoint(b, end.upperRight);
    if (!onTop) {
        end.left = m_lineIndices.size();
        end.right = end.left + 4;
        m_lineIndices.insert(m_lineIndices.end(), {a, c, c, b, b, d, d, a});
    } else {
        // A layer right on top of the one before: its lower edge is that one's upper edge, and an
        // upright side goes on with the side below it as one longer segment.
        if (SameX(a, c) && SameX(c, m_lineIndices[end.left + 1])) {
            m_lineIndices[end.left] = a;
        } else {
            end.left = m_lineIndices.size();
            m_lineIndices.insert(m_lineIndices.end(), {a, c});
        }
        if (SameX(b, d) && SameX(b, m_lineIndices[end.right])) {
            m_lineIndices[end.right + 1] = d;
        } else {
            end.right = m_lineIndices.size();
            m_lineIndices.insert(m_lineIndices.end(), {b, d});
        }
        m_lineIndices.insert(m_lineIndices.end(), {d, a});
    }
    end.open = true;
    end.upperLeft = a;
    end.upperRight = d;
}

void CFlatLayerBatch::Reserve(std::size_t layers)
{
    m_quads.reserve(layers * 12);
    m_quadRgb.reserve(layers * 12);
    m_quadIndices.reserve(layers * 4);
    m_lineIndices.reserve(layers * 8);
}

namespace {

// A side of a quad, or a point with a direction, by the exact bits of its coordinates and, for a
// face, its colour: what abuts must be the same to the last bit, or it is not joined.
struct CJoinKey {
    std::uint32_t bits[6] = {};
    bool operator==(const CJoinKey& o) const { return std::equal(std::begin(bits), std::end(bits), std::begin(o.bits)); }
};

struct CJoinKeyHash {
    std::size_t operator()(const CJoinKey& key) const
    {
        std::size_t h = 0;
        for (std::uint32_t b : key.bits) h = h * 1000003u ^ b;
        return h;
    }
};

std::uint32_t Bits(float f)
{
    std::uint32_t b = 0;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// Links each piece to the one that goes on from it: the first piece whose start is this piece's
// end, taken by no other piece before it. Pieces without a start or an end key are never linked.
template <class StartOf, class EndOf>
std::vector<std::size_t> LinkPieces(std::size_t count, StartOf startOf, EndOf endOf)
{
    std::unordered_map<CJoinKey, std::size_t, CJoinKeyHash> byStart;
    byStart.reserve(count);
    CJoinKey key;
    for (std::size_t i = 0; i < count; ++i)
        if (startOf(i, key)) byStart.emplace(key, i);
    std::vector<std::size_t> next(count, kNone);
    std::vector<char> taken(count, 0);
    for (std::size_t i = 0; i < count; ++i) {
        if (!endOf(i, key)) continue;
        const auto found = byStart.find(key);
        if (found == byStart.end() || found->second == i || taken[found->second]) continue;
        next[i] = found->second;
        taken[found->second] = 1;
    }
    return next;
}

// Calls join(first, last) for each chain of linked pieces, in the order of the chains' first
// pieces; a piece left in no chain that starts unlinked (a loop) is given alone.
template <class Join>
void ForEachChain(const std::vector<std::size_t>& next, Join join)
{
    std::vector<char> linkedTo(next.size(), 0), given(next.size(), 0);
    for (std::size_t n : next)
        if (n != kNone) linkedTo[n] = 1;
    for (std::size_t i = 0; i < next.size(); ++i) {
        if (linkedTo[i]) continue;
        std::size_t last = i;
        given[i] = 1;
        while (next[last] != kNone && !given[next[last]]) {
            last = next[last];
            given[last] = 1;
        }
        join(i, last);
    }
    for (std::size_t i = 0; i < next.size(); ++i)
        if (!given[i]) join(i, i);
}

}  // namespace

void CFlatLayerBatch::JoinRows()
{
    JoinRowFaces();
    JoinRowEdges();
}

void CFlatLayerBatch::JoinRowFaces()
{
    // A face (C, B, D, A) with a level bottom and top, no side crossing over the other and one
    // colour goes on with the face whose left side (C, A) is its right side (B, D) in its colour:
    // the two cover a quad from the first's left side to the second's right side, and the same
    // pixels, as nothing else lies where they do.
    const std::size_t count = m_quadIndices.size() / 4;
    const auto at = [this](GLuint v, int k) { return m_quads[3 * std::size_t(v) + std::size_t(k)]; };
    const auto joinable = [&](std::size_t q) {
        const GLuint* v = &m_quadIndices[4 * q];
        for (int corner = 0; corner < 4; ++corner)
            for (int k = 0; k < 3; ++k)
                if (!std::isfinite(at(v[corner], k))) return false;
        for (int corner = 1; corner < 4; ++corner)
            for (int k = 0; k < 3; ++k)
                if (m_quadRgb[3 * std::size_t(v[corner]) + std::size_t(k)] != m_quadRgb[3 * std::size_t(v[0]) + std::size_t(k)])
                    return false;
        const GLuint c = v[0], b = v[1], d = v[2], a = v[3];
        return at(c, 1) == at(b, 1) && at(a, 1) == at(d, 1) && at(c, 0) <= at(b, 0) && at(a, 0) <= at(d, 0) &&
               at(c, 2) == at(b, 2) && at(c, 2) == at(d, 2) && at(c, 2) == at(a, 2);
    };
    const auto side = [&](std::size_t q, GLuint lower, GLuint upper, CJoinKey& key) {
        if (!joinable(q)) return false;
        const unsigned char* rgb = &m_quadRgb[3 * std::size_t(lower)];
        key.bits[0] = Bits(at(lower, 0));
        key.bits[1] = Bits(at(lower, 1));
        key.bits[2] = Bits(at(upper, 0));
        key.bits[3] = Bits(at(upper, 1));
        key.bits[4] = Bits(at(lower, 2));
        key.bits[5] = std::uint32_t(rgb[0]) << 16 | std::uint32_t(rgb[1]) << 8 | rgb[2];
        return true;
    };
    const std::vector<std::size_t> next = LinkPieces(
        count, [&](std::size_t q, CJoinKey& key) { return side(q, m_quadIndices[4 * q], m_quadIndices[4 * q + 3], key); },
        [&](std::size_t q, CJoinKey& key) { return side(q, m_quadIndices[4 * q + 1], m_quadIndices[4 * q + 2], key); });
    std::vector<GLuint> joined;
    joined.reserve(m_quadIndices.size());
    ForEachChain(next, [&](std::size_t first, std::size_t last) {
        joined.insert(joined.end(), {m_quadIndices[4 * first], m_quadIndices[4 * last + 1], m_quadIndices[4 * last + 2],
                                     m_quadIndices[4 * first + 3]});
    });
    m_quadIndices.swap(joined);
}

void CFlatLayerBatch::JoinRowEdges()
{
    // A level segment goes on with the level segment of the same direction that starts where it
    // ends: the two are one line from the first's start to the second's end. The outlines are all
    // black and drawn after every face, so which line draws a pixel does not matter.
    const std::size_t count = m_lineIndices.size() / 2;
    const auto at = [this](GLuint v, int k) { return m_quads[3 * std::size_t(v) + std::size_t(k)]; };
    const auto level = [&](std::size_t s) {
        const GLuint v = m_lineIndices[2 * s], w = m_lineIndices[2 * s + 1];
        for (int k = 0; k < 3; ++k)
            if (!std::isfinite(at(v, k)) || !std::isfinite(at(w, k))) return false;
        return at(v, 1) == at(w, 1) && at(v, 2) == at(w, 2) && at(v, 0) != at(w, 0);
    };
    const auto point = [&](std::size_t s, GLuint v, CJoinKey& key) {
        if (!level(s)) return false;
        const bool rightward = at(m_lineIndices[2 * s + 1], 0) > at(m_lineIndices[2 * s], 0);
        key.bits[0] = Bits(at(v, 0));
        key.bits[1] = Bits(at(v, 1));
        key.bits[2] = Bits(at(v, 2));
        key.bits[3] = rightward ? 1u : 0u;
        return true;
    };
    const std::vector<std::size_t> next =
        LinkPieces(count, [&](std::size_t s, CJoinKey& key) { return point(s, m_lineIndices[2 * s], key); },
                   [&](std::size_t s, CJoinKey& key) { return point(s, m_lineIndices[2 * s + 1], key); });
    std::vector<GLuint> joined;
    joined.reserve(m_lineIndices.size());
    ForEachChain(next, [&](std::size_t first, std::size_t last) {
        joined.insert(joined.end(), {m_lineIndices[2 * first], m_lineIndices[2 * last + 1]});
    });
    m_lineIndices.swap(joined);
    m_outlineEnd = OutlineEnd();
}

void CFlatLayerBatch::Draw() const
{
    if (m_quads.empty()) return;
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glNormal3f(0, 0, 1);
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, m_quads.data());
    glColorPointer(3, GL_UNSIGNED_BYTE, 0, m_quadRgb.data());
    DrawIndicesInRuns(GL_QUADS, m_quadIndices);
    // The outlines are all black: drawn from the vertices alone, in the current colour.
    glDisableClientState(GL_COLOR_ARRAY);
    glColor3ub(0, 0, 0);
    glLineWidth(1.0f);
    if (!m_lineIndices.empty()) DrawLineIndicesInRuns(m_lineIndices);
    glPopClientAttrib();
}

void CFlatLayerBatch::Clear()
{
    m_quads.clear();
    m_quadRgb.clear();
    m_quadIndices.clear();
    m_lineIndices.clear();
    m_outlineEnd = OutlineEnd();
}

namespace {

// Highest (top) or lowest (bottom) non-empty layer in use; null when there is none.
const CLayerRec* ContactCarrier(const CColumnRec& column, bool top)
{
    const int n = column.GetLayersInUse();
    for (int i = 0; i < n; ++i) {
        const CLayerRec& l = column.GetLayer(top ? n - 1 - i : i);
        if (!l.IsEmpty()) return &l;
    }
    return nullptr;
}

float BarThickness(float thickness, bool threeD)
{
    if (threeD && !(thickness >= 0.01f)) return 0.01f; // also NaN
    return thickness;
}

// The five drawn faces of a bar: p0, p1 on the carrier's edge, p2, p3 away from it; the face
// against the carrier is not drawn.
struct BarFace {
    float normal[3];
    float v[4][3];
};

void DrawBar(const float x[2], const float base[2], float t, float zBack, float zFront, bool top, bool threeD)
{
    const float s = top ? t : -t;
    const float p[4][2] = {{x[0], base[0]}, {x[1], base[1]}, {x[1], base[1] + s}, {x[0], base[0] + s}};
    auto at = [&](int i, float z, float out[3]) {
        out[0] = p[i][0];
        out[1] = p[i][1];
        out[2] = z;
    };
    BarFace faces[5] = {{{0, 0, 1}, {}}, {{0, 0, -1}, {}}, {{-1, 0, 0}, {}}, {{1, 0, 0}, {}},
                        {{0, top ? 1.0f : -1.0f, 0}, {}}};
    const int corner[5][4] = {{0, 1, 2, 3}, {3, 2, 1, 0}, {0, 0, 3, 3}, {1, 2, 2, 1}, {3, 3, 2, 2}};
    const bool front[5][4] = {{true, true, true, true},
                              {false, false, false, false},
                              {false, true, true, false},
                              {false, false, true, true},
                              {false, true, true, false}};
    for (int f = 0; f < 5; ++f)
        for (int k = 0; k < 4; ++k) at(corner[f][k], front[f][k] ? zFront : zBack, faces[f].v[k]);

    // The 3-D view masks its outlines with the stencil; the 2-D view has no stencil buffer, so
    // there the full-window clear per bar would only cost time.
    if (threeD) MarkStencil();
    glColor3ub(0, 0, 0);
    glBegin(GL_QUADS);
    for (const BarFace& f : faces) {
        glNormal3fv(f.normal);
        for (const auto& v : f.v) glVertex3fv(v);
    }
    glEnd();
    glColor3f(0.5f, 0.5f, 0.5f);
    for (const BarFace& f : faces) {
        glBegin(GL_LINE_LOOP);
        for (const auto& v : f.v) glVertex3fv(v);
        glEnd();
    }
}

// In cylinder coordinates the bar is a box swept over the z range read as angles, its base level
// at the height of the edge's left end.
void DrawPolarBar(const float x[2], float base, float t, float zBack, float zFront)
{
    DrawPolarBox(CPoint3f(x[0], base, 0), CPoint3f(x[0], base + t, 0), CPoint3f(x[1], base + t, 0),
                 CPoint3f(x[1], base, 0), zBack, zFront);
}

void DrawContacts(const CColumnRec& column, float thickness, float zScale, bool threeD, bool cylinder, bool top)
{
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    const CLayerRec* carrier = ContactCarrier(column, top);
    if (!carrier) return;
    // Bars are drawn in their own colours, whatever texture the view left bound.
    glDisable(GL_TEXTURE_2D);
    const float t = BarThickness(thickness, threeD);
    const CPoint3f& start = top ? carrier->m_A : carrier->m_C; // the edge's left end
    const CPoint3f& stop = top ? carrier->m_D : carrier->m_B;  // its right end
    const float zBack = zScale * carrier->m_fZFrom;
    const float zFront = zScale * carrier->m_fZTo;
    const int count = top ? column.m_Contacts.GetTopCount() : column.m_Contacts.GetBottomCount();
    for (int i = 0; i < count; ++i) {
        const CContactRange& r = top ? static_cast<const CContactRange&>(column.m_Contacts.Top(i))
                                     : static_cast<const CContactRange&>(column.m_Contacts.Bottom(i));
        const float x[2] = {start.x + r.m_fFrom, start.x + r.m_fTo};
        const float base[2] = {start.y, stop.y};
        if (cylinder)
            DrawPolarBar(x, base[0], top ? t : -t, zBack, zFront);
        else
            DrawBar(x, base, t, zBack, zFront, top, threeD);
    }
}

} // namespace

void DrawTopContacts(const CColumnRec& column, float thickness, float zScale, bool threeD, bool cylinder)
{
    DrawContacts(column, thickness, zScale, threeD, cylinder, true);
}

void DrawBottomContacts(const CColumnRec& column, float thickness, float zScale, bool threeD, bool cylinder)
{
    DrawContacts(column, thickness, zScale, threeD, cylinder, false);
}
