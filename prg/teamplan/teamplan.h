// The team plan's records and their match side: a team's stored plan
// applied to a match side, the plan a network peer sends (line-up, kickers,
// pending substitutions), and each side's editable copy of its squad that
// the team-plan screens edit and write back to the match.  No SDL or GL:
// the runner links it; name pictures are made through a hook the game sets.
#pragma once

#include <cstdint>

#include "prg/data/db_records.h"

enum : int32_t {
    TP_SQUAD = 32,
    TP_ELEVEN = 11,
    TP_SUBS = 7,
    TP_PORTS = 8,
    TP_ABILITY_WORDS = 12,
    TP_NAME_BYTES = 49,         // sixteen characters of up to three bytes, and the end
    TP_NEUTRAL_TEAM = 0xFFFF,
    TP_NONE = 255,
};

// Modes of tpApplyPlanToMatch.
enum : int32_t {
    TP_APPLY_STRATEGIES = 0,   // strategies only
    TP_APPLY_OWN = 1,          // line-up too, the plan's marking; marks the side's plan as applied
    TP_APPLY_STORED = 2,       // line-up too; the match keeps its marking
    TP_APPLY_SCENE = 3,        // the line-up scene's application
};

// modeFlags of a team-plan session: the kind in the low four bits.
enum : uint32_t {
    TP_KIND_MASK = 0x0F,
    TP_FLAG_PRESET = 0x10,     // a formation-preset session
    TP_FLAG_NETWORK = 0x40,
};
inline int32_t tpKind(uint32_t modeFlags) { return int32_t(modeFlags & TP_KIND_MASK); }
// Both sides edit one shared squad (training).
inline bool tpSharedSquad(uint32_t modeFlags) { return tpKind(modeFlags) == 3 || tpKind(modeFlags) == 4; }

// A side's final plan as a network peer sends it, and the match's own
// export of a side.
struct TeamSquadPlan {
    uint8_t      kicker1;          // line-up position 0-10 of the first kicker; 255 none
    uint8_t      kicker2;          // line-up position of the second kicker
    uint8_t      setPiece2;        // the match's third and fourth set-piece bytes
    uint8_t      setPiece3;
    uint8_t      subs[TP_SUBS][2]; // {squad index coming on, going off}; empty 255, 255
    uint8_t      subCount;         // pending substitutions
    uint8_t      zero;
    TeamPlanBody body;             // bytes 6-627 of a stored plan
};
static_assert(sizeof(TeamSquadPlan) == 642);
static_assert(__builtin_offsetof(TeamSquadPlan, subCount) == 18);
static_assert(__builtin_offsetof(TeamSquadPlan, body) == 20);

// Stored plans and the match.
// The plan body exported from the match side, under the team id of the
// side's team (a user team's source team); the code bytes are kept.
void    tpPlanRecordFromMatch(int32_t side, TeamPlanRecord *rec);
// 1 when applied; 0 for a bad side, a null record or the neutral plan.
int32_t tpApplyPlanToMatch(int32_t side, const TeamPlanRecord *rec, int32_t mode);
// Marking kind 1 and no target for all eleven in all three slots.
void    tpPlanSlotsNeutral(TeamPlanRecord *rec);
void    tpSquadPlanApply(int32_t side, const TeamSquadPlan *plan);
void    tpSquadPlanFromMatch(int32_t side, TeamSquadPlan *plan);
// Set when a stored plan was applied to (or loaded for) the side in this
// session; cleared when a network game, a career match or a match set-up starts.
extern uint8_t tpPlanApplied[2];
void    tpPlanAppliedClear();
// The match set-up's step: each side starts from its team's stored plan
// (the option data's, or the database's when there is none).
void    tpMatchSetupPlans();

// The side's choices that are written back to the match: the strategy
// slot being edited, the drill's players, the kickers of the current
// restart, the pending substitutions, the port bindings and the plan body.
struct TeamPlanMatchChoices {
    uint8_t      activeSlot;            // strategy slot being edited 0-2
    uint8_t      drillSelect[TP_ELEVEN];
    uint8_t      kicker1, kicker2;      // squad indices of the current restart's kickers; 255 none
    uint8_t      kickerMode;            // 0 none, 1 one kicker, 2 two
    uint8_t      restartKind;           // set-piece kind 0-4 of the current restart; 255 none
    uint8_t      subs[TP_SUBS][2];      // {on, off} squad indices
    uint8_t      subCount;
    uint8_t      portPlayer[TP_PORTS];  // squad index bound to each controller port; 255 none
    uint8_t      unused;
    TeamPlanBody body;
};

