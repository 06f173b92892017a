// A device of many thin layers in the 2-D view: opened from its ".layer" file and fitted as the view
// fits a new device (three steps, the device laid out at the view's zoom before each), it is drawn
// whole, its top and bottom edges inside the picture and filling about 80 % of its height. Thin
// layers keep their height on the screen whatever the zoom, so a device of nothing but very thin
// layers grows at each step until its own thicknesses tell; three steps leave it framed but not
// always settled at the centre, as they leave a small device of thin layers.

#include "render/Scene2d.h"
#include "render/View2dState.h"
#include "support/DocFixture.h"
#include "support/OffscreenGL.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace thin_layer_framing {

struct Device {
    const char* what;
    int rows;
    double thin, thick;  // thicknesses of the rows; every third row is thick
    bool settles;        // the three steps of the fit settle it: centred at 80 % of the height
};

void PrintTo(const Device& device, std::ostream* os) { *os << device.what; }

// A ".layer" text of one column of the device's rows.
std::string LayerText(const Device& device)
{
    std::string text = "begin_layer\r\ncolumn column_num=1 w=1.5 mesh_num=4 r=1\r\n";
    for (int r = 0; r < device.rows; ++r) {
        char thickness[32];
        std::snprintf(thickness, sizeof thickness, "%.4f", r % 3 == 0 ? device.thick : device.thin);
        text += std::string("layer_mater macro_name=gaas column_num=1\r\nlayer d=") + thickness + " n=3 r=1\r\n";
    }
    return text + "end_layer\r\n";
}

class ThinLayerFraming : public DocFixture, public ::testing::WithParamInterface<Device> {
protected:
    static constexpr int kWidth = 800, kHeight = 600;
    COffscreenGL gl{kWidth, kHeight};
    CView2dState view;
    TempFolder work;

    void SetUp() override
    {
        ASSERT_TRUE(gl.IsValid()) << gl.Error();
        SetupGL2d();
        SetProjection2d(view, kWidth, kHeight);
    }

    // The fit of a new device: three steps, each after the device was laid out at the view's zoom.
    void Fit()
    {
        for (int i = 0; i < 3; ++i) {
            doc().SetThinLayerHeight(2, true, view.contactBarThickness);
            float r[4];
            doc().GetCurrentZSegment()->GetBoundingRect(r);
            ASSERT_TRUE(FitStep2d(view, ModelRectOf(r), false));
        }
        doc().SetThinLayerHeight(2, true, view.contactBarThickness);
    }

    void Render()
    {
        CScene2d scene;
        scene.segment = doc().GetCurrentZSegment();
        scene.currentZSeg = 1;
        scene.backGrid = false;
        RenderScene2d(view, scene);
        glFinish();
    }

    bool White(int x, int y) const
    {
        const auto p = gl.ClientPixel(x, y);
        return p[0] == 255 && p[1] == 255 && p[2] == 255;
    }
};

TEST_P(ThinLayerFraming, IsDrawnWholeInsideThePicture)
{
    const Device device = GetParam();
    ASSERT_TRUE(doc().OnOpenDocument(work.Write("thin.layer", LayerText(device))));
    Fit();
    Render();
    // The rows of the picture that the device covers, along a line through its middle.
    float r[4];
    doc().GetCurrentZSegment()->GetBoundingRect(r);
    const int x = ProjectPoint(view, {(r[1] + r[2]) / 2, 0}).x;
    int first = -1, last = -1;
    for (int y = 0; y < kHeight; ++y)
        if (!White(x, y)) {
            if (first < 0) first = y;
            last = y;
        }
    ASSERT_GE(first, 0) << "nothing drawn";
    // Top and bottom edges inside the picture, with the margins of the fit about them.
    EXPECT_GT(first, kHeight / 20);
    EXPECT_LT(last, kHeight - kHeight / 20);
    EXPECT_NEAR(last - first + 1, 0.8 * kHeight, 0.07 * kHeight);
    if (device.settles) {
        EXPECT_NEAR(last - first + 1, 0.8 * kHeight, 0.01 * kHeight);
        EXPECT_NEAR(first, kHeight - 1 - last, 0.01 * kHeight);
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, ThinLayerFraming,
                         ::testing::Values(Device{"120 rows of about 0.05", 120, 0.05, 0.056, true},
                                           Device{"500 rows of 0.05 and 0.056", 500, 0.05, 0.056, true},
                                           Device{"500 rows of 0.002 and 0.5", 500, 0.002, 0.5, false},
                                           Device{"300 rows of 0.01", 300, 0.01, 0.01, false},
                                           Device{"30 rows of 0.01 and 1", 30, 0.01, 1.0, true}));

}  // namespace thin_layer_framing
