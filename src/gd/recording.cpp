// RecordingDevice: call log and scripted answers over the null device.
#include "gd/recording.h"

#include <algorithm>
#include <cstdio>

// Logs device calls and chooses their answers. hook() records a call first, so refused calls are
// logged too, then tries the queue, the refused formats and answer(), and otherwise lets the
// memory work run. The query methods only read the log.
void RecordingDevice::failNext(GdCall c, GdResult r, int count)
{
    for (int i = 0; i < count; i++)
        queued.emplace_back(c, r);
}

GdResult RecordingDevice::hook(const GdCallRec &rec)
{
    if (logging)
        log.push_back(rec);
    // Takes the oldest entry for this call and leaves other calls' entries queued. A queued
    // GD_PROCEED also ends the search, skipping the refusals and answer().
    for (auto it = queued.begin(); it != queued.end(); ++it) {
        if (it->first == rec.call) {
            GdResult r = it->second;
            queued.erase(it);
            return r;
        }
    }
    if (rec.call == GD_CALL_CHECKDEVICETYPE &&
        std::find(refusedBackBuffers.begin(), refusedBackBuffers.end(), (GdFormat)rec.a[2]) != refusedBackBuffers.end())
        return GD_ERR_NOTAVAILABLE;
    if (rec.call == GD_CALL_CHECKDEVICEFORMAT) {
        // Every bit of the listed usage must be requested; a listed usage of 0 therefore matches
        // any request for that format.
        for (const auto &rf : refusedFormats)
            if ((rec.a[2] & rf.first) == rf.first && rec.a[3] == rf.second)
                return GD_ERR_NOTAVAILABLE;
    }
    if (answer)
        return answer(rec);
    return GD_PROCEED;
}

std::vector<GdCallRec> RecordingDevice::calls(GdCall c) const
{
    std::vector<GdCallRec> out;
    for (const GdCallRec &r : log)
        if (r.call == c)
            out.push_back(r);
    return out;
}

size_t RecordingDevice::count(GdCall c) const
{
    return (size_t)std::count_if(log.begin(), log.end(), [c](const GdCallRec &r) { return r.call == c; });
}

int RecordingDevice::find(GdCall c, size_t from) const
{
    for (size_t i = from; i < log.size(); i++)
        if (log[i].call == c)
            return (int)i;
    return -1;
}

std::string RecordingDevice::dump() const
{
    std::string s;
    char line[160];
    for (const GdCallRec &r : log) {
        snprintf(line, sizeof line, "%s %u %u %u %u\n", gdCallName(r.call), r.a[0], r.a[1], r.a[2], r.a[3]);
        s += line;
    }
    return s;
}
