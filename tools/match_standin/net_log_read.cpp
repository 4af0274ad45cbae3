// The recording network stand-in's log and its reader: the text of a
// recorded game parsed into the messages to deliver (net_log.h).
#include "tools/match_standin/net_log.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "plat/plat_sys.h"
#include "prg/match/services/svc_net.h"

// Shared by the recorder and this reader; static storage starts it zeroed, with empty lists.
NetLog netLog;

void netLogNoteError(int32_t line, const char *what)
{
    char buf[160];
    std::snprintf(buf, sizeof buf, "net log line %d: %s", line, what);
    netLog.errors.emplace_back(buf);
}

// Reads one decimal number within lo to hi and moves *s past it. On failure *out is untouched and
// *s has skipped blanks at most.
static bool parseInt(const char **s, int64_t lo, int64_t hi, int64_t *out)
{
    while (**s == ' ' || **s == '\t')
        ++*s;
    // strtoll skips line breaks itself, so the end of the line has to be caught first.
    if (**s == 0 || **s == '\n' || **s == '\r')
        return false;
    char *end = nullptr;
    // strtoll sets errno on overflow but does not clear it; a stale value would refuse a good
    // number.
    errno = 0;
    long long v = std::strtoll(*s, &end, 10);
    if (end == *s || errno || (*end && *end != ' ' && *end != '\t' && *end != '\n' && *end != '\r') || v < lo ||
        v > hi)
        return false;
    *s = end;
    *out = v;
    return true;
}

// A type counts as known if either role takes it; netLogHandle checks it against the actual role.
static bool knownType(uint16_t type) { return mtNetMsgFieldCount(type, 0) || mtNetMsgFieldCount(type, 1); }

static void parseLine(const char *s, int32_t lineNo)
{
    int64_t head[5];
    // These bounds keep the casts below from losing bits, and the last one limits the count that
    // indexes msg.f.
    static const int64_t hi[5] = {0xFFFFFFFFLL, 0xFFFF, 0xFFFF, 0xFF, NET_MSG_FIELDS};
    const char *p = s;
    for (int i = 0; i < 5; i++)
        if (!parseInt(&p, 0, hi[i], &head[i])) {
            netLogNoteError(lineNo, "expected FRAME60 TYPE TO FLAGS COUNT");
            return;
        }
    if (!knownType(uint16_t(head[1]))) {
        char what[64];
        std::snprintf(what, sizeof what, "unknown message type %d", int(head[1]));
        netLogNoteError(lineNo, what);
        return;
    }
    NetLogEntry e = {};
    e.frame60 = uint32_t(head[0]);
    e.msg.type = uint16_t(head[1]);
    e.to = uint16_t(head[2]);
    e.flags = uint8_t(head[3]);
    e.line = lineNo;
    e.msg.count = uint16_t(head[4]);
    // The entry is stored only after the whole line has passed: a count of 3 with two values is
    // noted as "3 fields announced, 2 readable" and nothing is queued.
    for (int i = 0; i < e.msg.count; i++) {
        int64_t v;
        if (!parseInt(&p, INT32_MIN, INT32_MAX, &v)) {
            char what[80];
            std::snprintf(what, sizeof what, "type %d: %d fields announced, %d readable", int(head[1]),
                          int(e.msg.count), i);
            netLogNoteError(lineNo, what);
            return;
        }
        e.msg.f[i] = int32_t(v);
    }
    int64_t extra;
    if (parseInt(&p, INT32_MIN, INT32_MAX, &extra)) {
        netLogNoteError(lineNo, "more fields than announced");
        return;
    }
    // File order is kept, and netLogDeliver stops at the first entry not yet due, so an early
    // frame listed after a later one waits for it.
    netLog.in.push_back(e);
}

bool netLogParse(const char *text)
{
    // Only the playback side is reset; what was sent and the frame clock stay.
    netLog.in.clear();
    netLog.errors.clear();
    netLog.next = 0;
    netLog.hostFps = 0;
    int32_t lineNo = 0;
    std::string line;
    const char *s = text;
    while (*s) {
        const char *eol = std::strchr(s, '\n');
        size_t n = eol ? size_t(eol - s) : std::strlen(s);
        line.assign(s, n);
        s += n + (eol ? 1 : 0);
        // Blank lines are counted too, so error notes match the line numbers of the file.
        lineNo++;
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        // A rate of 0 means that the header is still to come, so the first line that is not blank
        // must be it.
        if (netLog.hostFps == 0) {
            unsigned fps = 0;
            if (std::sscanf(line.c_str(), "netlog 1 fps %u", &fps) != 1 || (fps != 50 && fps != 60))
                return false;
            netLog.hostFps = int32_t(fps);
            continue;
        }
        parseLine(line.c_str(), lineNo);
    }
    return netLog.hostFps != 0;
}

bool netLogLoad(const char *path, FILE *err)
{
    uint8_t *bytes = nullptr;
    size_t size = 0;
    if (!platReadRegularFile(path, NET_LOG_MAX_BYTES, &bytes, &size)) {
        char why[512];
        platFileRefusal(why, sizeof why, path, errno, NET_LOG_MAX_BYTES);
        std::fprintf(err, "net log %s\n", why);
        return false;
    }
    // The copy adds the terminating zero that netLogParse needs to find the end.
    std::string text(reinterpret_cast<const char *>(bytes), size);
    delete[] bytes;
    if (!netLogParse(text.c_str())) {
        std::fprintf(err, "net log %s: no \"netlog 1 fps 50|60\" header\n", path);
        return false;
    }
    return true;
}
