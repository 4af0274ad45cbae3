// The clip player: variants from the phrase queue become clips on voice
// channel 0, each step a recorded clip joined, where its descriptor says
// so, with a team name, a player's name, a number or a score.
#include "prg/commentary/cmt_local.h"

#include "core/random.h"
#include "prg/data/gamedb.h"
#include "prg/data/option_data.h"
#include "prg/data/team_sheet.h"
#include "prg/match/record/stats.h"
#include "prg/match/people/squad.h"
#include "prg/match/rules/rules.h"

namespace {

// Turns queued phrase variants into voice commands. cmtQueuePlay takes variants off the ring,
// playVariant walks their steps, and a step becomes a plain clip, a clip with a name or a
// compound, which goes out through cmtClipQueue. Names come from tables in the shared context, so
// cmtTeamNameClipsSet and cmtPlayerNameClipsSet have to fill them before a phrase with a name is
// played. Two values stand for silence, CMT_CLIP_NONE and CLIP_UNSET, and cmtClipQueue drops both.
constexpr uint32_t CLIP_UNSET = 0xffffffffu;   // -1: nothing to say
enum : uint32_t {
    CLIP_NUMBER = 0x20000,          // shirt numbers 0-98
    CLIP_NUMBER_LAST = 0x20062,
    CLIP_NUMBER_2 = 0x20e44,        // the same numbers in their second form
    CLIP_NUMBER_2_LAST = 0x20ea6,
    CLIP_GOALS = 0x22e90,           // a team's goal count
    CLIP_COUNT_FORM0 = 142815,      // the numbers 1-15 in three forms
    CLIP_COUNT_FORM1 = 142830,
    CLIP_COUNT_FORM2 = 142845,
};
enum : int32_t {
    SOUND_OPTION_NAME_MODE = 6,
    NAME_MODE_NONE = 1,
    NAME_MODE_NUMBERS = 2,
    SHIRT_NUMBER_LIMIT = 99,
    SCORE_LIMIT = 9,
    USER_TEAM_A = 289,
    USER_TEAM_B = 290,
    SLOT_VERSUS = 4,
    SLOT_COMPOUND_PLAYER = 7,
};
const uint32_t s_genericTeamClips[4] = {143781, 143977, 144173, 144369};
// Row starts of a triangular layout: row h holds the h + 1 clips for the scores h-0 to h-h, so the
// starts lie 1, 2, 3 and so on apart. Three-one in this table is 0x22e54 + 1 = 0x22e55. Row 10
// ends just before CLIP_GOALS.
const uint32_t s_scoreX[11] = {0x22e4e, 0x22e4f, 0x22e51, 0x22e54, 0x22e58, 0x22e5d,
                               0x22e63, 0x22e6a, 0x22e72, 0x22e7b, 0x22e85};
const uint32_t s_scoreY[11] = {0x22e0c, 0x22e0d, 0x22e0f, 0x22e12, 0x22e16, 0x22e1b,
                               0x22e21, 0x22e28, 0x22e30, 0x22e39, 0x22e43};
// Per setting: does form 1 read table X?  Languages 4 and 1 do.
const bool s_formOneIsX[CMT_SETTINGS] = {false, true, false, false, true, false};
// The stored order of a team's four clips: kind 2, kind 3, kind 0, kind 1.
const int32_t s_storedKind[4] = {2, 3, 0, 1};
// Indexed by cdExtraPause. Entry 0 is zero, so playVariant then makes no random draw; the others
// add ten times a draw of that range to the step's own pause.
const int32_t s_extraPauseRange[4] = {0, 15, 20, 50};

// Shirt numbers count as no name here, just like the two silent values. Name modes 1 and 2 in
// playNamed rest on this: they pass over a player known only by number, while mode 0 still says
// the number.
bool noSpokenName(uint32_t clip)
{
    return (clip >= CLIP_NUMBER && clip <= CLIP_NUMBER_LAST) ||
           (clip >= CLIP_NUMBER_2 && clip <= CLIP_NUMBER_2_LAST) || clip == CMT_CLIP_NONE || clip == CLIP_UNSET;
}

// A shirt number's clip in one of its two forms; a number of 99 or more
// would reach the spoken names, so it says nothing.
uint32_t shirtClip(uint32_t base, int32_t number)
{
    return number >= 0 && number < SHIRT_NUMBER_LIMIT ? base + uint32_t(number) : CMT_CLIP_NONE;
}

// In a shootout the count comes from a team statistic instead of the match score, and cmtClipScore
// speaks that count.
int32_t goalsOf(int32_t side)
{
    return gameSettings.matchType == CMT_MODE_SHOOTOUT ? mtTeamStatWord5(side) : cmtScore(side);
}

// Keeps two cases apart. No reference gives CMT_NAME_NONE, which ends in silence; a stored 0xffff
// gives 0, which playerClipsSet ends up reading as a call for the shirt number.
int32_t storedNameId(int32_t playerId, int32_t kind)
{
    const uint16_t *p = dbPlayerCallNameRef(playerId, kind);
    if (!p)
        return CMT_NAME_NONE;
    return *p == 0xffff ? 0 : *p;
}

void playerClipsSet(uint32_t *clips, int32_t nameId, int32_t number, const CmtTable &table)
{
    uint32_t clip = cmtClipOfNameId(nameId);
    clips[0] = clip;
    clips[1] = clips[2] = clips[3] = CLIP_UNSET;
    // Name id 0 lands exactly on CLIP_NUMBER, so the shirt number stands in for the name. Number
    // 10 gives 0x2000a and 0x20e4e, and kinds 2 and 3 stay unset.
    if (clip == CLIP_NUMBER) {
        clips[0] = shirtClip(CLIP_NUMBER, number);
        clips[1] = shirtClip(CLIP_NUMBER_2, number);
        return;
    }
    if (clip == CMT_CLIP_NONE)
        return;
    // The search runs to the end, so among pairs for the same clip the last one wins. Without a
    // pair the three alternatives stay CLIP_UNSET.
    for (const CmtNamePair &p : table.namePairs)
        if (p.clip == clip)
            clips[1] = clips[2] = clips[3] = p.alternative;
}

// The name step of kind 1 (name first) or kind 2 (clip first).
void playNamed(ClipDescriptor d, int32_t lead, int32_t pause)
{
    uint32_t mode = cdNameMode(d), slot = cdSlot(d), clip = cdClip(d);
    // Mode 3 drops the whole step, the recorded clip included.
    if (mode == 3)
        return;
    if (cdKind(d) == 1) {
        int32_t namePause = 0, clipPause = pause;
        // The pause moves from the clip to the name. The versus slot gets none here, because
        // cmtTeamVersusClips already puts it after the first team's name.
        if (cdNamePause(d) == 1) {
            namePause = slot == SLOT_VERSUS ? 0 : pause;
            clipPause = 0;
        }
        uint32_t name = cmtNameSlotClip(int32_t(slot), pause);
        bool none = noSpokenName(name);
        // Mode 2 insists on a name and gives up the step without one; mode 1 only leaves the name
        // out and keeps the clip.
        if (mode == 2 && none)
            return;
        if (!(mode == 1 && none))
            cmtClipQueue(name, 0, namePause);
        cmtClipQueue(clip, lead, clipPause);
        return;
    }
    if (mode == 2) {
        uint32_t name = cmtNameSlotClip(int32_t(slot), pause);
        if (noSpokenName(name))
            return;
        cmtClipQueue(clip, 0, pause);
        cmtClipQueue(name, lead, 0);
        return;
    }
    // The clip goes out before the slot is resolved: cmtNameSlotClip may itself queue the first
    // part of a team pair or a score, and that part has to follow the clip.
    cmtClipQueue(clip, 0, pause);
    uint32_t name = cmtNameSlotClip(int32_t(slot), pause);
    if (!(mode == 1 && noSpokenName(name)))
        cmtClipQueue(name, lead, 0);
}

// Plays a variant's steps; 0 when a break marker stopped it.
int32_t playVariant(const PhraseVariant &v)
{
    for (uint32_t i = 0; i < v.stepCount; i++) {
        const PhraseStep &s = v.steps[i];
        if (s.descriptor == CMT_BREAK)
            return 0;
        int32_t pause = s.pause;
        if (int32_t range = s_extraPauseRange[cdExtraPause(s.descriptor)])
            pause += 10 * cmtRandom(range);
        switch (cdKind(s.descriptor)) {
        case 0: cmtClipQueue(cdClip(s.descriptor), s.lead, pause); break;
        case 3: cmtClipCompound(s.descriptor, s.lead, pause); break;
        default: playNamed(s.descriptor, s.lead, pause); break;
        }
    }
    return 1;
}

}  // namespace

