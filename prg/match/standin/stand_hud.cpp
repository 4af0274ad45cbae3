// The HUD's request poller until the HUD exists: the match posts its
// requests as bits of the MatchFlags words and waits on some of them (a
// fade step's answer); the stand-in answers and takes them as the HUD's
// consumers will.
#include "prg/match/present/flags.h"
#include "prg/match/standin/stand_states.h"

namespace {

// The request bits the HUD's consumers take; data bits stay as posted.
struct PollBit {
    MtFlagWord word;
    uint8_t bit;
};
const PollBit s_pollBits[] = {
    {MF_SUB_PANEL, 0}, {MF_HUD_VISIBLE, 0}, {MF_HUD_VISIBLE, 2}, {MF_HUD_VISIBLE, 3},
    {MF_MENU_OVERLAY, 0}, {MF_RUMBLE, 0}, {MF_RUMBLE, 1}, {MF_SIDE_RUMBLE, 0},
    {MF_SCORE_CLOCK_A, 0}, {MF_SCORE_CLOCK_B, 0}, {MF_RADAR, 0}, {MF_RADAR, 1},
    {MF_OUT_OF_PLAY, 0}, {MF_HUD_FADE, 0}, {MF_HUD_FADE, 1}, {MF_HUD_FADE, 2},
    {MF_REPLAY_CAPTION, 0}, {MF_INFO_PANEL, 0}, {MF_INFO_PANEL, 1}, {MF_INFO_PANEL, 3},
    {MF_INFO_PAGE, 0}, {MF_INFO_MODE, 0}, {MF_PLAYER_CAPTION, 0}, {MF_PLAYER_CAPTION, 2},
    {MF_HIGHLIGHT, 1}, {MF_HIGHLIGHT, 4}, {MF_HUD_OPTIONS, 0}, {MF_MARKERS, 0},
    {MF_MARKERS, 2}, {MF_NOTICE, 0}, {MF_NOTICE, 2}, {MF_ADDED_TIME, 2},
    {MF_CHARGE_GAUGE, 0}, {MF_TAKER_PANEL, 0}, {MF_TAKER_PANEL, 2}, {MF_PROFILE, 1},
    {MF_PROFILE_DETAIL, 2}, {MF_PROFILE_PANEL, 0}, {MF_SLOT_PANEL, 0}, {MF_RESULT, 0},
    {MF_RESULT, 2}, {MF_RESULT, 4}, {MF_RESULT, 5}, {MF_RESULT, 6},
    {MF_SHOOTOUT_PANEL, 0}, {MF_SHOOTOUT_PANEL, 2}, {MF_SHOOTOUT_PANEL, 3}, {MF_SHOOTOUT_PANEL, 5},
    {MF_SHOOTOUT_SETUP, 0}, {MF_SHOOTOUT_SETUP, 1}, {MF_SHOOTOUT_SETUP, 3}, {MF_SETPIECE_PROMPT, 0},
    {MF_PEER_MARKS, 4}, {MF_STATUS, 0},
};

}  // namespace

int32_t mtStandHudPoll(MtStandHudTakenFn taken)
{
    // A fade step is answered before the bits are taken: the fade is done.
    if (mtFlagPeek(MF_HUD_FADE, 2))
        mtHudFadeStepAnswer(1);
    int32_t count = 0;
    for (const PollBit &p : s_pollBits) {
        if (mtFlagTake(p.word, p.bit)) {
            count++;
            if (taken)
                taken(p.word, p.bit);
        }
    }
    return count;
}
