#pragma once
// The example ridge device opened in the layer builder with a statement slipped by the test: the
// frame of the tests that hold the open to naming each slip by its file and line.

#include "SaveFilesFixture.h"
#include "support/FileBytes.h"
#include "support/ShippedMacros.h"

#include <cstddef>
#include <string>
#include <vector>

class RidgeSlipFixture : public SaveFilesFixture {
protected:
    RidgeSlipFixture()
    {
        prompts.AllowUnscripted();
        app.mode3d = false;
    }

    static std::string Ridge() { return ExistingFileBytes(ShippedDataFolder() + "../examples/ridge.layer"); }

    // The one message the lines give, "line N:" after the path.
    static std::string Message(const std::vector<std::string>& lines, const std::string& path)
    {
        std::string text;
        for (std::size_t i = 0; i < lines.size(); ++i)
            text += (i == 0 ? "" : "\n") + (lines[i].compare(0, 5, "line ") == 0 ? path + ", " : "") + lines[i];
        return text;
    }
};
