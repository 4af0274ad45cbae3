// The phrase source of data/commentary: groups.txt gives each authored
// group's chances (one triple for all languages); E.txt, F.txt, G.txt,
// I.txt and S.txt give each language's variants:
//
//   group 117                      the group the next lines fill
//   variant                        starts a variant
//   step pause=500 | Under way!    a step: descriptor fields, lead and
//                                  pause, and the text its clip speaks
//   step kind=2 slot=10 clip=none  a step of a name slot alone
//   break                          a break marker
//
// Step fields: kind (0-3), slot (0-31), namepause, extra, mode (0-3),
// lead, pause (milliseconds), clip (a clip id, or none).  A step names its
// clip by a text or by clip=; both only for a phrase whose clip number is
// fixed (clip= in the phrase range), which the numbering of the other
// phrases passes by.
#pragma once

#include "tools/mkdata/sound/cmt_content.h"

#include <map>
#include <string>
#include <vector>

struct CmtSourceStep {
    ClipDescriptor descriptor;   // the clip bits are filled from text or clip
    int16_t        lead, pause;
    std::string    text;         // empty: the clip is explicit
    bool           isBreak;
    int            line;
};

struct CmtSource {
    uint8_t chances[CMT_GROUPS][3];
    std::map<int, bool> authored;   // groups listed in groups.txt
    // Per language: group -> variants -> steps.
    std::map<int, std::vector<std::vector<CmtSourceStep>>> groups[CMT_LANGUAGES];
};

// Reads groups.txt and the five language files under dir.  False, with
// each fault through mkError, on any fault.
bool cmtSourceRead(const std::string &dir, CmtSource *src);
// Builds a language's table: each distinct text becomes a phrase clip,
// added to clips; every step's clip must be one of clips (or none).
bool cmtSourceTable(const CmtSource &src, int language, std::vector<CmtClipText> *clips, CmtTable *table);