const uint32_t *cmtScoreTable(int32_t form)
{
    // Form 2 takes whichever table form 1 does not. In language 1, form 1 reads X and form 2 reads
    // Y; in language 0 it is the other way round.
    bool x = s_formOneIsX[cmtGetContext()->language % CMT_SETTINGS];
    return (form == 1) == x ? s_scoreX : s_scoreY;
}

int32_t cmtQueuePlay(void)
{
    CmtQueue &q = *cmtQueue();
    while (q.count != 0) {
        const PhraseVariant *v = q.slot[q.head];
        // The slot is released before it is played, so a variant stopped by a break marker does
        // not come round again. The variants behind it stay queued for the next call.
        q.count--;
        q.head = (q.head + 1) % CMT_QUEUE_SLOTS;
        if (v && !playVariant(*v))
            break;
    }
    return 0;
}

// Returns the one clip the caller still has to queue. The versus slot, the two-part slots and
// score form 4 queue their earlier parts on the way, so a call has side effects: make it once per
// step, at the point where the words belong.
uint32_t cmtNameSlotClip(int32_t type, int32_t pause)
{
    const CommentaryContext &c = *cmtGetContext();
    int32_t s = c.subjectSide;
    switch (type) {
    case 0: case 3: case 27: case 28: case 29: case 30: return cmtTeamNameClip(s ^ 1, 0);
    case 1: case 2: case 23: return cmtTeamNameClip(s, 0);
    case 4: return cmtTeamVersusClips(pause);
    case 5: return cmtTeamNameClip(s, 2);
    case 6: case 7: case 8: case 9: return cmtPlayerNameClip(c.subjectPlayerSide, c.subjectPlayerSlot, type - 6);
    case 10: return cmtClipScore(1);
    case 11: case 12: case 13: return cmtClipScore(type - 9);
    case 14: case 15: case 16: return cmtNumberClip(type - 14);
    case 17: case 18: case 19: case 20: case 21: return CLIP_UNSET;
    case 22: case 24: cmtClipQueue(cmtTeamNameClip(0, 0), 0, 0); return cmtTeamNameClip(1, 0);
    case 25: cmtClipQueue(cmtTeamNameClip(0, 0), 0, 0); return cmtTeamNameClip(s, 0);
    case 26: cmtClipQueue(cmtTeamNameClip(s, 0), 0, 0); return cmtClipScore(1);
    default: return 0;
    }
}

