// A temporary install folder for the save tests, with the generated option
// data bound and put back as it was afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "data_fixture.h"
#include "prg/data/save_ctrl.h"

class SaveDir : public ::testing::Test {
protected:
    void SetUp() override
    {
        GeneratedData &d = testData();
        kept.reset(new OptionData);
        std::memcpy(kept.get(), d.opt.get(), sizeof(OptionData));
        char tmpl[] = "/tmp/tl_save_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        root = tmpl;
        ASSERT_TRUE(savRootSet(root.c_str()));
        savReset();
        dbApplyPendingOptionData();
    }
    void TearDown() override
    {
        dbApplyPendingOptionData();
        savReset();
        savRootSet(nullptr);
        std::filesystem::remove_all(root);
        GeneratedData &d = testData();
        std::memcpy(d.opt.get(), kept.get(), sizeof(OptionData));
    }

    std::string path(int folder, const char *name) const
    {
        return root + "/save/folder" + std::to_string(folder) + "/" + name;
    }

    // Runs the requested operation to its end; the frame count, or -1 when
    // it did not end within `limit` frames.
    static int runToEnd(int limit = 100)
    {
        for (int f = 1; f <= limit; f++)
            if (savOpRun())
                return f;
        return -1;
    }

    std::string root;
    std::unique_ptr<OptionData> kept;
};
