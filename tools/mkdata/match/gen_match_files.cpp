// mkdata step for the two data files the match flow loads at every match:
// the match data file it queues when a match starts and the model-data file
// it selects at the scene start.  Nothing reads their contents yet; each is
// a small block of our own (a tag and its version) so that the loads run
// against real entries.
#include "tools/mkdata/mkdata.h"

#include <cstring>

#include "prg/matchflow/mf_files.h"

namespace {

MkBlock tagBlock(const char *tag)
{
    MkBlock block;
    block.bytes.assign(16, 0);
    std::memcpy(block.bytes.data(), tag, std::strlen(tag) < 12 ? std::strlen(tag) : 12);
    block.bytes[12] = 1;   // version
    return block;
}

bool genMatchFiles(MkOut &out)
{
    mkAddEntry(out, "0_TEXT.AFS", MFL_FILE_MATCH_DATA & 0xffff, tagBlock("TLMATCHDATA"));
    mkAddEntry(out, "0_TEXT.AFS", MFL_FILE_MODEL_DATA & 0xffff, tagBlock("TLMODELDATA"));
    return true;
}

}  // namespace

MKDATA_STEP("match flow files", genMatchFiles);
