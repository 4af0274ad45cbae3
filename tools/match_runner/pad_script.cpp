// The match runner's pad script: reading and checking the text (pad_script.h).
#include "tools/match_runner/pad_script.h"

#include <cstdlib>
#include <cstring>
#include <sstream>

#include "prg/match/people/pads.h"
#include "tools/match_runner/script.h"

// Base 0 lets a script write 16 as 16, 0x10 or 020. The whole word must be a number: 12x stops at
// the x and is refused.
static bool parseWord(const char *s, uint32_t *out)
{
    char *end = nullptr;
    unsigned long v = std::strtoul(s, &end, 0);
    if (!s[0] || *end || v > 0xffffffffUL)
        return false;
    *out = static_cast<uint32_t>(v);
    return true;
}

// One line's words into *p; false when the line is bad.  *empty when it
// holds nothing but a comment.
static bool parsePadLine(std::string raw, uint32_t lastFrame, PadLine *p, bool *empty)
{
    // strtok_r and the comment cut write zeros into the text, which is why raw is a copy; the
    // words point into it until the return.
    char *line = raw.data();
    if (char *hash = std::strchr(line, '#'))
        *hash = 0;
    // One place more than the eight words a line may have: a ninth makes n 9, which the count
    // check refuses, instead of being dropped unseen.
    char *tok[9];
    int n = 0;
    char *save = nullptr;
    for (char *t = strtok_r(line, " \t\r\n", &save); t && n < 9; t = strtok_r(nullptr, " \t\r\n", &save))
        tok[n++] = t;
    *empty = n == 0;
    if (n == 0)
        return true;
    // Zeroed because the stick bytes are copied below even for a four-word line, which then gets 0
    // in all four.
    uint32_t v[8] = {};
    bool ok = (n == 4 || n == 8);
    for (int i = 0; ok && i < n; i++)
        ok = parseWord(tok[i], &v[i]);
    // An equal frame passes, so both 120 0 ... and 120 1 ... may stand in a script; going back to
    // 119 after them is refused.
    ok = ok && v[1] < MT_PAD_PORTS && v[0] >= lastFrame;
    for (int i = 4; ok && i < n; i++)
        ok = v[i] <= 255;
    if (!ok)
        return false;
    *p = {};
    p->frame = v[0];
    p->port = v[1];
    p->held = v[2];
    p->pressed = v[3];
    p->hasStick = n == 8;
    for (int i = 0; i < 4; i++)
        p->stick[i] = static_cast<uint8_t>(v[4 + i]);
    return true;
}

bool padScriptParse(const std::string &text, const char *name, std::vector<PadLine> *out, std::string *err)
{
    out->clear();
    std::istringstream in(text);
    int lineNo = 0;
    uint32_t lastFrame = 0;
    for (std::string raw; std::getline(in, raw);) {
        lineNo++;
        PadLine p;
        bool empty = false;
        // On an empty line p is left unset, so it must be skipped before its frame is read.
        if (!parsePadLine(raw, lastFrame, &p, &empty)) {
            *err = std::string(name) + " line " + std::to_string(lineNo) +
                   ": expected FRAME PORT HELD PRESSED [B8 B9 B10 B11]";
            out->clear();
            return false;
        }
        if (empty)
            continue;
        lastFrame = p.frame;
        out->push_back(p);
    }
    return true;
}

bool padScriptLoad(const char *path, std::vector<PadLine> *out, std::string *err)
{
    std::string text;
    if (!runnerReadTextFile(path, &text, err))
        return false;
    return padScriptParse(text, path, out, err);
}
