// The end of a network match in the match flow (see mf_net_end.h).
#include "prg/matchflow/mf_net_end.h"

#include "prg/matchflow/mf_break.h"
#include "prg/matchflow/mf_pause_frame.h"

// Static storage starts every pointer null, and each wrapper tests just the entry it calls, so a
// partly filled table works too.
MflNetMatchEnd g_mflNetMatchEnd;

uint8_t mflResultChoiceKind(int32_t localCursor, int32_t peerCursor)
{
    static const uint8_t kKinds[] = {MFL_NET_KIND_AGAIN, MFL_NET_KIND_END, MFL_NET_KIND_MENU};
    // A local cursor on 0 defers to the peer: local 0 and peer 2 give item 2, kind 3, while local
    // 1 and peer 2 stay at item 1, kind 4.
    int32_t item = localCursor == 0 ? peerCursor : localCursor;
    return item >= 0 && item < int32_t(sizeof kKinds) ? kKinds[item] : 0;
}

void mflResultScreenTask()
{
    if (g_mflNetMatchEnd.kindSet)
        g_mflNetMatchEnd.kindSet(mflResultChoiceKind(mflRootCursor(), mflBreak.net.peer.cursor));
}

void mflNetMatchOver()
{
    if (g_mflNetMatchEnd.matchOver)
        g_mflNetMatchEnd.matchOver();
}

int32_t mflNetBreakCallbackAdd(int32_t (*fn)())
{
    if (!g_mflNetMatchEnd.callbackAdd)
        return 0;
    int32_t handle = g_mflNetMatchEnd.callbackAdd(fn);
    // Failure, zero or negative, becomes 0, which the cancel below ignores, so callers can hand
    // back the result unchecked.
    return handle > 0 ? handle : 0;
}

void mflNetBreakCallbackCancel(int32_t handle)
{
    if (handle > 0 && g_mflNetMatchEnd.callbackCancel)
        g_mflNetMatchEnd.callbackCancel(handle);
}

int32_t mflNetLossHeld() { return g_mflNetMatchEnd.lossHeld ? g_mflNetMatchEnd.lossHeld() : 0; }

void mflNetLossEnd()
{
    if (g_mflNetMatchEnd.lossEnd)
        g_mflNetMatchEnd.lossEnd();
}

int32_t mflNetSend(const void *msg, uint32_t bytes)
{
    // A null message also answers 0, without reaching the table's send.
    return msg && g_mflNetMatchEnd.send ? g_mflNetMatchEnd.send(msg, bytes) : 0;
}
