// The end of a network match in the match flow (see mf_net_end.h).
#include "prg/matchflow/mf_net_end.h"

#include "prg/matchflow/mf_break.h"
#include "prg/matchflow/mf_pause_frame.h"

MflNetMatchEnd g_mflNetMatchEnd;

uint8_t mflResultChoiceKind(int32_t localCursor, int32_t peerCursor)
{
    static const uint8_t kKinds[] = {MFL_NET_KIND_AGAIN, MFL_NET_KIND_END, MFL_NET_KIND_MENU};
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