uint32_t cmtClipScore(int32_t form)
{
    int32_t g0 = goalsOf(0), g1 = goalsOf(1);
    int32_t h = g0 >= g1 ? g0 : g1, l = g0 >= g1 ? g1 : g0;
    if (form == 4) {
        // Form 4 spells the score out as team, goals, team, goals, with the last part returned. If
        // either name is CLIP_UNSET it falls back to the single score clip of form 1.
        if (cmtTeamNameClip(0, 0) != CLIP_UNSET && cmtTeamNameClip(1, 0) != CLIP_UNSET) {
            cmtClipQueue(cmtTeamNameClip(0, 0), 0, 0);
            cmtClipQueue(CLIP_GOALS + uint32_t(g0), 0, 0);
            cmtClipQueue(cmtTeamNameClip(1, 0), 0, 0);
            return CLIP_GOALS + uint32_t(g1);
        }
        form = 1;
    }
    if (form == 3)
        return CMT_CLIP_NONE;
    if (form != 1 && form != 2)
        return uint32_t(form);
    // The higher count picks the row and the lower one the clip in it, so 1-3 and 3-1 share a
    // clip. From nine goals on the score is left unsaid.
    if (h >= SCORE_LIMIT || l >= SCORE_LIMIT || l < 0)
        return CMT_CLIP_NONE;
    return cmtScoreTable(form)[h] + uint32_t(l);
}

// Queues team name, clip and a closing part chosen by the slot. Slots below 7 have no closing
// part, and slots above 10 queue nothing. None of the closing parts queues clips while it is
// looked up, so the team name still comes first.
void cmtClipCompound(ClipDescriptor d, int32_t lead, int32_t pause)
{
    const CommentaryContext &c = *cmtGetContext();
    int32_t type = int32_t(cdSlot(d)), s = c.subjectSide;
    if (type > 10)
        return;
    uint32_t a = cmtTeamNameClip(s, 0), last = CLIP_UNSET;
    if (type == SLOT_COMPOUND_PLAYER)
        last = cmtPlayerNameClip(c.subjectPlayerSide, c.subjectPlayerSlot, 0);
    else if (type == 8)
        last = a;
    else if (type == 9)
        last = cmtClipScore(1);
    else if (type == 10)
        last = cmtNumberClip(0);
    cmtClipQueue(a, 0, 0);
    cmtClipQueue(cdClip(d), lead, type == SLOT_COMPOUND_PLAYER ? pause : 0);
    cmtClipQueue(last, 0, 0);
}

