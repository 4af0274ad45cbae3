// The match runner's pad script (--pads FILE): one line a change of a
// controller port, FRAME PORT HELD PRESSED [B8 B9 B10 B11], in frame order;
// '#' starts a comment.  Lines may be of any length.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PadLine {
    uint32_t frame;
    uint32_t port;
    uint32_t held;
    uint32_t pressed;
    uint8_t  stick[4];
    bool     hasStick;
};

// Parses a pad script's text; false with "NAME line N: reason" in *err on
// the first bad line (nothing is kept then).
bool padScriptParse(const std::string &text, const char *name, std::vector<PadLine> *out, std::string *err);
// Reads and parses a file, refused past RUNNER_TEXT_MAX_BYTES before any of
// it is read; the error names the file.
bool padScriptLoad(const char *path, std::vector<PadLine> *out, std::string *err);