// The side's copy of its squad that the screens edit.
struct TeamPlanWork {
    uint16_t teamId;                    // 0xFFFF not known yet
    uint16_t nameSource;                // the team whose name and code are shown and stored
    uint8_t  selectableCount;
    uint8_t  squadSize;
    uint8_t  restrictedLimit;
    uint8_t  restrictedSquadLimit;
    uint8_t  ownX[10], ownY[10], ownRoles[TP_ELEVEN];   // the team's own formation
    uint8_t  sheetBytes[TP_ELEVEN];
    uint8_t  memberValueA[TP_SQUAD];
    uint8_t  available[TP_SQUAD];
    uint8_t  eligible[TP_SQUAD];
    uint8_t  shirtNumber[TP_SQUAD];     // number + 1
    uint8_t  staminaPercent[TP_SQUAD];
    uint8_t  memberValueB[TP_SQUAD];
    uint8_t  statusIcon[TP_SQUAD];
    uint8_t  yellowCards[TP_SQUAD];
    uint8_t  sentOff[TP_SQUAD];
    uint8_t  cardIcon[TP_SQUAD];
    uint8_t  memberValueC[TP_SQUAD];
    uint8_t  restricted[TP_SQUAD];
    uint8_t  excluded[TP_SQUAD];
    uint8_t  memberValueE[TP_SQUAD];
    uint8_t  unused[2];
    const char *names[TP_SQUAD];
    // The database's names, kept here: its lookup answers in one buffer.
    char        nameText[TP_SQUAD][TP_NAME_BYTES];
    void       *nameTextures[TP_SQUAD];
    uint8_t     nameBaked[TP_SQUAD];
    uint32_t abilities[TP_SQUAD][TP_ABILITY_WORDS];
    uint16_t playerIds[TP_SQUAD];
    uint8_t  mateValues[TP_SQUAD][TP_SQUAD];
    uint8_t  subsLeft;
    uint8_t  viewSide;
    uint8_t  outsideMatch;
    uint8_t  presetSession;
    uint8_t  competitionFlag;
    uint8_t  controlScheme;
    TeamPlanMatchChoices match;        // written back by tpWorkApplyToMatch
};

// Name pictures: made and freed through the UI (the game sets the hooks;
// the runner leaves them empty and the work record gets none).
struct TpNamePictureHooks {
    void *(*bake)(int32_t font, const char *text);
    void  (*release)(void *picture);
};
void tpNamePictureHooksSet(const TpNamePictureHooks *hooks);
enum : int32_t { TP_NAME_FONT = 23 };

// Work record and the stored formats.
void    tpWorkFromRecord(TeamPlanWork *w, const TeamPlanRecord *rec, int32_t mode, int32_t keepMarking);
void    tpWorkToRecord(const TeamPlanWork *w, TeamPlanRecord *rec);
void    tpWorkToSquadPlan(const TeamPlanWork *w, TeamSquadPlan *plan);
void    tpWorkLoadRecord(TeamPlanWork *w, const TeamPlanRecord *rec, uint32_t modeFlags);
void    tpOwnPlanLoad(int32_t team, TeamPlanRecord *rec);
void    tpTakersRecompute(TeamPlanWork *w);
// The five takers and the captain by the database's rules, over the
// available members.
void    tpTakersCaptainRecompute(TeamPlanWork *w);

// Formation presets: 0-20 ready-made, 21 the team's own formation (taken
// from the source work record; preset 0 without one).  Only the slot's
// grid positions and roles change; a key player who is no longer a centre
// back loses the key-player mode.  Presets above 21 change nothing.
enum : int32_t { TP_PRESETS = 21, TP_PRESET_OWN = 21 };
const char *tpPresetName(int32_t preset);
void    tpFormationPresetApply(const TeamPlanWork *source, TeamStrategySlot *slot, int32_t preset);

