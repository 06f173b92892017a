// Files a document reads that are no structure files however they look: one far larger than a
// structure file can be, one that says it holds nothing and never ends (/proc/self/pagemap), a
// FIFO. Opening a ".layer" file that is one, a ".layer" file that includes one, or a deck one of
// whose ".layer" files is one, is refused at once with a message naming the file and the limit,
// without reading past the limit.

#include "platform/FileIO.h"
#include "support/DocFixture.h"
#include "support/OversizedFiles.h"
#include "support/TempFolder.h"
#include "textfiles/SolDeckHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <unistd.h>

namespace {

class RefusedFiles : public DocFixture {
protected:
    RefusedFiles() { doc().SetMacroList(&deck.layers.macros); }

    // Whether a message shown holds text.
    bool Said(const std::string& text) const
    {
        const std::vector<std::string> texts = prompts.Texts();
        return std::any_of(texts.begin(), texts.end(),
                           [&](const std::string& shown) { return shown.find(text) != std::string::npos; });
    }

    SolDeckHarness deck;
    TempFolder elsewhere;
};

}  // namespace

TEST_F(RefusedFiles, AStructureFileOrAFileItReadsIsRefusedNamingTheFileAndTheLimit)
{
    // A device whose ".layer" file includes Rows\middle.inc, and a deck of two z-segments.
    TempFolder device;
    std::filesystem::copy(TESSARON_FIXTURES "/series/Device", device.Path(), std::filesystem::copy_options::recursive);
    const std::string sol = deck.Stage("corvex_pos", "ridge.sol");
    const std::string member = deck.folder.File("ridge2.layer");
    const std::string included = device.File("Rows/middle.inc");
    const std::string opened = device.File("opened.layer");
    for (const OversizedFile& file : OversizedFiles(elsewhere.Path(), kMaxLayerFileBytes, kLargerThanALayerFile)) {
        SCOPED_TRACE(file.name);
        struct Case {
            const char* what;
            std::string link;   // made a link to the file
            std::string open;   // the file opened
            std::string said;   // what the refusal says
        };
        // Opened itself, a file of NUL bytes is refused as no text before its size matters.
        const std::string openedSaid = file.name == "pagemap"
                                           ? "File data error!\n" + opened + ": it is not a text file (it holds NUL bytes)."
                                           : "Can't open file " + opened + "\n" + file.refusal;
        const Case cases[] = {
            {"the file opened", opened, opened, openedSaid},
            {"an included file", included, device.File("Sweep.layer"),
             "Can't open file " + device.File("Rows\\middle.inc") + "\n" + file.refusal},
            {"a z-segment file of a deck", member, sol,
             "Can't find correct layer file!\n" + member + "\n" + file.refusal},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            const std::string kept = c.link + ".kept";
            if (std::filesystem::exists(c.link))
                std::filesystem::rename(c.link, kept);
            ASSERT_EQ(::symlink(file.path.c_str(), c.link.c_str()), 0);
            prompts.Clear();
            prompts.AllowUnscripted();
            EXPECT_FALSE(doc().OnOpenDocument(c.open));
            EXPECT_TRUE(Said(c.said)) << ::testing::PrintToString(prompts.Texts());
            ::unlink(c.link.c_str());
            if (std::filesystem::exists(kept))
                std::filesystem::rename(kept, c.link);
        }
    }
}
