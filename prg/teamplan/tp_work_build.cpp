// Building a side's work record: from the running match (the side's 32
// match records, its plan and its own formation) or from a team outside
// the match (the caller's view of the squad and a stored plan).
#include <cstdio>
#include <cstring>

#include "prg/data/db_logic.h"
#include "prg/data/gamedb.h"
#include "prg/data/team_sheet.h"
#include "prg/matchflow/matchflow.h"
#include "prg/match/core/records.h"
#include "prg/match/people/people.h"
#include "prg/match/people/squad.h"
#include "prg/match/rules/rules.h"
#include "prg/teamplan/teamplan.h"
#include "prg/teamplan/tp_local.h"
#include "prg/teamplan/tp_pending.h"

constexpr uint8_t SHARED_SQUAD_SIZE = 22;
constexpr uint8_t SHARED_SIDE1_SELECTABLE = 11;
constexpr uint8_t SUBS_BASE = 3;                 // substitutions allowed: the setting plus 3
constexpr int32_t CAREER_NAME_SOURCE_KIND = 6;
constexpr int32_t DB_PLAN_KIND = 7;              // the edit mode takes the database's plan as own plan
constexpr uint8_t FULL_PERCENT = 100;

static TpNamePictureHooks s_names;

// The hooks are copied, so the caller's struct need not outlive the call. Null empties them, and
// namePictureFill then bakes nothing.
void tpNamePictureHooksSet(const TpNamePictureHooks *hooks) { s_names = hooks ? *hooks : TpNamePictureHooks{}; }

// A name picture baked here when the caller has none; flagged so that
// tpNameTexturesRelease frees it.
static void namePictureFill(TeamPlanWork *w, int si)
{
    // A picture that is already there is kept, whether from the caller or an earlier bake, so a
    // repeated call does not bake twice.
    if (w->nameTextures[si] || !w->names[si] || !s_names.bake)
        return;
    w->nameTextures[si] = s_names.bake(TP_NAME_FONT, w->names[si]);
    w->nameBaked[si] = w->nameTextures[si] != nullptr;
}

// Frees only pictures flagged as baked here; the caller's own pointers stay in place. Call it
// before building into the same record again, since both builders zero the record and would lose
// the pointers. A second call finds no flags and does nothing.
void tpNameTexturesRelease(TeamPlanWork *w)
{
    if (!w)
        return;
    for (int i = 0; i < TP_SQUAD; i++) {
        if (w->nameBaked[i] && w->nameTextures[i] && s_names.release)
            s_names.release(w->nameTextures[i]);
        if (w->nameBaked[i])
            w->nameTextures[i] = nullptr;
        w->nameBaked[i] = 0;
    }
}

static void ownFormationSet(TeamPlanWork *w, const TeamPlanRecord &own)
{
    // Only the first strategy slot counts as the team's own formation.
    const TeamStrategySlot &s = own.body.slots[0];
    std::memcpy(w->ownX, s.posX, sizeof w->ownX);
    std::memcpy(w->ownY, s.posZ, sizeof w->ownY);
    std::memcpy(w->ownRoles, s.posCode, sizeof w->ownRoles);
}

// Current stamina as a percentage of the start value, at most 100; 100
// when the start value has no hundredth to divide by.
static uint8_t staminaPercent(const MatchPlayerRecord &r)
{
    int32_t hundredth = r.staminaMax / 100;
    if (hundredth <= 0)
        return FULL_PERCENT;
    // The cap is needed because the hundredth is rounded down: a start value of 199 gives a
    // hundredth of 1, so full stamina would come out as 199 percent.
    uint32_t pct = r.stamina / uint32_t(hundredth);
    return uint8_t(pct > FULL_PERCENT ? FULL_PERCENT : pct);
}

