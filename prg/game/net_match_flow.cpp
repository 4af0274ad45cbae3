// The network game's match in the game: what the session's states ask of
// the match flow to set the agreed match up, load it, tell its end and
// clean up after it, and the break menus' messages from the peer.  The offline match's own routines do the work; the
// squads, forms and tactics come from the pre-match menu's team set-up,
// which both stations run alike, so nothing here draws on a generator the
// two stations do not share.
#include <cstring>

#include "fs/loader.h"
#include "core/modslot.h"
#include "prg/commentary/commentary.h"
#include "prg/data/fixture.h"
#include "prg/data/option_data.h"
#include "prg/frontend/fe_controllers.h"
#include "prg/frontend/fe_kits.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/match/people/squad.h"
#include "prg/match/present/camera.h"
#include "prg/match/record/stats.h"
#include "prg/match/rules/rules.h"
#include "prg/matchflow/matchflow.h"
#include "prg/matchflow/mf_break.h"
#include "prg/matchflow/mf_net_end.h"
#include "prg/matchflow/mf_officials.h"
#include "prg/matchflow/mf_pause.h"
#include "prg/net/net_match_layer.h"
#include "prg/net/net_match_wire.h"
#include "prg/net/net_session.h"
#include "prg/net/net_session_state.h"
#include "prg/scene/scene.h"
#include "prg/sound/sound.h"
#include "prg/ui/text/font_table.h"
#include "prg/venue/venue.h"
#include "prg/game/wiring.h"

namespace {

enum : uint8_t { KIND_REPLAY = 1 };
enum : int32_t {
    STEP_ASSETS = 3,
    STEP_PLAYERS = 5,
    STEP_LOAD = 6,
    MATCH_FONT = 2,
    BREAK_MODULE = 11,
    PLAYER_ROWS = 2,
    PROFILE_LEVEL_DEFAULT = 5,
    PROFILE_STORED = 1,
    BALL_OF_TEAM_53 = 1,
    DISPLAY_TRAIL_BYTE = 2,
};
constexpr uint16_t kTeamWithOwnBall = 53;
constexpr const char kNoName[] = "Mr. Unknown";

// The two players' controller rows: each takes its station's level and
// stored profile with the name of the peer it belongs to (row 0 the host,
// id 1; row 1 the client, id 2), then row 0 plays home and row 1 away.
void setupProfiles()
{
    for (int32_t row = 0; row < PLAYER_ROWS; row++) {
        ControllerRow &r = g_feControllers.rows[row];
        r.side = FE_SIDE_NONE;
        const uint8_t *profile = optUserProfile(row);
        uint8_t level = profile ? profile[FE_PROFILE_LEVEL] : 0;
        r.level = level > FE_LEVEL_MAX ? uint8_t(PROFILE_LEVEL_DEFAULT) : level;
        r.profileChoice = PROFILE_STORED;
        const NetPeer *peer = netPeerById(row + 1);
        netCopyName(r.name, peer ? peer->name : kNoName, sizeof r.name);
    }
    g_feControllers.rows[0].side = -FE_SIDE_PLAYER;
    g_feControllers.rows[1].side = FE_SIDE_PLAYER;
    feApplyControllerChoices();
}

// The agreed teams' pairing, kits and ball; a replayed match keeps the
// kits it was dressed in.  The contrast variant is the host's, which the
// set-up message brought: the kits' own choice of it is put back.
void setupKits()
{
    feSetTeamPair(matchSetup.teamId[0], matchSetup.teamId[1]);
    if (netSession()->matchKind != KIND_REPLAY) {
        uint8_t contrast = gameSettings.kitContrastVariant;
        feStoreKitChoices();
        gameSettings.kitContrastVariant = contrast;
    }
    if (matchSetup.teamId[0] == kTeamWithOwnBall || matchSetup.teamId[1] == kTeamWithOwnBall)
        matchSetup.ballKind = BALL_OF_TEAM_53;
    mflSetBallKind(matchSetup.ballKind);
    if (const uint8_t *display = optDisplayOptions())
        matchSetup.trailSwitch = display[DISPLAY_TRAIL_BYTE];
    sndMatchAudioRegister();
}

void setupApply()
{
    setupProfiles();
    scnVenueApplySettings();
    setupKits();
}

// The match-asset steps of the front end, one a call, then the match's
// font: 1 once all are done.
int32_t assetsStep()
{
    static int32_t step;
    if (step < STEP_ASSETS) {
        feMatchAssets(step++);
        return 0;
    }
    uiFontLoadCur(MATCH_FONT);
    step = 0;
    return 1;
}

// The load sequence of the offline match, run by the session: the
// commentary module, the records' per-match start, the full loading and
// the scene start.  1 once the scene has started.
int32_t loadStep()
{
    static int32_t step;
    switch (step) {
    case 0:
        if (cmtModuleActivate())
            step = 1;
        return 0;
    case 1:
        mflMatchStartInit();
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_KICKOFF);
        step = 2;
        return 0;
    case 2:
        if (mflMatchLoadStep())
            step = 3;
        return 0;
    default:
        mflMatchSceneStart();
        step = 0;
        return 1;
    }
}

