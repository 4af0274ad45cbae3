/*
 * Parses the check's window option and plays a window of frames twice from one snapshot, comparing
 * state hashes. The hooks carry what the snapshot does not, so both are saved together and
 * restored together.
 */
#include "tools/match_runner/restore_check.h"

#include <cstdlib>
#include <vector>

#include "prg/match/record/snapshot.h"

// "500" gives span 500 and every 500, "500:2000" gives 500 and 2000; "500:100" is refused because
// windows would overlap.
bool restoreCheckParse(const char *arg, uint32_t *span, uint32_t *every)
{
    char *end = nullptr;
    unsigned long n = std::strtoul(arg, &end, 10);
    if (end == arg || n == 0 || n > 1000000)
        return false;
    unsigned long m = n;
    if (*end == ':') {
        const char *s = end + 1;
        m = std::strtoul(s, &end, 10);
        if (end == s || m < n || m > 100000000)
            return false;
    }
    if (*end)
        return false;
    *span = uint32_t(n);
    *every = uint32_t(m);
    return true;
}

int restoreCheckWindow(const RestoreCheckHooks &hooks, uint32_t from, uint32_t span, RestoreMismatch *out)
{
    static std::vector<MtHashParts> first;
    first.resize(span);
    MatchSnapshot *snap = mtSnapshotCreate();
    if (!snap)
        return 1;
    mtSnapshotSave(snap, MT_SNAP_KIND_FREE);
    hooks.save(hooks.ctx);

    hooks.quiet(hooks.ctx, 1);
    uint32_t played = 0;
    int status = 0;
    while (played < span && status == 0) {
        // A step that ends the run is still hashed and counted, so the second pass checks that
        // frame too.
        status = hooks.step(hooks.ctx, from + played + 1);
        mtStateHashParts(&first[played]);
        played++;
    }
    hooks.quiet(hooks.ctx, 0);
    // A failing step leaves at once, without restoring the match.
    if (status > 1) {
        mtSnapshotFree(snap);
        return status;
    }

    mtSnapshotRestore(snap, MT_SNAP_KIND_FREE, 1);
    mtSnapshotFree(snap);
    hooks.restore(hooks.ctx);
    static MtHashParts again;
    for (uint32_t i = 0; i < played; i++) {
        int s = hooks.step(hooks.ctx, from + i + 1);
        mtStateHashParts(&again);
        // Compared before the step's status is looked at, so a differing frame returns 4 whatever
        // the step said.
        out->records = mtHashPartsDiff(&first[i], &again, out->names, sizeof out->names);
        if (out->records) {
            out->frame = from + i + 1;
            return 4;
        }
        if (s != 0)
            return s;
    }
    return status;
}
