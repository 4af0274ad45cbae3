// The play-safe test the team AI and two outfield states ask: whether the
// player should keep the ball away from danger rather than play forward, by
// where the play is, the AI's pressure count, the tie-break score against
// his team's lead setting, and the match minute.
#include "prg/ai/ai_scratch.h"
#include "prg/ai/zones.h"
#include "prg/data/team_sheet.h"
#include "prg/match/rules/clock.h"
#include "prg/keeper/gk_local.h"
#include "prg/match/rules/rules.h"
#include "prg/match/people/squad.h"

using namespace gk;

// One of his ten team-mates is off the pitch.
static bool mateMissing(const PlayerObject *p)
{
    int32_t first = mtOwnTeamFirstId(p->id);
    for (int32_t i = 0; i < 11; i++) {
        PlayerObject *q = actPlayerById(first + i);
        if (!q || q == p)
            continue;
        const MatchPlayerRecord *rec = mtPlayerRecordOf(q);
        if (rec && rec->onPitch == 0)
            return true;
    }
    return false;
}

// 1 during 2 seconds of every `window` seconds.
static bool inWindow(int32_t window)
{
    uint32_t fr = gameSettings.frameRate ? gameSettings.frameRate : 60;
    uint32_t t = gameSettings.matchFrame % (static_cast<uint32_t>(window) * fr) / fr;
    return t <= 1;
}

int32_t gkPlaySafeTest(PlayerObject *player)
{
    PlayerObject *p = player;
    int32_t period = gameSettings.currentPeriod;
    // The match minute already counts from the period's start minute.
    uint8_t minute = mtMatchMinute();
    if (actDistSqToOwnGoal(p) < 4096u * 4096u || static_cast<float>(sideSign(p)) * px(0) < -8985.0f ||
        cpuPlayDepthBand(p->id) == 4)
        return 1;
    int32_t A = aiScratch.playTicks, B = aiScratch.alertCount;
    if ((A >= 64 || (B == 0 && A >= 48)) && inWindow(cpuPlayInOwnHalf(p) ? 7 : 10))
        return 1;
    int32_t d = gkTieScore(p->team) - gkTieScore(p->team ^ 1);
    int32_t w = g_teamTactics[p->team & 1].leadSetting;
    if (d >= w + 2)
        return 1;
    if (d == 0) {
        if (period == 0)
            return minute <= 40 ? 1 : 0;
        if (period == 1)
            return minute <= 80 ? 1 : 0;
        return 0;
    }
    if (period >= 1 && d >= w + 1)
        return 0;
    if (d >= 0 && mateMissing(p))
        return 0;
    return period == 0 ? 1 : 0;
}
