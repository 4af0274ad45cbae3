// An archive entry has one writer: two steps writing the same entry fail the
// build, naming both, and no archive is written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tools/mkdata/mkdata.h"

namespace {

namespace fs = std::filesystem;

bool frameStep(MkOut &out)
{
    mkAddEntry(out, "E_TEXT.AFS", 0, MkBlock{{1, 2, 3}, {}, MK_PACK_STORED});
    mkAddEntry(out, "E_TEXT.AFS", 1, MkBlock{{4}, {}, MK_PACK_STORED});
    return true;
}

bool otherFrameStep(MkOut &out)
{
    mkAddEntry(out, "S_TEXT.AFS", 0, MkBlock{{5}, {}, MK_PACK_STORED});   // another archive: no clash
    mkAddEntry(out, "E_TEXT.AFS", 0, MkBlock{{6, 6}, {}, MK_PACK_STORED});
    return true;
}

MKDATA_STEP("a frame", frameStep);
MKDATA_STEP("b other frame", otherFrameStep);

TEST(MkdataEntries, SecondWriterOfAnEntryFailsTheBuildNamingBoth)
{
    char tmpl[] = "/tmp/tl_mkdata_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    MkOut out{tmpl, tmpl};
    testing::internal::CaptureStderr();
    bool ok = mkRunSteps(out);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(ok);
    EXPECT_NE(err.find("E_TEXT.AFS:0 written twice: by step \"a frame\" and by step \"b other frame\""),
              std::string::npos)
        << err;
    EXPECT_EQ(err.find("E_TEXT.AFS:1"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(fs::path(tmpl) / "dat" / "E_TEXT.AFS"));
    fs::remove_all(tmpl);
}

}  // namespace
