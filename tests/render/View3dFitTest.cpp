// The 3-D view's start shows the whole device: after Zoom Origin and the fit, every corner of
// every layer of every z-segment (turned by its angle, or swept in cylinder coordinates) lands
// inside the window with a margin, and the device is not shown tiny either, in both cameras and
// in panes of any shape.

#include "DrawingFixture.h"
#include "model/ProcessState.h"
#include "document/TessaronDoc.h"
#include "render/Scene3d.h"
#include "render/View3dFit.h"
#include "render/View3dState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <ostream>
#include <random>
#include <vector>

namespace {

struct SegmentSpec {
    double zFrom, zTo, angle;
    float ridge, side; // column widths
};

struct FitCase {
    const char* name;
    std::vector<SegmentSpec> segments;
    bool cylinder;
    bool parallel;
    int width, height;
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

CZSegment Segment(const SegmentSpec& s)
{
    CZSegment seg;
    seg.m_Params.m_dZFrom = s.zFrom;
    seg.m_Params.m_dZTo = s.zTo;
    seg.SetAngle(s.angle);
    AddColumn(seg, s.ridge, {{1.5f, 3, "InP"}, {0.3f, 6, "InGaAs"}, {1.0f, 12, "InP"}});
    AddColumn(seg, s.side, {{1.5f, 3, "InP"}, {0.3f, 6, "InGaAs"}, {1.0f, 0, "void macro"}});
    return seg;
}

const std::vector<SegmentSpec> kFlare = {{0, 10, 0, 2, 6}, {14, 20, 0, 4, 4}, {24, 34, 0, 6, 2}};

class View3dFit : public ::testing::TestWithParam<FitCase> {
protected:
    CTessaronDoc doc;
    CView3dState view;
    CDeviceExtents extents;

