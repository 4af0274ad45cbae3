// The end of a network match in the match flow.  Both stations end the
// match in the break menu after the last period, whose root list is then
// the end-of-match menu: its choice becomes the session's match kind, and
// the break task (or the pause menu's quit) moves the session on from its
// match frames to the end of the match.  The session is reached through a
// table the network game fills; empty (offline) nothing happens.
//
// While a break runs, the session's frame callback list holds the break's
// callback, so that a session ending on a lost connection waits for the
// break menu to close before it stops the transport.  A connection lost
// in the end-of-match menu is held by the match layer until the choice is
// made; the session then ends on it instead of on the choice.
#pragma once

#include <cstdint>

struct MflNetMatchEnd {
    void (*kindSet)(uint8_t kind);   // the session's match kind
    void (*matchOver)();             // the session: match frames -> end of match
    int32_t (*callbackAdd)(int32_t (*fn)());   // the session's frame callback list: a handle
    void (*callbackCancel)(int32_t handle);
    int32_t (*lossHeld)();           // 1: the connection was lost and the loss held
    void (*lossEnd)();               // the session ends on the held loss
    // A break message to the peer (its state record, message 35, or a
    // report chunk, message 36): 0 when it could not be sent.
    int32_t (*send)(const void *msg, uint32_t bytes);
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
// The break's callback in the session's list (0 when none is kept) and
// its cancelling.
int32_t mflNetBreakCallbackAdd(int32_t (*fn)());
void    mflNetBreakCallbackCancel(int32_t handle);
// 1 when the connection was lost during the end-of-match menu; the session
// then ends on that loss.
int32_t mflNetLossHeld();
void    mflNetLossEnd();
// A break message to the peer through the table's send (0 when it was not
// sent, or offline).
int32_t mflNetSend(const void *msg, uint32_t bytes);