// Later tests overwrite earlier ones, so their order is the priority: unavailable beats out of
// action, which beats an injury, which beats the plain condition.
static uint8_t statusIcon(const MatchPlayerRecord &r)
{
    uint8_t icon = r.condition;
    if (mtInjuryKindIs2(&r))
        icon = uint8_t(icon + TP_ICON_SECOND_SET);
    int32_t cls = mtInjuryClass(&r);
    if (cls == 1)
        icon = TP_ICON_INJURY_LIGHT;
    else if (cls == 2)
        icon = TP_ICON_INJURY_SERIOUS;
    if (r.outOfAction)
        icon = TP_ICON_OUT_OF_ACTION;
    if (r.benchBlock)
        icon = TP_ICON_UNAVAILABLE;
    return icon;
}

// Counts selectableCount down for each empty squad slot, so the caller must set it to TP_SQUAD
// before the loop.
static void memberFromMatch(TeamPlanWork *w, int32_t side, int i, bool matchKind)
{
    const MatchPlayerRecord &r = mtPlayerRecords[side][i];
    uint16_t id = r.dbPlayerId;
    w->available[i] = w->eligible[i] = 1;
    w->excluded[i] = 0;
    if (id == 0) {   // no player in the squad slot: out of the squad
        w->available[i] = w->eligible[i] = 0;
        w->excluded[i] = 1;
        w->selectableCount--;
    } else {
        w->available[i] = r.onPitch ? 1 : 0;
    }
    uint8_t career[4];
    tpMemberCareerValuesPending(career);
    w->memberValueA[i] = career[0];
    w->memberValueB[i] = career[1];
    w->memberValueC[i] = career[2];
    w->memberValueE[i] = career[3];
    w->nameTextures[i] = tpNamePicturePending(side, i);
    int number = dbSquadNumberChecked(matchSetup.teamId[side], i);
    w->shirtNumber[i] = uint8_t(number + 1);
    w->staminaPercent[i] = staminaPercent(r);
    w->statusIcon[i] = statusIcon(r);
    // For the other kinds both fields keep the zero from the clearing in tpWorkBuild.
    if (matchKind) {
        w->yellowCards[i] = r.cautions;
        w->sentOff[i] = r.sentOff;
    }
    // Shown for exactly one booking; a player with two gets no card icon here.
    w->cardIcon[i] = r.cautions == 1 ? 1 : 0;
    w->restricted[i] = r.restricted;
    w->playerIds[i] = id;
    // The name points into this record's own nameText, so a byte copy of the record would still
    // point at the original's text. An empty slot keeps a null name, which also stops
    // namePictureFill from baking for it.
    w->names[i] = nullptr;
    if (id) {
        std::snprintf(w->nameText[i], sizeof w->nameText[i], "%s", dbPlayerName(id, 0));
        w->names[i] = w->nameText[i];
    }
    std::memcpy(w->abilities[i], r.abilityWords, sizeof w->abilities[i]);
    for (int j = 0; j < TP_SQUAD; j++)
        w->mateValues[i][j] = uint8_t(dbPlayerPairValue(id, mtPlayerRecords[side][j].dbPlayerId));
}

// Who may be brought on or moved: a starter who cannot play after a
// sending-off (or a second booking), a bench member already substituted
// or not available.
static void eligibleFromMatch(TeamPlanWork *w, int32_t side)
{
    // Reads the line-up and the availability bytes, so it must run after both are filled. It only
    // ever clears eligibility.
    const uint8_t *order = w->match.body.lineup;
    for (int p = 0; p < TP_SQUAD; p++) {
        uint8_t si = order[p];
        if (si >= TP_SQUAD)
            continue;
        const MatchPlayerRecord &r = mtPlayerRecords[side][si];
        // A starter needs both conditions: one with two bookings who is still available stays
        // eligible, and so does one who is unavailable without a sending-off or second booking.
        bool off = p < TP_ELEVEN ? !w->available[si] && (r.sentOff || r.cautions >= 2)
                                 : r.subInvolved || !w->available[si];
        if (off)
            w->eligible[si] = 0;
    }
}

