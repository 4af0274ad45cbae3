// The end of a network match in the match flow.  Both stations end the
// match in the break menu after the last period, whose root list is then
// the end-of-match menu: its choice becomes the session's match kind, and
// the break task (or the pause menu's quit) moves the session on from its
// match frames to the end of the match.  The session is reached through a
// table the network game fills; empty (offline) nothing happens.
#pragma once

#include <cstdint>

struct MflNetMatchEnd {
    void (*kindSet)(uint8_t kind);   // the session's match kind
    void (*matchOver)();             // the session: match frames -> end of match
};
extern MflNetMatchEnd g_mflNetMatchEnd;

// The session's match kinds the end-of-match menu chooses.
enum : uint8_t {
    MFL_NET_KIND_AGAIN = 1,   // another match with the same set-up
    MFL_NET_KIND_MENU = 3,    // another match through the pre-match menu
    MFL_NET_KIND_END = 4,     // the session ends
};

// The kind the network end-of-match list gives: the item under the local
// cursor, or the peer's when the local cursor is on the first item; items
// first, second and third give 1, 4 and 3; any other item 0.
uint8_t mflResultChoiceKind(int32_t localCursor, int32_t peerCursor);
// The end-of-match menu's network step, once its choice is made: the
// session takes the chosen kind.
void    mflResultScreenTask();
// The match ended in a network match: the session moves on to its end.
void    mflNetMatchOver();
