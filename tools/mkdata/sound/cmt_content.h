// The commentary's content as mkdata makes it: per language every clip to
// speak (id and text) and the phrase table that names them.  The phrase
// source is data/commentary (groups.txt: every authored group's chances;
// E/F/G/I/S.txt: each language's variants and steps); the name clips come
// from the database.
#pragma once

#include "prg/commentary/cmt_tables.h"

#include <cstdint>
#include <string>
#include <vector>

struct CmtClipText {
    uint32_t    clip;   // clip id (0x20000 upward)
    std::string text;
};

struct CmtLanguageContent {
    std::vector<CmtClipText> clips;
    CmtTable                 table;
};

// Clip ids of the name clips that are not fixed by the clip player's rules.
enum : uint32_t {
    CMT_CLIP_PHRASE_FIRST = 0x21c88,    // phrases, numbered per language
    CMT_CLIP_PHRASE_LAST = 142814,      // the numbers 1-15 follow
    CMT_CLIP_GOALS = 0x22e90,           // + goal count 0-CMT_GOAL_COUNT_MAX
    CMT_CLIP_TEAM_FIRST = 0x22ea5,      // team-name clips, handed out in turn
    CMT_CLIP_TEAM_LAST = CMT_CLIP_BASE + CMT_TABLE_ENTRY - 1,
};

enum { CMT_GOAL_COUNT_MAX = 20 };

// Reads the phrase source under srcDir and builds all five languages'
// content.  False, with every fault reported through mkError, on a source
// fault or a step whose clip is missing.
bool cmtContentBuild(const std::string &srcDir, std::vector<CmtLanguageContent> *out);