// Line-up rules of the line-up and formation screens.  Positions are
// line-up positions 0-31; a player p of a strategy slot is its position
// 0-10.  Role classes are dbPositionClassAlt's fourteen.
// Swaps two positions (a substitution when one is on the pitch and the
// other on the bench): 1 when done, 0 when refused (nothing changes).
int32_t tpLineupSwap(TeamPlanWork *w, int32_t a, int32_t b, uint32_t modeFlags);
// Removes pending substitution `index`; the later ones move down.
void    tpSubRemove(int32_t index, TeamPlanWork *w);
int32_t tpRoleClassAllowed(int32_t cls, int32_t player, const TeamStrategySlot *slot);
int32_t tpRoleAllowed(int32_t cls, int32_t player, const TeamPlanWork *w);
// The role code a class stands for when it is chosen; the classes offered
// by the line of a role code (0 when none; `out` gets up to five).
int32_t tpRoleClassCode(int32_t cls);
int32_t tpRoleClassesOfLine(int32_t code, uint8_t out[5]);
// A new line-up from the database's automatic line-up: every member may
// start with allMembers, else only squad indices 0-10.
void    tpAutoLineup(TeamPlanWork *w, int32_t allMembers);
// The active slot's roles again from where its players stand.
void    tpSlotRolesNormalise(TeamPlanWork *w);
// The ready-made strategy templates 1-7 applied to strategy slot `slot`
// (0 for a bad slot or template); the depth rules they end with: each
// position group moved back to its usual depth, and every field player
// kept within his line's band (2-15, 16-34, 35-47).
enum : int32_t { TP_TEMPLATES = 7 };
int32_t tpTemplateApply(TeamPlanWork *w, int32_t slot, int32_t tmpl);
void    tpSlotDepthRecentre(TeamStrategySlot *slot);
void    tpSlotDepthClamp(TeamStrategySlot *slot);
// The shared squad of the training kinds: side 1's positions 0-10 are
// side 0's 11-21 and the reverse; 22-31 are the same.
void    tpSharedSquadMirror(const TeamPlanWork *w, TeamPlanWork *other);
void    tpSharedSquadRebuild(TeamPlanWork *w, TeamPlanWork *other);
void    tpSharedSquadFix(TeamPlanWork *w, TeamPlanWork *other);
void    tpDrillSelectClearExcluded(TeamPlanWork *w);

// Work record and the match.
void    tpWorkBuild(int32_t side, TeamPlanWork *w, int32_t noPort, uint32_t modeFlags);
void    tpMatchPartFromMatch(int32_t side, TeamPlanMatchChoices *m, int32_t noPort, uint32_t modeFlags);
void    tpMatchPartApply(int32_t side, const TeamPlanMatchChoices *m, uint32_t modeFlags);
void    tpWorkApplyToMatch(int32_t side, const TeamPlanWork *w, uint32_t modeFlags);
int32_t tpSquadCheck(const TeamPlanWork *w, uint32_t modeFlags);
int32_t tpSideTakesRestart(int32_t side);
int32_t tpRestartKind(int32_t side, uint32_t modeFlags);

// A team outside the match (career, edit): the caller's view of its squad.
struct TpSquadView {
    uint16_t teamId;
    uint8_t  port;                       // the editing port; above 7 none
    uint8_t  squadSize;
    uint8_t  restrictedLimit;
    uint8_t  restrictedSquadLimit;
    uint16_t playerIds[TP_SQUAD];
    uint8_t  excluded[TP_SQUAD];
    uint8_t  unavailable[TP_SQUAD];
    uint8_t  condition[TP_SQUAD];        // 0-4, 2 normal: the member's status icon unless unavailable
    uint8_t  restricted[TP_SQUAD];       // counts against the restricted-player limits
    uint8_t  shirtNumber[TP_SQUAD];      // number + 1
    const char *names[TP_SQUAD];
    // The database's names, kept here: its lookup answers in one buffer.
    char        nameText[TP_SQUAD][TP_NAME_BYTES];
    void       *nameTextures[TP_SQUAD];  // null: baked here
    uint8_t  mateValues[TP_SQUAD][TP_SQUAD];
};
// The work-record half of opening a side on a team outside the match; the
// side's own plan goes to ownPlan when it is not null.
void    tpWorkFromSquadView(TeamPlanWork *w, uint32_t modeFlags, int32_t side, const TpSquadView *view,
                            const TeamPlanRecord *rec, TeamPlanRecord *ownPlan);

// Controller bindings and the small readers.
int32_t tpPortSelect(int32_t side, uint32_t modeFlags);
int32_t tpSelectLimit(int32_t side);
int32_t tpPadSidesFind(int32_t side, TeamPlanWork *w);
void    tpPadSidesStore(int32_t side, const TeamPlanWork *w);
void    tpCompetitionFlagRead(TeamPlanWork *w);
void    tpNameTexturesRelease(TeamPlanWork *w);