int32_t matchSetupStep(int32_t step)
{
    switch (step) {
    case STEP_ASSETS: return assetsStep();
    case STEP_PLAYERS:
        netGoalDemoDrop();
        if (netSession()->matchKind == KIND_REPLAY) {
            // The same match again, its assets still loaded.
            gameSettings.matchEndRequest = 0;
            mtCameraReset();
            mtStatsStart();
        } else {
            gameNetMatchPrepare();
        }
        mtPlayersSetupFromTeamSheets();
        mtPhaseClear();
        return 1;
    case STEP_LOAD: return loadStep();
    default: return 1;
    }
}

int32_t matchExit() { return gameSettings.matchEndRequest; }
void matchExitSet(int32_t value) { gameSettings.matchEndRequest = uint8_t(value ? 1 : 0); }
int32_t matchOutcome() { return netLayer.results.outcome; }

// What a finished match leaves behind when the next one follows without
// an unload: statistics, ambience, the match sound, the commentary
// session, the scene objects and the break menu's module.
void matchCleanup()
{
    mtStatsStop();
    sndAmbienceEnd();
    sndMatchStateClear();
    cmtSessionEnd();
    objReset();
    sysSlotClear(sysModuleSlot(BREAK_MODULE));
}

// Every match player's working ability block from the stored one, before
// the forms of the day change it.
void playerBlocksAdvance()
{
    for (auto &side : mtPlayerRecords)
        for (MatchPlayerRecord &r : side)
            std::memcpy(r.abilityWords, r.baseAbilityWords, sizeof r.abilityWords);
}

void squadFormApply(int32_t side, const uint8_t *forms32) { mflSquadFormApply(side, forms32, MT_SQUAD_SLOTS); }

// The venue's officials beside the referee the set-up drew (the client
// takes the host's with the set-up message).
void stadiumChoose()
{
    uint8_t *o = matchSetup.officials;
    mflChooseOfficials(matchSetup.teamId[0], matchSetup.teamId[1], 0, 0, 1, &o[0], &o[1], &o[2], &o[3]);
}

// The set-up of the last match, for the next one with the same set-up:
// the fixture and the kit bytes with the contrast variant they were shown
// in.
struct SavedSetup {
    MatchSetup setup;
    uint8_t kitChoice[2];
    uint8_t kitContrast;
    uint8_t kept;
};
SavedSetup s_saved;

void setupSave()
{
    s_saved.setup = matchSetup;
    std::memcpy(s_saved.kitChoice, gameSettings.kitChoice, sizeof s_saved.kitChoice);
    s_saved.kitContrast = gameSettings.kitContrastVariant;
    s_saved.kept = 1;
}

// Over the defaults page 0 wrote: the saved set-up back, the rules reset
// and the squads built again.  Without a saved one the defaults stay.
void replaySetupRestore()
{
    if (s_saved.kept) {
        matchSetup = s_saved.setup;
        std::memcpy(gameSettings.kitChoice, s_saved.kitChoice, sizeof s_saved.kitChoice);
        gameSettings.kitContrastVariant = s_saved.kitContrast;
    }
    mtMatchRulesReset();
    mflBuildMatchSquads();
}

// The break menus of both stations keep each other's state and the host's
// match report: the session's menu event and menu data messages carry the
// break's own two messages, rebuilt here for its receiver.
enum : int32_t { BREAK_STATE_BYTES = 12, BREAK_CHUNK_BYTES = 12 + NET_MENU_DATA_MAX, BREAK_DATA_AT = 12 };
void put16(uint8_t *p, uint16_t v) { std::memcpy(p, &v, sizeof v); }
void put32(uint8_t *p, uint32_t v) { std::memcpy(p, &v, sizeof v); }

void menuEventApply(const uint8_t *event8)
{
    uint8_t msg[BREAK_STATE_BYTES] = {};
    put16(msg, NET_MSG_MENU_EVENT);
    std::memcpy(msg + 4, event8, NET_MENU_EVENT_BYTES);
    mflBreakNetReceive(msg, sizeof msg);
}

void menuDataApply(uint32_t offset, uint32_t length, const uint8_t *data520)
{
    uint8_t msg[BREAK_CHUNK_BYTES] = {};
    put16(msg, NET_MSG_MENU_DATA);
    put32(msg + 4, offset);
    put32(msg + 8, length);
    std::memcpy(msg + BREAK_DATA_AT, data520, NET_MENU_DATA_MAX);
    mflBreakNetReceive(msg, sizeof msg);
}