    void Prepare()
    {
        doc.RefreshLayerEdges();
        doc.PrepareDrawing(view.thinLayers, view.contactBarThickness);
        extents = DeviceExtents3d(doc.m_ZSegments, g_nZSegCount);
    }
    CScene3d Scene(bool cylinder) const
    {
        CScene3d s;
        s.segments = &doc.m_ZSegments;
        s.segmentsInUse = g_nZSegCount;
        s.currentZSeg = g_nCurZSeg;
        s.cylinder = cylinder;
        s.extents = extents;
        return s;
    }
};

TEST_P(View3dFit, ZoomOriginShowsEveryCornerOfTheDeviceInsideTheWindow)
{
    const FitCase& c = GetParam();
    for (const SegmentSpec& s : c.segments) doc.m_ZSegments.push_back(Segment(s));
    g_nZSegCount = int(doc.m_ZSegments.size());
    g_nCurZSeg = 1;
    view.parallel = c.parallel;
    const double length = c.segments.back().zTo - c.segments.front().zFrom;
    ZoomOrigin3d(view, g_nZSegCount, length, [this] {
        Prepare();
        return DeviceSize3d(extents);
    });
    const std::vector<CPoint3f> corners = DeviceCorners3d(Scene(c.cylinder));
    ASSERT_FALSE(corners.empty());
    FitPointsInView3d(view, Scene(c.cylinder), corners, c.width, c.height);
    SetProjection3d(view, c.width, c.height);

    double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
    for (const CPoint3f& p : corners) {
        double x = 0, y = 0;
        ASSERT_TRUE(ProjectToWindow3d(view, Scene(c.cylinder), p, x, y));
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
    // Inside, with a border free all round...
    EXPECT_GT(x0, -0.95);
    EXPECT_LT(x1, 0.95);
    EXPECT_GT(y0, -0.95);
    EXPECT_LT(y1, 0.95);
    // ...and as large as the triad and the frame beside it let it be: at least half the window
    // across one way.
    EXPECT_GT(std::max(x1 - x0, y1 - y0), 1.0) << x0 << ".." << x1 << ", " << y0 << ".." << y1;
    // The device lies between the clipping planes.
    EXPECT_DOUBLE_EQ(view.nearPlane, view.dist);
    EXPECT_DOUBLE_EQ(view.farPlane, 50.0 * view.dist);
}

INSTANTIATE_TEST_SUITE_P(
    View3dFit, View3dFit,
    ::testing::Values(FitCase{"FlareInANarrowPanePerspective", kFlare, false, false, 325, 607},
                      FitCase{"FlareInANarrowPaneParallel", kFlare, false, true, 325, 607},
                      FitCase{"FlareInAWidePanePerspective", kFlare, false, false, 900, 300},
                      FitCase{"FlareInCylinderModePerspective", kFlare, true, false, 325, 607},
                      FitCase{"FlareInCylinderModeParallel", kFlare, true, true, 800, 300},
                      FitCase{"TurnedSegments", {{0, 10, 30, 3, 3}, {12, 20, -45, 2, 5}}, false, false, 640, 480},
                      FitCase{"LongDeviceSqueezedAlongZ", {{0, 400, 0, 3, 4}}, false, false, 640, 480},
                      FitCase{"ShortDeviceStretchedAlongZ", {{0, 0.5, 0, 3, 4}}, false, true, 640, 480},
                      FitCase{"AWindowOfNoHeight", kFlare, false, false, 300, 0},
                      // z read as degrees: more than a full turn is measured once round.
                      FitCase{"CylinderOfManyTurns", {{0, 5000, 0, 3, 4}}, true, false, 640, 480}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

// Where the points land at the eye distance `eye` (0: the parallel camera), as the fit measures
// it: the furthest left, right, down and up, and the nearest and deepest depth.
std::array<double, 6> LandingBox(const std::vector<CPoint3f>& points, double eye)
{
    std::array<double, 6> box{1e300, -1e300, 1e300, -1e300, -1e300, 1e300};
    for (const CPoint3f& q : points) {
        const double k = eye == 0.0 ? 1.0 : eye / std::max(eye - q.z, 1e-9 * eye);
        box[0] = std::min(box[0], q.x * k);
        box[1] = std::max(box[1], q.x * k);
        box[2] = std::min(box[2], q.y * k);
        box[3] = std::max(box[3], q.y * k);
        box[4] = std::max(box[4], double(q.z));
        box[5] = std::min(box[5], double(q.z));
    }
    return box;
}

// The fit measures only the points that can bound the picture: for clouds of every kind (spread
// round the centre, each coordinate on one side of it, on a grid with many equal coordinates and
// depths, a point not finite) the box over them equals the box over all points, at every eye
// distance.
TEST(View3dFitCandidates, BoundThePictureAsAllPointsDo)
{
    std::mt19937 random(20261213);
    for (int round = 0; round < 250; ++round) {
        const int kind = round % 5;
        std::uniform_real_distribution<float> around(-50.0f, 50.0f), positive(0.5f, 50.0f), depth(-50.0f, 50.0f);
        std::uniform_int_distribution<int> step(-20, 20);
        std::vector<CPoint3f> points;
        const int count = 1 + round * 4;
        for (int i = 0; i < count; ++i) {
            if (kind == 1)  // right of the centre and below it
                points.emplace_back(positive(random), -positive(random), depth(random));
            else if (kind == 2)  // left of the centre and above it
                points.emplace_back(-positive(random), positive(random), depth(random));
            else if (kind == 3)
                points.emplace_back(step(random) * 0.5f, step(random) * 0.25f, step(random) * 0.5f);
            else
                points.emplace_back(around(random), around(random), depth(random));
        }
        if (kind == 4)
            points.emplace_back(std::numeric_limits<float>::quiet_NaN(), 1.0f, 2.0f);
        const std::vector<CPoint3f> candidates = WindowBoxCandidates3d(points);
        EXPECT_LE(candidates.size(), points.size());
        for (const double eye : {0.0, 1.0, 30.0, 51.0, 120.0, 1e4})
            EXPECT_EQ(LandingBox(candidates, eye), LandingBox(points, eye))
                << "round " << round << ", eye " << eye << ", " << points.size() << " points";
    }
}

// The largest device's corners are many: the candidates are few.
TEST(View3dFitCandidates, AGridOfLayersLeavesFewPoints)
{
    std::vector<CPoint3f> points;
    for (int column = 0; column < 20; ++column)
        for (int layer = 0; layer < 500; ++layer)
            for (int corner = 0; corner < 8; ++corner)
                points.emplace_back(float(column + corner % 2) * 0.7f - 3.0f, float(layer + corner / 2 % 2) * 0.01f - 2.0f,
                                    float(corner / 4) * 0.3f - 0.1f * float(column));
    const std::vector<CPoint3f> candidates = WindowBoxCandidates3d(points);
    EXPECT_LT(candidates.size(), 200u);
    for (const double eye : {0.0, 4.0, 60.0})
        EXPECT_EQ(LandingBox(candidates, eye), LandingBox(points, eye));
}

TEST(View3dFitWithoutDevice, ChangesNothing)
{
    CView3dState view;
    ZoomOrigin3d(view, 0, 0.0, [] { return 0.0f; });
    const CView3dState before = view;
    FitPointsInView3d(view, CScene3d(), {}, 640, 480);
    EXPECT_EQ(view.dist, before.dist);
    EXPECT_EQ(view.tx, before.tx);
    EXPECT_EQ(view.ty, before.ty);
}

}  // namespace
