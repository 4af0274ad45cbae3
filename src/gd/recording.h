// RecordingDevice: the null device plus a call log, scripted answers and
// injected failures, so the engine's fallback paths can be driven in tests.
#pragma once

#include "gd/memdev.h"

#include <deque>
#include <functional>
#include <string>

class RecordingDevice : public GdMemDevice {
public:
    std::vector<GdCallRec> log;
    bool logging = true;

    // Answers tried in this order: queued answers of the call, then answer().
    // Returning GD_PROCEED lets the call do its memory work.
    std::function<GdResult(const GdCallRec &)> answer;
    // The next count calls of c answer r.
    void failNext(GdCall c, GdResult r, int count = 1);
    // Formats the adapter refuses: as back buffers (checkDeviceType) or for a usage.
    std::vector<GdFormat> refusedBackBuffers;
    std::vector<std::pair<uint32_t, GdFormat>> refusedFormats;   // (usage, format)

    void clearLog() { log.clear(); }
    // Calls of one kind, in order.
    std::vector<GdCallRec> calls(GdCall c) const;
    size_t count(GdCall c) const;
    // Index of the first call of c at or after from, or -1.
    int find(GdCall c, size_t from = 0) const;
    // The log as text, one call a line ("setRenderState 7 1"), for failure messages.
    std::string dump() const;
    // The limit of the last limitDrawsInto (texture null: none).
    GdTexture *limitTexture = nullptr;
    GdRect limitRect{};
    void limitDrawsInto(GdTexture *texture, const GdRect *rect) override
    {
        limitTexture = rect ? texture : nullptr;
        limitRect = rect ? *rect : GdRect{};
    }

protected:
    GdResult hook(const GdCallRec &rec) override;

private:
    std::deque<std::pair<GdCall, GdResult>> queued;
};