int32_t pauseMenuOn() { return gameSettings.paused == MFL_PAUSE_OPEN ? 1 : 0; }

// The break's own messages go out as the session's: its state record as
// the menu event (8 bytes behind the type and id), a report chunk as the
// menu data with its offset and length.  0 only when a send failed.
enum : uint32_t { BREAK_RECORD_AT = 4, BREAK_OFFSET_AT = 4, BREAK_LENGTH_AT = 8 };
uint32_t get32(const uint8_t *p)
{
    uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
int32_t breakSend(const void *msg, uint32_t bytes)
{
    const uint8_t *m = static_cast<const uint8_t *>(msg);
    uint16_t type = 0;
    if (bytes >= sizeof type)
        std::memcpy(&type, m, sizeof type);
    int32_t r = -1;
    if (type == NET_MSG_MENU_EVENT && bytes >= uint32_t(BREAK_STATE_BYTES))
        r = netSendMenuEvent(m + BREAK_RECORD_AT);
    else if (type == NET_MSG_MENU_DATA && bytes > uint32_t(BREAK_DATA_AT)) {
        uint32_t data = bytes - BREAK_DATA_AT;
        int32_t length = int32_t(data < uint32_t(NET_MENU_DATA_MAX) ? data : uint32_t(NET_MENU_DATA_MAX));
        r = netSendMenuData(m + BREAK_DATA_AT, get32(m + BREAK_OFFSET_AT), length, get32(m + BREAK_LENGTH_AT));
    }
    return r < 0 ? 0 : 1;
}

int32_t breakCallbackAdd(int32_t (*fn)()) { return netFrameCallbackAdd(fn); }
void breakCallbackCancel(int32_t handle) { netFrameCallbackCancel(handle); }

// The layer's test of a lost connection during a break: the break is
// asked for, and the match flow allows the result.  It allows it once the
// match is over, or while the match is not running: the network game runs
// its match in the session's match frames, not in the match flow's own
// states, so those frames are the running match.  A connection lost in a
// break between periods so ends the match (the session's end waits for
// the break's callback); one lost in the end-of-match menu is held for
// its choice.
int32_t breakAsked() { return gameSettings.breakRequest ? 1 : 0; }
int32_t resultAllowed() { return mflMatchFinished() || netSession()->state[0] != NET_STATE_MATCH ? 1 : 0; }

// The end of the match in the match flow: the end-of-match menu's kind,
// and the session's match frames left for the end of the match (from the
// match frames only: a session already ending keeps its way).
void matchKindSet(uint8_t kind) { netSession()->matchKind = kind; }
void matchOver()
{
    if (netSession()->state[0] == NET_STATE_MATCH)
        netSessionSetState(0, NET_STATE_END);
}

// The finished match counted from this station's side (the host plays
// side 0): its goals less the peer's or, level after play, its shoot-out
// goals less the peer's (the shoot-out decides the match); marked when its
// shoot-out word is set.  Whether the next match replays this one changes
// nothing here.
enum : int32_t { STAT_WORD_SHOOTOUT = 5 };
void resultRecord(int32_t)
{
    int32_t own = netIsHostStation() ? 0 : 1;
    int32_t value = mtTeamScore(own, 0) - mtTeamScore(own ^ 1, 0);
    const MatchTeamRecord *r = mtTeamStatRecord(own);
    const MatchTeamRecord *peer = mtTeamStatRecord(own ^ 1);
    if (value == 0 && r && peer)
        value = r->word[STAT_WORD_SHOOTOUT] - peer->word[STAT_WORD_SHOOTOUT];
    netRecordResult(value, r && r->word[STAT_WORD_SHOOTOUT] != 0 ? 1 : 0);
}

}  // namespace

void gameWireNetMatchFlow()
{
    NetSessionSteps &st = g_netSessionSteps;
    st.setupApply = setupApply;
    st.matchSetupStep = matchSetupStep;
    st.matchExit = matchExit;
    st.matchExitSet = matchExitSet;
    st.matchOutcome = matchOutcome;
    st.matchCleanup = matchCleanup;
    st.playerBlocksAdvance = playerBlocksAdvance;
    st.squadFormApply = squadFormApply;
    st.stadiumChoose = stadiumChoose;
    st.setupSave = setupSave;
    st.replaySetupRestore = replaySetupRestore;
    st.resultRecord = resultRecord;
    g_mflNetMatchEnd = {matchKindSet,          matchOver, breakCallbackAdd, breakCallbackCancel,
                        netConnectionLossHeld, netConnectionLossEnd, breakSend};
    g_netLayerHooks.pauseRequested = breakAsked;
    g_netLayerHooks.resultAllowed = resultAllowed;

    NetSessionServices &sv = g_netSessionServices;
    sv.menuEventApply = menuEventApply;
    sv.menuDataApply = menuDataApply;
    sv.pauseMenuOn = pauseMenuOn;
}