void tpWorkBuild(int32_t side, TeamPlanWork *w, int32_t noPort, uint32_t modeFlags)
{
    if (!w || !tpValidSide(side))
        return;
    std::memset(w, 0, sizeof *w);
    // No port is bound to a player until tpPadSidesFind reads the bindings.
    std::memset(w->match.portPlayer, TP_NONE, sizeof w->match.portPlayer);
    // This part brings the line-up that the name pictures, the eligibility test and the takers
    // below depend on.
    tpMatchPartFromMatch(side, &w->match, noPort, modeFlags);
    int32_t kind = tpKind(modeFlags);
    bool shared = tpSharedSquad(modeFlags), matchKind = kind == 0 || kind == 1;
    bool preset = (modeFlags & TP_FLAG_PRESET) != 0;
    w->teamId = w->nameSource = matchSetup.teamId[side];
    w->squadSize = shared ? uint8_t(SHARED_SQUAD_SIZE) : matchRules.squadSize;
    w->restrictedLimit = matchRules.restrictedLimitPitch;
    w->restrictedSquadLimit = matchRules.restrictedLimitSquad;
    int32_t viewFlip = tpViewFlipPending();
    // Kinds other than 0 and 1 always see their own side. For side 0 with no flip, kind 0 gives 0
    // and kind 1 gives 1; a flip swaps the two.
    w->viewSide = uint8_t(side ^ (matchKind ? (viewFlip & 1) ^ (kind == 1) : 0));
    w->selectableCount = TP_SQUAD;
    for (int i = 0; i < TP_SQUAD; i++)
        memberFromMatch(w, side, i, matchKind);
    if (matchKind && !preset && w->selectableCount > w->squadSize)
        w->selectableCount = w->squadSize;
    // Side 1 is fixed at 11, while side 0 gets at least 22: a count of 18 becomes 22, and 25 stays
    // 25.
    if (shared)
        w->selectableCount = side ? SHARED_SIDE1_SELECTABLE
                                  : w->selectableCount < SHARED_SQUAD_SIZE ? SHARED_SQUAD_SIZE : w->selectableCount;
    // Side 1 of a shared squad can select only 11, yet names are needed for all 22, so the picture
    // count is raised separately.
    int named = shared && w->selectableCount < SHARED_SQUAD_SIZE ? SHARED_SQUAD_SIZE : w->selectableCount;
    for (int p = 0; p < named && p < TP_SQUAD; p++)
        if (w->match.body.lineup[p] < TP_SQUAD)
            namePictureFill(w, w->match.body.lineup[p]);
    eligibleFromMatch(w, side);
    std::memcpy(w->sheetBytes, g_teamSheet[side].lineupWork, sizeof w->sheetBytes);
    TeamPlanRecord own;
    tpOwnPlanLoad(w->teamId, &own);
    ownFormationSet(w, own);
    // Worked out as a signed number so that more substitutions made than allowed ends at 0 instead
    // of wrapping. A setting of 2 with one made leaves 2 + 3 - 1 = 4.
    int left = int(matchSetup.subsSetting) + SUBS_BASE - int(matchState.subsMade[side]);
    w->subsLeft = matchKind && !preset ? uint8_t(left < 0 ? 0 : left) : uint8_t(TP_NONE);
    w->outsideMatch = matchKind ? 0 : 1;
    w->presetSession = 0;
    tpCompetitionFlagRead(w);
    // Comes last because it reads the line-up, availability and player ids filled above. It sets
    // the takers and leaves the captain alone.
    tpTakersRecompute(w);
}

// Excluded members go to the back of the line-up order: each swaps with
// the first member after it who is not excluded.
static void excludedToBack(TeamPlanWork *w)
{
    uint8_t *order = w->match.body.lineup;
    // Each swap pushes the excluded member one step on, where the loop meets him again. With X
    // excluded, A X B C becomes A B X C and then A B C X, so the others keep their order. Entries
    // naming no squad member stay put.
    for (int p = 0; p < TP_SQUAD; p++) {
        if (order[p] >= TP_SQUAD || !w->excluded[order[p]])
            continue;
        for (int q = p + 1; q < TP_SQUAD; q++) {
            if (order[q] < TP_SQUAD && !w->excluded[order[q]]) {
                uint8_t t = order[p];
                order[p] = order[q];
                order[q] = t;
                break;
            }
        }
    }
}

