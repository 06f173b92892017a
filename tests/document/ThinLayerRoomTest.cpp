// The thin-layer room: a view asks for thin layers a contact bar thick; in a device whose tallest
// column holds more layers than the room of forty bars takes, the least drawn height shrinks so
// that the thin layers stand at most forty bars tall, and a device of fewer layers is laid out as
// the view asks. Shown on generated decks of many thin and thick layers, opened as a user opens
// them.

#include "support/DocFixture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace thin_layer_room {

// A deck of z-segments whose ".layer" files hold two columns of the given layer thicknesses
// (one list per z-segment), written in `folder`; its path.
std::string WriteDeck(const TempFolder& folder, const std::vector<std::vector<double>>& zsegments)
{
    std::string deck = "begin\r\n";
    for (std::size_t z = 1; z <= zsegments.size(); ++z)
        deck += "z_structure zseg_num=" + std::to_string(z) + " uniform_zseg_from=" + std::to_string(10 * (z - 1)) +
                " uniform_zseg_to=" + std::to_string(10 * z) + "\r\n";
    for (std::size_t z = 1; z <= zsegments.size(); ++z)
        deck += "load_mesh mesh_inf=room" + std::to_string(z) + ".msh zseg_num=" + std::to_string(z) + "\r\n";
    deck += "end\r\n";
    for (std::size_t z = 0; z < zsegments.size(); ++z) {
        std::string layers = "begin_layer\r\ncolumn column_num=1 w=1.5 mesh_num=4 r=1\r\n"
                             "column column_num=2 w=2 mesh_num=4 r=1\r\n";
        for (const double d : zsegments[z]) {
            layers += "layer_mater macro_name=gaas column_num=1\r\nlayer_mater macro_name=gaas column_num=2\r\n";
            char thickness[32];
            std::snprintf(thickness, sizeof thickness, "%.4f", d);
            layers += std::string("layer d=") + thickness + " n=3 r=1\r\n";
        }
        layers += "end_layer\r\n";
        folder.Write("room" + std::to_string(z + 1) + ".layer", layers);
    }
    return folder.Write("room.sol", deck);
}

// Layer thicknesses, thin (under a hundredth) and thick (up to 2) mixed, some columns within the
// forty layers the room holds at a bar each and some far beyond it.
std::vector<double> RandomThicknesses(std::mt19937& random)
{
    const int counts[] = {1, 12, 40, 41, 90, 250};
    const int rows = counts[random() % 6];
    std::vector<double> thicknesses;
    for (int r = 0; r < rows; ++r)
        thicknesses.push_back(random() % 4 == 0 ? 0.2 + (random() % 180) / 100.0 : 0.001 + (random() % 90) / 10000.0);
    return thicknesses;
}

}  // namespace thin_layer_room

using ThinLayerRoom = DocFixture;

TEST_F(ThinLayerRoom, TheThinLayersOfTheTallestColumnStandAtMostFortyBarsTall)
{
    using namespace thin_layer_room;
    std::mt19937 random(20261213);
    for (int trial = 0; trial < 24; ++trial) {
        std::vector<std::vector<double>> zsegments(1 + random() % 3);
        std::size_t mostRows = 0;
        for (auto& thicknesses : zsegments) {
            thicknesses = RandomThicknesses(random);
            mostRows = std::max(mostRows, thicknesses.size());
        }
        TempFolder folder;
        ASSERT_TRUE(doc().OnOpenDocument(WriteDeck(folder, zsegments)));
        ASSERT_EQ(g_nZSegCount, int(zsegments.size()));
        const float bar = 0.05f + float(random() % 50) / 100.0f;
        doc().SetThinLayerHeight(2, true, bar);

        // The least height: the bar within the room, a share of it beyond.
        const double least = mostRows <= 40 ? bar : bar * 40.0 / double(mostRows);
        SCOPED_TRACE("trial " + std::to_string(trial) + ", most rows " + std::to_string(mostRows));
        for (std::size_t z = 0; z < zsegments.size(); ++z)
            for (int c = 0; c < 2; ++c) {
                double trueHeight = 0.0, drawnHeight = 0.0;
                for (std::size_t r = 0; r < zsegments[z].size(); ++r) {
                    const CLayerRec& layer = Seg(int(z)).GetColumn(c).GetLayer(int(r));
                    const double drawn = double(layer.m_A.y) - layer.m_C.y;
                    EXPECT_NEAR(drawn, std::max(double(layer.m_fHeight), least), 1e-4) << "z " << z << " row " << r;
                    trueHeight += layer.m_fHeight;
                    drawnHeight += drawn;
                }
                EXPECT_LE(drawnHeight, trueHeight + 40.0 * bar + 1e-3) << "z " << z << " column " << c;
            }
    }
}

// A column of thin layers beyond the room is laid out to fit it whatever the bar: the fit of the
// 2-D view, which makes the device's drawn height 80 % of the view (64 bars), can then be met.
TEST_F(ThinLayerRoom, AColumnOfThinLayersBeyondTheRoomFillsItExactly)
{
    using namespace thin_layer_room;
    TempFolder folder;
    ASSERT_TRUE(doc().OnOpenDocument(WriteDeck(folder, {std::vector<double>(500, 0.001)})));
    for (const float bar : {0.2f, 0.05f, 3.0f}) {
        doc().SetThinLayerHeight(2, true, bar);
        const CColumnRec& column = Seg(0).GetColumn(0);
        const double drawn = double(column.GetLayers().back().m_A.y) - column.GetLayer(0).m_C.y;
        EXPECT_NEAR(drawn, 40.0 * bar, 1e-3 * bar) << "bar " << bar;
    }
}
