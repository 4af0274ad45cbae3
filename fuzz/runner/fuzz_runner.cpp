// The match runner's text inputs: fuzzer bytes as a scenario script, a pad
// script and a net log.  The readers take the text whole (their files are
// read whole, refused past their size limits, before any parsing).
#include <cstdint>
#include <string>
#include <vector>

#include "tools/match_standin/net_log.h"
#include "tools/match_runner/pad_script.h"
#include "tools/match_runner/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::string text(reinterpret_cast<const char *>(data), size);
    std::string err;
    MatchScript script;
    scriptParse(text, &script, &err);
    std::vector<PadLine> pads;
    padScriptParse(text, "pads", &pads, &err);
    netLogParse(text.c_str());
    return 0;
}