static void memberFromView(TeamPlanWork *w, const TpSquadView *v, int i)
{
    uint16_t id = v->playerIds[i];
    w->eligible[i] = 1;
    w->excluded[i] = v->excluded[i] ? 1 : 0;
    w->available[i] = !v->excluded[i] && !v->unavailable[i];
    w->shirtNumber[i] = v->shirtNumber[i];
    w->staminaPercent[i] = FULL_PERCENT;
    w->statusIcon[i] = v->unavailable[i] ? uint8_t(TP_ICON_UNAVAILABLE) : v->condition[i];
    w->restricted[i] = v->restricted[i] ? 1 : 0;
    if (w->excluded[i])
        w->selectableCount--;
    w->playerIds[i] = id;
    // Names and pictures are borrowed pointers, so the caller must keep them alive as long as the
    // work record uses them.
    w->names[i] = v->names[i];
    w->nameTextures[i] = v->nameTextures[i];
    // Needs the name and picture set just above: it bakes only when the view brought no picture.
    namePictureFill(w, i);
    // An empty slot, or a player without an attribute block, keeps the zeros from the clearing of
    // the record.
    if (const PlayerAttrBlock *b = id ? dbPlayerAttrBlock(id) : nullptr)
        mflPackedFieldsCopy(w->abilities[i], b->w);
    std::memcpy(w->mateValues[i], v->mateValues[i], TP_SQUAD);
}

void tpWorkFromSquadView(TeamPlanWork *w, uint32_t modeFlags, int32_t side, const TpSquadView *view,
                         const TeamPlanRecord *rec, TeamPlanRecord *ownPlan)
{
    if (!w || !view || !rec || !tpValidSide(side))
        return;
    std::memset(w, 0, sizeof *w);
    int32_t kind = tpKind(modeFlags);
    w->viewSide = uint8_t(side);
    w->teamId = view->teamId;
    w->nameSource = kind == CAREER_NAME_SOURCE_KIND ? uint16_t(DB_USER_TEAM_A) : view->teamId;
    w->squadSize = view->squadSize;
    w->restrictedLimit = view->restrictedLimit;
    w->restrictedSquadLimit = view->restrictedSquadLimit;
    w->presetSession = w->outsideMatch = 1;
    w->selectableCount = TP_SQUAD;
    w->subsLeft = TP_NONE;
    std::memset(w->match.portPlayer, TP_NONE, sizeof w->match.portPlayer);
    // Must precede tpWorkFromRecord, which compares the record's player ids with these and passes
    // over excluded members.
    for (int i = 0; i < TP_SQUAD; i++)
        memberFromView(w, view, i);
    // The adjustment runs the other way from tpWorkBuild: here the squad size gives way to the
    // number of selectable members.
    if (w->squadSize > w->selectableCount)
        w->squadSize = w->selectableCount;
    std::memset(w->match.drillSelect, 1, sizeof w->match.drillSelect);
    // Set explicitly because the cleared value 0 would name a real squad member as kicker.
    w->match.kicker1 = w->match.kicker2 = w->match.restartKind = TP_NONE;
    // Mode 3 takes the record's line-up without the repair that modes 1 and 2 run, and the final 1
    // keeps the record's marking.
    tpWorkFromRecord(w, rec, 3, 1);
    // Static, so its contents are shared between calls and the function must not run on two
    // threads at once.
    static TeamPlanRecord own;
    if (kind == DB_PLAN_KIND)
        tpPlanRecordFromDb(&own, w->teamId);
    else
        tpOwnPlanLoad(w->teamId, &own);
    // A user team's plan is loaded from another team's record, so the team id and code are
    // rewritten to mark it as the user's.
    if (tpIsUserTeam(w->teamId)) {
        own.teamId = TP_USER_PLAN_TEAM;
        tpRecordCodeSet(&own, w->nameSource);
    }
    if (ownPlan)
        *ownPlan = own;
    // Has to follow tpWorkFromRecord, which replaces the whole line-up.
    excludedToBack(w);
    ownFormationSet(w, own);
}
