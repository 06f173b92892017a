// A ".layer" file without a rotation statement holds a device turned by no angle; a save writes
// that angle out as "rotation angle=0.00". That is the one change the save makes to such a file,
// so the open says nothing of it, and the device reopened from the saved file is the one the
// file gave.

#include "SaveFilesFixture.h"
#include "model/DeviceContent.h"
#include "support/FileBytes.h"
#include "support/ShippedMacros.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace missing_rotation {

class MissingRotation : public SaveFilesFixture {
protected:
    MissingRotation() { prompts.AllowUnscripted(); }
};

}  // namespace missing_rotation

using missing_rotation::MissingRotation;

TEST_F(MissingRotation, IsTheDeviceTurnedByNoAngle)
{
    const std::string rotation = "rotation angle=0.00";
    for (const char* name : {"ridge.layer", "flare1.layer", "flare2.layer"}) {
        SCOPED_TRACE(name);
        const std::string sound = ExistingFileBytes(ShippedDataFolder() + "../examples/" + name);
        const std::size_t at = sound.find(rotation);
        ASSERT_NE(at, std::string::npos);
        const std::size_t end = sound.find('\n', at);
        ASSERT_NE(end, std::string::npos);
        const std::string without = sound.substr(0, at) + sound.substr(end + 1);
        const std::string path = work.File(std::string("dev/") + name);

        work.Write(std::string("dev/") + name, sound);
        ASSERT_TRUE(doc().OnOpenDocument(path));
        const CZSegment turned = Seg(0);

        work.Write(std::string("dev/") + name, without);
        prompts.Clear();
        ASSERT_TRUE(doc().OnOpenDocument(path));
        EXPECT_EQ(prompts.Texts(), std::vector<std::string>{});
        const CZSegment opened = Seg(0);
        EXPECT_TRUE(CDeviceContent::Same(opened, turned));

        ASSERT_TRUE(doc().OnSaveDocument(path));
        EXPECT_NE(FileBytes(path).find(rotation), std::string::npos) << FileBytes(path);
        prompts.Clear();
        ASSERT_TRUE(doc().OnOpenDocument(path));
        EXPECT_EQ(prompts.Texts(), std::vector<std::string>{});
        EXPECT_TRUE(CDeviceContent::Same(Seg(0), opened));
    }
}