uint32_t cmtTeamNameClip(int32_t side, int32_t kind)
{
    return cmtGetContext()->teamNameClips[side >= 2 || side < 0 ? 0 : side][kind & 3];
}

uint32_t cmtPlayerNameClip(int32_t side, int32_t slot, int32_t kind)
{
    const CommentaryContext &c = *cmtGetContext();
    if (side < 0 || side > 1 || slot < 0 || slot >= CMT_SQUAD || kind < 0 || kind > 3)
        return CMT_CLIP_NONE;
    const uint8_t *o = optSoundOptions();
    int32_t mode = o ? o[SOUND_OPTION_NAME_MODE] : 0;
    if (mode == NAME_MODE_NONE)
        return CMT_CLIP_NONE;
    // The option is read on each call, so a change takes effect without refilling the tables. Kind
    // 0 uses the first form of the number, kinds 1 to 3 the second.
    if (mode == NAME_MODE_NUMBERS)
        return shirtClip(kind == 0 ? CLIP_NUMBER : CLIP_NUMBER_2, c.shirtNumbers[side][slot]);
    return c.playerNameClips[side][slot][kind];
}

uint32_t cmtNumberClip(int32_t form)
{
    static const uint32_t s_base[3] = {CLIP_COUNT_FORM0, CLIP_COUNT_FORM1, CLIP_COUNT_FORM2};
    // The context's number has to be 1 to 15, which cmtSetNumber sees to. Number 7 in form 0 is
    // 142815 + 7 - 1 = 142821; a 16 would run into the next form.
    return s_base[form >= 0 && form < 3 ? form : 0] + cmtGetContext()->number - 1;
}

uint32_t cmtTeamVersusClips(int32_t pause)
{
    uint32_t first = cmtTeamNameClip(0, 2), second = cmtTeamNameClip(1, 3);
    // Both names are checked before either is queued, so half a pairing is not spoken.
    if (first == CLIP_UNSET || second == CLIP_UNSET)
        return CLIP_UNSET;
    cmtClipQueue(first, 0, pause);
    return second;
}

void cmtClipQueue(uint32_t clip, int32_t lead, int32_t pause)
{
    if (clip == CMT_CLIP_NONE || clip == CLIP_UNSET)
        return;
    cmtVoiceCmd(0, int32_t(clip), lead, CMT_VOLUME, pause);
}

void cmtTeamNameClipsSet(int32_t side)
{
    CommentaryContext &c = *cmtGetContext();
    const CmtTable &t = *cmtTableOf(c.language);
    int32_t team = dbTeamResolveUser(matchSetup.teamId[side]);
    for (int32_t i = 0; i < 4; i++) {
        uint32_t clip = CMT_CLIP_NONE;
        // The two user teams take generic clips; other teams need all four of their entries inside
        // the table. Team 5 reads entries 20 to 23, and entry 20 is filed under kind 2.
        if (team == USER_TEAM_A || team == USER_TEAM_B)
            clip = s_genericTeamClips[s_storedKind[i]];
        else if (team >= 0 && size_t(team) * 4 + 4 <= t.teamNameClips.size())
            clip = t.teamNameClips[size_t(team) * 4 + size_t(i)];
        c.teamNameClips[side][s_storedKind[i]] = clip;
    }
}

void cmtPlayerNameClipsSet(void)
{
    CommentaryContext &c = *cmtGetContext();
    const CmtTable &t = *cmtTableOf(c.language);
    for (int32_t side = 0; side < 2; side++) {
        int32_t team = matchSetup.teamId[side], kind = dbTeamKind(team);
        for (int32_t slot = 0; slot < CMT_SQUAD; slot++) {
            int32_t number = dbSquadNumberChecked(team, slot);
            // Kept as a byte: a number of -1 would become 255, which shirtClip still turns away.
            c.shirtNumbers[side][slot] = uint8_t(number);
            int32_t id = storedNameId(mtPlayerRecords[side][slot].dbPlayerId, kind);
            playerClipsSet(c.playerNameClips[side][slot], id, number, t);
        }
    }
}

uint32_t cmtClipOfNameId(int32_t id)
{
    return id == CMT_NAME_NONE ? CMT_CLIP_NONE : uint32_t(id) + CLIP_NUMBER;
}
