// Two games on 127.0.0.1 play a network match, headless: each is the real
// game (its own wiring, shell start-up, frame loop and data set) in a child
// process.  Both go from the title to the main menu with the Return key,
// one hosts and the other joins, both enter the network game from the
// front end, go through the pre-match menu into the match and kick off.
// Then the host's game ends, and the client shows the end window and goes
// back to the front end.  A second run plays the whole match with a tenth
// of the datagrams lost, through both break menus to the end of the
// session.  The pre-match menu's screens are scripted: the team select,
// the kit screen and the team plans report done at once (the team plan
// sends its empty plan), so the stations agree on the host's default
// set-up.
#include <gtest/gtest.h>

#include <SDL.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "fs/crifs.h"
#include "gfx/gfx.h"
#include "plat/net_sock.h"
#include "plat/plat.h"
#include "plat/plat_sdl.h"
#include "plat/plat_sys.h"
#include "tests/support/free_port.h"
#include "prg/data/fixture.h"
#include "prg/frontend/fe_main_menu.h"
#include "prg/frontend/fe_list.h"
#include "prg/frontend/fe_mode.h"
#include "prg/frontend/fe_net_screens.h"
#include "prg/frontend/fe_net_settings.h"
#include "prg/frontend/fe_services.h"
#include "prg/frontend/fe_setup.h"
#include "prg/frontend/front.h"
#include "prg/game/wiring.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/match/rules/foul.h"
#include "prg/match/rules/rules.h"
#include "prg/match/ball/ball.h"
#include "prg/match/ball/kick.h"
#include "prg/match/netplay/net_sync.h"
#include "prg/matchflow/mf_break.h"
#include "prg/matchflow/mf_pause_frame.h"
#include "prg/net/net_match_layer.h"
#include "prg/net/net_lan.h"
#include "prg/net/net_session.h"
#include "prg/net/net_session_state.h"
#include "prg/net/net_transport.h"
#include "shell/shell_hooks.h"
#include "shell/shell_main.h"
#include "shell/shell_modes.h"
#include "shell/shell_settings.h"
#include "tests/game/game_keys.h"
#include "tests/game/unseen_frames.h"

namespace {

namespace fs = std::filesystem;

constexpr uint8_t kEndWindowLevel = 100;   // state 7's level of the end window
enum : int32_t { MAX_FRAMES = 30000, MATCH_FRAMES = 3600, LOGO_STEPS_PER_FRAME = 8, TITLE_FRAMES = 30 };
enum : int32_t { KICK_OFFS_KEPT = 4 };
// The host's scripted goal: a few seconds into play the ball lies just
// behind the goal line inside the mouth (past 13490, within 939 across), as
// after a shot by a forward of team 0, which attacks that goal in the first
// half, so every run has a goal that must reach the client.  The shot is his
// touch: the free kick's ball may still be flying untouched by then, and a
// free kick that nobody else touched into the goal is a goal kick.
constexpr int32_t kGoalAtInPlayFrame = 240;
constexpr float kGoalBallX = 13500.0f;
constexpr uint8_t kGoalScorer = 10;
// The host's scripted foul, before the goal: a player of team 0 fouls one
// of team 1 in midfield and the referee calls it at once, so every run has
// a foul and the free kick after it that must reach the client.
constexpr int32_t kFoulAtInPlayFrame = 120;
constexpr uint8_t kFoulOffender = 5, kFoulVictim = 16, kFoulKind = 1, kFoulRestart = 2;
constexpr float kFoulX = 2000.0f, kFoulZ = 1000.0f;
constexpr auto kWallLimit = std::chrono::seconds(400);
constexpr auto kWholeMatchWallLimit = std::chrono::seconds(1500);
// A metre of the pitch: the goal mouth's 939 units either side of the
// middle are its 3.66 m.
constexpr double kMetre = 939.0 / 3.66;

// What a station saw, sent to the test through a pipe.
struct StationReport {
    int32_t reachedMatch;   // the session's match frames (state 6)
    int32_t matchScene;     // frames with the match scene running
    int32_t session[2];     // the session's state and level 1 when the station stopped
    int32_t scene, phase;
    int32_t inPlay;         // match scene frames with the ball in play
    int32_t shot;           // host: the scripted goal was placed
    uint32_t phasesSeen;    // a bit per phase the match scene went through
    float ball[3];
    uint16_t generators[2];
    // The shared generators on the first frame in play after each kick-off:
    // both stations pass those frames after the ready handshake, whereas
    // their last frames need not fall at the same moment of the match.
    uint16_t kickOffGenerators[KICK_OFFS_KEPT][2];
    int32_t kickOffs;
    int32_t score[2];
    int32_t scoreAtEnd[2];  // client: the score when the end window showed
    uint8_t setup[25];      // fixture bytes 4-28
    uint16_t teams[2];
    uint8_t kits[2];
    uint16_t seed;
    int32_t endWindow;      // client: the end window showed after the host had gone
    int32_t frontEndAgain;  // client: back on the front end after it
    uint8_t fields[FE_SETUP_WIRE_BYTES];   // the set-up's fields at offsets 4-28
    int32_t networkMode;    // the network game's mode was reached
    int32_t hostsFound;     // client: hosts the LAN search listed
    char hostAddress[32];   // client: the first of them
    int32_t exitCode;
    int32_t lossMs;         // client: host silent this long when the transport gave the host up
    int32_t lossEvent;      // client: the layer's connection-lost event (16) was raised then
    int32_t breaks;         // break menus the station went through
    int32_t matchOver;      // the final whistle: the end-of-match list showed
    int32_t dropped;        // datagrams the lossy socket dropped
    int32_t lossMarks;      // the transport's lost calls: a send unacknowledged four times; a host silent 10 s
    int32_t sent;
};

// One match frame of a station's log: its phase, the shared generators and
// (client) the distance of its ball from the host's.
struct FrameRow {
    uint8_t phase;
    uint16_t generators[2];
    float ballError;
};

// What a run asks of the stations.
struct RunPlan {
    bool wholeMatch;       // play to the final whistle and end the session
    int32_t lossPercent;   // of each station's datagrams, dropped before the socket
};
RunPlan g_plan;

// After the scripted goal's kick-off the host's clock jumps to this many
// frames before each period's end: the client's clock follows the host's,
// so both reach the whistle of every period within a minute of play.
enum : uint32_t { SHORT_PERIOD_FRAMES = 900 };

// The frame limiter's clock: time moves only when the limiter waits.
int64_t g_nowMs;
const GfxClock kFastClock = {
    []() -> int64_t { return g_nowMs; }, 1000, []() -> uint32_t { return uint32_t(g_nowMs); },
    [](uint32_t ms) { g_nowMs += ms ? ms : 1; }, nullptr};

uint32_t (*g_logoStep)();
uint32_t fastLogoStep()
{
    uint32_t r = 0;
    for (int32_t i = 0; i < LOGO_STEPS_PER_FRAME && !r; i++)
        r = g_logoStep();
    return r;
}

// The station's sockets: the real ones, a drawn share of the sends
// dropped, and the time of the last datagram received.
struct LossyNet {
    const PlatNetOps *real;
    uint32_t draw;
    int32_t percent;
    uint32_t lastReceiveMs;
    int32_t sent, dropped;
};
LossyNet g_lossy;
PlatNetOps g_lossyOps;
NetStation g_lossyStation;

bool lossOn();

uint32_t lossyDraw()
{
    g_lossy.draw = g_lossy.draw * 1103515245u + 12345u;
    return (g_lossy.draw >> 16) % 100;
}

// The drop draws start from a seed per station; TL_NETMATCH_LOSS_SEED
// moves both, so that runs can try other patterns of loss.
uint32_t lossySeed(bool host)
{
    const char *env = std::getenv("TL_NETMATCH_LOSS_SEED");
    uint32_t base = env ? uint32_t(std::strtoul(env, nullptr, 10)) : 0u;
    return base * 100u + (host ? 11u : 23u);
}

void lossyInstall(bool host)
{
    g_lossy = {platNetPosix(), lossySeed(host), g_plan.lossPercent, 0, 0, 0};
    g_lossyOps = *g_lossy.real;
    g_lossyOps.sendTo = [](void *ctx, int32_t sock, const PlatSockAddr *to, const void *buf, int32_t len) {
        g_lossy.sent++;
        if (lossOn() && int32_t(lossyDraw()) < g_lossy.percent) {
            g_lossy.dropped++;
            return len;   // gone on the way
        }
        return g_lossy.real->sendTo(ctx, sock, to, buf, len);
    };
    g_lossyOps.recvFrom = [](void *ctx, int32_t sock, void *buf, int32_t size, PlatSockAddr *from) {
        int32_t n = g_lossy.real->recvFrom(ctx, sock, buf, size, from);
        if (n >= 0)
            g_lossy.lastReceiveMs = g_lossy.real->timeMs(ctx);
        return n;
    };
    netStationInit(&g_lossyStation, &g_lossyOps);
    netStationSelect(&g_lossyStation);
}

// Two games on one machine keep one frame rate, as two machines do with
// their frame limiters: the stations' frame clocks are the test's fast one,
// so each would otherwise run as fast as its share of a loaded processor
// lets it, and one can make several frames to the other's one.  The client
// follows its host's frame rate only above 15 frames a second, so its ball
// then runs in slow motion (or fast) against the host's and is pulled back
// at every state.  Each station waits, before a frame, while it is more
// than PACE_SLACK frames ahead of the other; frames count while both run.
// A station that waits does not read its sockets, so it waits a second at
// most and then makes its frame: the pace forms again once the other's
// slow frame (a load, a break) is over, and neither falls silent towards
// the transport's 20 s limit.
enum : int32_t { PACE_SLACK = 1 };
constexpr auto kPaceWaitLimit = std::chrono::seconds(1);
struct StationPace {
    std::atomic<int32_t> frames[2];
    std::atomic<int32_t> running[2];
    std::atomic<int32_t> hostListening;   // the host's transport is up: the client may join
    std::atomic<int32_t> clientJoined;    // the client's join is complete: the loss begins
};
StationPace *g_pace;   // shared by both stations; null when they run free
int32_t g_paceSelf;

// In step, the loss spares the join.  The join makes three sends 3 s apart
// and takes the first reply; once a lost reply and two lost resends have
// spent them (about one run in 150 at a tenth lost), the host keeps the
// client as a peer at its first socket and refuses every later join as
// already joined, and the match never starts.  That is the join's own
// limit, not the match's under loss, which is what these runs measure.
bool lossOn() { return !g_pace || g_pace->clientJoined.load(); }

void paceStart(bool host)
{
    g_paceSelf = host ? 0 : 1;
    if (g_pace)
        g_pace->running[g_paceSelf].store(1);
}

void paceStop()
{
    if (g_pace)
        g_pace->running[g_paceSelf].store(0);
}

void paceFrame()
{
    if (!g_pace)
        return;
    StationPace &p = *g_pace;
    int32_t other = 1 - g_paceSelf;
    if (!p.running[other].load())
        return;
    int32_t mine = p.frames[g_paceSelf].load();
    auto t0 = std::chrono::steady_clock::now();
    while (p.running[other].load() && mine > p.frames[other].load() + PACE_SLACK &&
           std::chrono::steady_clock::now() - t0 < kPaceWaitLimit)
        usleep(200);
    // After a wait cut short this station stays level with the other.
    p.frames[g_paceSelf].store(std::min(mine, p.frames[other].load() + PACE_SLACK) + 1);
}

enum : int32_t { TAP_FRAMES = 4, SETTLE_FRAMES = 30, SETTINGS_SETTLE_FRAMES = 60, FRAMES_IN_MATCH = 600 };

// Keys tapped one at a time, each once the screen has been still a while.
struct Tapper {
    SDL_Scancode key = SDL_SCANCODE_UNKNOWN;
    int32_t down = 0, quiet = 0;
    // True when no key is down and the screen has been still a while.
    bool ready(int32_t settle) const { return key == SDL_SCANCODE_UNKNOWN && quiet >= settle; }
    void tap(SDL_Scancode k)
    {
        gameKeyPush(k, true);
        key = k;
        down = 0;
    }
    void frame()
    {
        if (key != SDL_SCANCODE_UNKNOWN && ++down == TAP_FRAMES) {
            gameKeyPush(key, false);
            key = SDL_SCANCODE_UNKNOWN;
            quiet = 0;
        } else if (key == SDL_SCANCODE_UNKNOWN) {
            quiet++;
        }
    }
};

// The pre-match menu's scripted screens.
int32_t screenDone() { return 1; }
int32_t planDone()
{
    netSendPlanData(nullptr);
    return 1;
}

void keepAgreed(StationReport &r)
{
    std::memcpy(r.setup, reinterpret_cast<const uint8_t *>(&matchSetup) + 4, sizeof r.setup);
    r.teams[0] = matchSetup.teamId[0];
    r.teams[1] = matchSetup.teamId[1];
    std::memcpy(r.kits, netSession()->kitChoice, sizeof r.kits);
    r.seed = netSession()->sharedSeed;
}

// Return held now and then at the title, until the main menu is up.
void titleKeys(int32_t frame, int32_t titleFrames, bool *held)
{
    bool want = sysModeGet(0) != SYS_MODE_SELECT && frame % 40 < 4 && titleFrames > TITLE_FRAMES;
    if (want != *held)
        gameKeyPush(SDL_SCANCODE_RETURN, want);
    *held = want;
}

bool atMainMenu()
{
    return sysModeGet(0) == SYS_MODE_SELECT && feModeState() == FE_STATE_MAIN_MENU && g_feMainMenu.panelStep == 2;
}

StationReport *g_lossReport;
void lossMarked(int32_t)
{
    if (g_lossReport)
        g_lossReport->lossMarks++;
}

// The host starts the transport; the client joins it, one try a frame.
// Stations in step reach the main menu in the same frame, and a join sent
// before the host's socket is open is lost: it spends one of the join's
// three sends, and should the host's reply to a later one be lost too, the
// client's tries run out while the host keeps it as a peer.  Every join
// from a new socket is then refused as already joined, and the host, whose
// peer never answers, ends its session.  So in step the client starts only
// once the host listens.
bool connect(bool host, uint16_t port, bool *started)
{
    if (!host && g_pace && !g_pace->hostListening.load())
        return false;
    if (!*started) {
        netSetPort(port);
        if (netStart(host ? nullptr : "127.0.0.1", nullptr) != 0)
            return false;
        if (host)
            netPeerAddSelf("host");
        netSetReceiveCallback(qvMultiplayExecMain);
        netSetLostCallback(lossMarked);
        *started = true;
        if (host && g_pace)
            g_pace->hostListening.store(1);
    }
    if (host)
        return true;
    int32_t r = netJoin("guest", 0, 0);
    if (r == NET_JOIN_OK && g_pace)
        g_pace->clientJoined.store(1);
    if (r != 0 && r != NET_JOIN_OK) {
        std::fprintf(stderr, "client: the join ended with %d; it starts over\n", int(r));
        // Not up yet: the next try starts over.
        netStop();
        *started = false;
    }
    return r == NET_JOIN_OK;
}

// The station's match as it stands after its match frames.
void keepFinal(StationReport &r)
{
    r.session[0] = netSession()->state[0];
    r.session[1] = netSession()->state[1];
    r.scene = mtPhaseGet(MT_LEVEL_SCENE);
    r.phase = mtPhaseGet(MT_LEVEL_PHASE);
    r.score[0] = mtTeamScore(0, 0);
    r.score[1] = mtTeamScore(1, 0);
    r.ball[0] = ballObject.posX;
    r.ball[1] = ballObject.posY;
    r.ball[2] = ballObject.posZ;
    r.generators[0] = netMatch.sync.genState[0];
    r.generators[1] = netMatch.sync.genState[1];
}

// The referee's call, made now, with no advantage running.  A natural
// advantage still being played here would send the foul's end back to the
// restart stored for it, where this call stored none (a kick-off in
// mid-half, and the match stood there for good); clearing only its marks,
// as the referee's own calls do, leaves its tracker to call the old foul
// late in the first frame after the free kick.  The advantage ends here.
void scriptedFoul()
{
    matchState.advantageTrack.active = 0;
    matchState.advantagePlayed = 0;
    matchState.advantageCalledLate = 0;
    mtFoulRecord(kFoulOffender, kFoulVictim, kFoulKind, kFoulRestart, kFoulX, kFoulZ, 0);
    mtFoulCall();
}

void scriptedGoal(StationReport &r)
{
    ballRestAt(kGoalBallX, 0.0f);
    ballTouchRecord(kGoalScorer);
    matchState.ballRefPlayerId = kGoalScorer;
    matchState.ballOwnerId = 0;
    matchState.ballHolderId = 0;
    r.shot = 1;
}

// The game's start-up as the shell's entry makes it, with the fast clock and
// logos and the pre-match menu's scripted screens; false when it fails.
bool stationOpen(const std::string &dir, bool host)
{
    lossyInstall(host);
    platSetLocaleOverride("C");
    platRegistrySetPath((dir + "/registry.ini").c_str());
    criFsSelectServer(CRIFS_SERVER_STEP);
    platSdlInstall();
    gameWireSubsystems();
    g_logoStep = g_sysModeServices.logoSeqStep;
    g_sysModeServices.logoSeqStep = fastLogoStep;
    gfxSetClock(&kFastClock);
    g_netSessionSteps.teamSelectStep = screenDone;
    g_netSessionSteps.kitSelectStep = screenDone;
    g_netSessionSteps.planSessionDone = planDone;
    return sysStartupGuards() && platInit() && platWindowCreate(SYS_CLIENT_WIDTH, SYS_CLIENT_HEIGHT, SYS_WINDOW_TITLE);
}

// The connection-lost hook: how long the host had been silent, and
// whether the layer raised its event.
void (*g_signalDisconnect)();
void timedDisconnect()
{
    bool first = g_lossReport && !g_lossReport->lossMs;
    if (first)
        g_lossReport->lossMs = int32_t(g_lossy.real->timeMs(g_lossy.real->ctx) - g_lossy.lastReceiveMs);
    if (g_signalDisconnect)
        g_signalDisconnect();
    if (first)
        g_lossReport->lossEvent = netConnectionLossHeld();
}

// The break menus by keys: Return on the root list's first item (go on),
// and at the final whistle the end list's second item, end the session.
void breakKeys(Tapper &t, StationReport &r)
{
    bool rootList = mflBreak.taskStep == 3 && mflBreak.screen == mflPauseRootStep && mflBreak.screenStep == 1;
    if (!rootList || !t.ready(SETTLE_FRAMES))
        return;
    if (!mflMatchFinished()) {
        r.breaks++;
        t.tap(SDL_SCANCODE_RETURN);
        return;
    }
    if (!r.matchOver) {
        r.breaks++;
        r.matchOver = 1;
        keepFinal(r);
    }
    t.tap(mflRootCursor() != 1 ? SDL_SCANCODE_DOWN : SDL_SCANCODE_RETURN);
}

// A person's set piece waits for his button; the stations' players are
// idle, so a station whose match has stood at a set piece for a while
// presses the controller's kick keys in turn, as a player coming back to
// the game would, until play resumes (only the taker's station's keys do
// anything there).
enum : int32_t { SET_PIECE_PATIENCE = 300, SET_PIECE_KEY_EVERY = 40 };
const SDL_Scancode kKickKeys[] = {SDL_SCANCODE_X, SDL_SCANCODE_D, SDL_SCANCODE_A, SDL_SCANCODE_W,
                                  SDL_SCANCODE_Z, SDL_SCANCODE_C, SDL_SCANCODE_Q, SDL_SCANCODE_E};

void setPieceKeys(Tapper &t, int32_t phase, int32_t *wait, int32_t *next)
{
    bool setPiece = phase == MT_PHASE_FREE_KICK || phase == MT_PHASE_THROW_IN || phase == MT_PHASE_CORNER ||
                    phase == MT_PHASE_GOAL_KICK || phase == MT_PHASE_PENALTY;
    *wait = setPiece ? *wait + 1 : 0;
    if (*wait < SET_PIECE_PATIENCE || *wait % SET_PIECE_KEY_EVERY != 0 || !t.ready(0))
        return;
    t.tap(kKickKeys[*next]);
    *next = (*next + 1) % int32_t(sizeof kKickKeys / sizeof kKickKeys[0]);
}

void frameLogWrite(const std::string &dir, const std::vector<FrameRow> &log)
{
    FILE *f = std::fopen((dir + "/frames.bin").c_str(), "wb");
    if (!f)
        return;
    // A station that never reached the match has no rows and a null buffer,
    // which fwrite must not be handed: the sanitizer would end the station
    // here, before it reports where it stood.
    if (!log.empty())
        std::fwrite(log.data(), sizeof(FrameRow), log.size(), f);
    std::fclose(f);
}

void frameLog(std::vector<FrameRow> &log, bool host)
{
    FrameRow row{};
    row.phase = uint8_t(mtPhaseGet(MT_LEVEL_PHASE));
    row.generators[0] = netMatch.sync.genState[0];
    row.generators[1] = netMatch.sync.genState[1];
    if (!host) {
        const NetClientBall &b = netMatch.ball;
        float d[3] = {b.targetX - ballObject.posX, b.targetY - ballObject.posY, b.targetZ - ballObject.posZ};
        row.ballError = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    }
    log.push_back(row);
}

int32_t runStation(const std::string &dir, bool host, uint16_t port, StationReport &r)
{
    if (!stationOpen(dir, host))
        return 10;
    g_lossReport = &r;
    g_signalDisconnect = g_netSessionHooks.signalDisconnect;
    g_netSessionHooks.signalDisconnect = timedDisconnect;
    auto t0 = std::chrono::steady_clock::now();
    bool held = false, started = false, entered = false;
    Tapper menuKeys;
    std::vector<FrameRow> log;
    int32_t titleFrames = 0;
    bool kept = false, endKey = false;
    int32_t lastPhase = -1;
    int32_t setPieceWait = 0, kickKey = 0;
    paceStart(host);
    for (int32_t frame = 0; frame < MAX_FRAMES; frame++) {
        paceFrame();
        // No station's picture is read.
        gameFramesUnseen(true);
        if (!sysLoopPass())
            return 11;
        if (std::chrono::steady_clock::now() - t0 > (g_plan.wholeMatch ? kWholeMatchWallLimit : kWallLimit))
            break;
        if (sysTitleGroup())
            titleFrames++;
        if (!entered) {
            titleKeys(frame, titleFrames, &held);
            // The menu waits for the peer without going back to the title.
            if (sysModeGet(0) == SYS_MODE_SELECT)
                g_feMainMenu.idleFrames = 0;
            if (atMainMenu() && connect(host, port, &started)) {
                feSetModeState(FE_STATE_NETWORK);
                entered = true;
            }
            continue;
        }
        NetSession *s = netSession();
        menuKeys.frame();
        if (kept && sysModeGet(0) == SYS_MODE_SELECT) {
            r.frontEndAgain = 1;
            break;
        }
        if (sysModeGet(0) != SYS_MODE_NETWORK)
            continue;
        // The client goes on after the host has gone: the lost host ends
        // the match and the end window shows; Return now and then
        // dismisses it.
        if (kept) {
            r.session[0] = s->state[0];
            r.session[1] = s->state[1];
            bool window = (s->state[0] == NET_STATE_END && s->state[1] == kEndWindowLevel) ||
                          s->state[0] == NET_STATE_TEARDOWN;
            if (window && !r.endWindow && !g_plan.wholeMatch) {
                r.scoreAtEnd[0] = mtTeamScore(0, 0);
                r.scoreAtEnd[1] = mtTeamScore(1, 0);
            }
            r.endWindow |= window ? 1 : 0;
            bool want = window && frame % 40 < 4;
            if (want != endKey)
                gameKeyPush(SDL_SCANCODE_RETURN, want);
            endKey = want;
            continue;
        }
        // The network screens' loads are ours: ready at once.
        if (s->state[0] == NET_STATE_WAIT && !s->loadsReady)
            netSessionSetReady();
        if (s->state[0] == NET_STATE_MATCH && !r.reachedMatch) {
            r.reachedMatch = 1;
            keepAgreed(r);
        }
        if (g_plan.wholeMatch && s->state[0] == NET_STATE_MATCH)
            breakKeys(menuKeys, r);
        if (g_plan.wholeMatch && r.matchOver && s->state[0] != NET_STATE_MATCH) {
            kept = true;   // the session ends: the transport stops and the front end follows
            continue;
        }
        if (s->state[0] == NET_STATE_MATCH && mtPhaseGet(MT_LEVEL_SCENE) == MT_SCENE_MATCH) {
            r.matchScene++;
            frameLog(log, host);
            int32_t phase = mtPhaseGet(MT_LEVEL_PHASE);
            if (phase == MT_PHASE_IN_PLAY)
                r.inPlay++;
            if (phase == MT_PHASE_IN_PLAY && lastPhase == MT_PHASE_KICKOFF && r.kickOffs < KICK_OFFS_KEPT) {
                r.kickOffGenerators[r.kickOffs][0] = netMatch.sync.genState[0];
                r.kickOffGenerators[r.kickOffs][1] = netMatch.sync.genState[1];
                r.kickOffs++;
            }
            lastPhase = phase;
            setPieceKeys(menuKeys, phase, &setPieceWait, &kickKey);
            if (host && !r.shot && r.inPlay == kGoalAtInPlayFrame)
                scriptedGoal(r);
            // In-play frames count only in play: this frame comes once.
            if (host && phase == MT_PHASE_IN_PLAY && r.inPlay == kFoulAtInPlayFrame)
                scriptedFoul();
            r.phasesSeen |= 1u << (mtPhaseGet(MT_LEVEL_PHASE) & 31);
            // Past the scripted goal's kick-off every period ends soon.
            bool shorten = g_plan.wholeMatch && host && phase == MT_PHASE_IN_PLAY &&
                           (r.kickOffs >= 2 || gameSettings.currentPeriod > 0);
            if (shorten && matchState.periodFramesLeft > SHORT_PERIOD_FRAMES)
                matchState.periodFramesLeft = SHORT_PERIOD_FRAMES;
        }
        if (g_plan.wholeMatch || r.matchScene < MATCH_FRAMES)
            continue;
        keepFinal(r);
        kept = true;
        if (host)
            break;
    }
    if (!kept && !r.matchOver)
        keepFinal(r);
    r.dropped = g_lossy.dropped;
    r.sent = g_lossy.sent;
    frameLogWrite(dir, log);
    sysRequestQuit(1);
    sysLoopPass();
    return 0;
}

// ---------------------------------------------------------------------------
// Both stations through the main menu's network item: the host through the
// match settings (15 minutes, extra time with the golden goal) and the wait
// screen, which accepts the join; the client through the LAN search, whose
// probe goes to 127.255.255.255 on the loopback, its host list and the
// join question.  Keys only, one tap at a time after the screen settles.

constexpr char kBroadcast[] = "127.255.255.255";
// The host's edits from the confirm row: match length one step up (to 15
// minutes), extra time one step up (to the golden goal), then back to the
// confirm row and confirm.
const SDL_Scancode kSettingsKeys[] = {SDL_SCANCODE_DOWN,  SDL_SCANCODE_RIGHT,  SDL_SCANCODE_DOWN,
                                      SDL_SCANCODE_RIGHT, SDL_SCANCODE_ESCAPE, SDL_SCANCODE_RETURN};
std::string g_hostWaiting;   // a file the host makes once it waits for a join


// The carousel turned to the network item, its list opened and the host
// or join row chosen.
void chooseNetworkRow(Tapper &t, bool host, bool *listOpen)
{
    FeMainMenu &m = g_feMainMenu;
    if (!t.ready(SETTLE_FRAMES) || !feModeSettled())
        return;
    if (m.item != FE_ITEM_NETWORK)
        t.tap(SDL_SCANCODE_LEFT);
    else if (!*listOpen) {
        *listOpen = true;
        t.tap(SDL_SCANCODE_RETURN);
    } else if (m.subItem != (host ? 0 : 1))
        t.tap(SDL_SCANCODE_DOWN);
    else
        t.tap(SDL_SCANCODE_RETURN);
}

void hostScreens(Tapper &t, size_t *settingsKey)
{
    if (netSettingsList()->rowCount > 0 && *settingsKey < std::size(kSettingsKeys)) {
        if (t.ready(SETTINGS_SETTLE_FRAMES))
            t.tap(kSettingsKeys[(*settingsKey)++]);
        return;
    }
    int16_t step = g_fePanels[FE_PANEL_NET_HOST].state[0];
    if (step == NET_HOST_WAIT && g_netHost.waitWin && !fs::exists(g_hostWaiting))
        std::fclose(std::fopen(g_hostWaiting.c_str(), "w"));
    if (step == NET_HOST_QUESTION && t.ready(SETTLE_FRAMES))
        t.tap(SDL_SCANCODE_RETURN);   // the first answer accepts
}

void clientScreens(Tapper &t, StationReport &r)
{
    int16_t step = g_fePanels[FE_PANEL_NET_CLIENT].state[0];
    const NetClientScreen &c = g_netClient;
    if (step == NET_CLIENT_BROWSE && c.hostCount > 0 && !netDiscoveryBusy() && t.ready(SETTLE_FRAMES)) {
        r.hostsFound = c.hostCount;
        std::memcpy(r.hostAddress, c.hosts[0].address, sizeof r.hostAddress - 1);
        t.tap(SDL_SCANCODE_RETURN);   // the host under the cursor
    }
    if (step == NET_CLIENT_QUESTION && t.ready(SETTLE_FRAMES))
        t.tap(SDL_SCANCODE_RETURN);   // yes
}

int32_t runFlowStation(const std::string &dir, bool host, uint16_t port, StationReport &r)
{
    setenv("TL_NET_BROADCAST", kBroadcast, 1);
    if (!stationOpen(dir, host))
        return 10;
    auto t0 = std::chrono::steady_clock::now();
    Tapper t;
    bool held = false, listOpen = false;
    size_t settingsKey = 0;
    int32_t titleFrames = 0, afterMatch = 0;
    for (int32_t frame = 0; frame < MAX_FRAMES && afterMatch < FRAMES_IN_MATCH; frame++) {
        gameFramesUnseen(true);
        if (!sysLoopPass())
            return 11;
        if (std::chrono::steady_clock::now() - t0 > kWallLimit)
            break;
        t.frame();
        if (sysTitleGroup())
            titleFrames++;
        int32_t mode = sysModeGet(0);
        if (mode == SYS_MODE_NETWORK) {
            r.networkMode = 1;
            NetSession *s = netSession();
            if (s->state[0] == NET_STATE_MATCH && !r.reachedMatch) {
                r.reachedMatch = 1;
                keepAgreed(r);
                for (int32_t i = 0; i < FE_SETUP_WIRE_BYTES; i++)
                    r.fields[i] = feSetupByte(FE_SETUP_WIRE_FIRST + i);
            }
            afterMatch += r.reachedMatch;
            continue;
        }
        if (mode != SYS_MODE_SELECT) {
            titleKeys(frame, titleFrames, &held);
            continue;
        }
        g_feMainMenu.idleFrames = 0;   // the menu waits without going back to the title
        if (atMainMenu()) {
            netSetPort(port);
            // The client looks for the host only once the host waits.
            if (host || fs::exists(g_hostWaiting))
                chooseNetworkRow(t, host, &listOpen);
        } else if (g_feMainMenu.screen == FE_MENU_NETWORK_A) {
            hostScreens(t, &settingsKey);
        } else if (g_feMainMenu.screen == FE_MENU_NETWORK_B) {
            clientScreens(t, r);
        }
    }
    r.session[0] = netSession()->state[0];
    r.session[1] = netSession()->state[1];
    sysRequestQuit(1);
    sysLoopPass();
    return 0;
}

using StationFn = int32_t (*)(const std::string &, bool, uint16_t, StationReport &);

class NetMatch : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char *bin = std::getenv("TL_BINARY_DIR");
        ASSERT_NE(bin, nullptr) << "run through ctest";
        m_data = std::string(bin) + "/install/dat";
        ASSERT_TRUE(fs::exists(m_data + "/E_TEXT.AFS")) << "no data set in " << m_data;
    }
    void TearDown() override
    {
        std::error_code ec;
        for (const std::string &d : m_dirs)
            fs::remove_all(d, ec);
    }

    // An install of its own for each station: a registry file with English,
    // a windowed settings file and links to the build's data set.
    std::string install()
    {
        char tmpl[] = "/tmp/tl_netmatch_XXXXXX";
        if (!mkdtemp(tmpl))
            return {};
        std::string dir = tmpl;
        m_dirs.push_back(dir);
        fs::create_directory(dir + "/dat");
        for (const auto &e : fs::directory_iterator(m_data))
            fs::create_symlink(e.path(), fs::path(dir) / "dat" / e.path().filename());
        FILE *f = std::fopen((dir + "/registry.ini").c_str(), "w");
        if (!f)
            return {};
        std::fprintf(f, "[HKLM\\SOFTWARE\\DAREVARA8VO\\RO8ZO]\ninstalldir=%s/\nlang_e=1\nlang_s=1\ntext_e=1\n",
                     dir.c_str());
        std::fclose(f);
        if (!sysSettingsWriteWindowedDefaults((dir + "/settings.dat").c_str()))
            return {};
        return dir;
    }

    pid_t start(bool host, uint16_t port, int *readFd, StationFn station = runStation)
    {
        std::string dir = install();
        m_stationDirs.push_back(dir);
        int fds[2];
        if (dir.empty() || pipe(fds) != 0)
            return -1;
        std::fflush(nullptr);
        pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            StationReport r{};
            r.exitCode = station(dir, host, port, r);
            paceStop();
            ssize_t n = write(fds[1], &r, sizeof r);
            _exit(n == ssize_t(sizeof r) ? 0 : 1);
        }
        close(fds[1]);
        *readFd = fds[0];
        return pid;
    }

    static StationReport collect(pid_t pid, int fd)
    {
        StationReport r{};
        r.exitCode = -1;
        if (read(fd, &r, sizeof r) != ssize_t(sizeof r))
            r.exitCode = -2;
        close(fd);
        int status = -1;
        waitpid(pid, &status, 0);
        return r;
    }

    // A host and a client of runStation on a free port, to their ends;
    // inStep keeps their frames in step.
    void playPair(StationReport *host, StationReport *client, bool inStep = false)
    {
        void *shared = MAP_FAILED;
        if (inStep) {
            shared = mmap(nullptr, sizeof(StationPace), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
            ASSERT_NE(shared, MAP_FAILED);
            g_pace = new (shared) StationPace{};
        }
        uint16_t port = tkFreeUdpPort();
        int hostFd = -1, clientFd = -1;
        pid_t hostPid = start(true, port, &hostFd);
        ASSERT_GT(hostPid, 0);
        pid_t clientPid = start(false, port, &clientFd);
        ASSERT_GT(clientPid, 0);
        *client = collect(clientPid, clientFd);
        *host = collect(hostPid, hostFd);
        if (shared != MAP_FAILED)
            munmap(shared, sizeof(StationPace));
        g_pace = nullptr;
    }

    static std::vector<FrameRow> frameLogRead(const std::string &dir)
    {
        std::vector<FrameRow> log;
        FILE *f = std::fopen((dir + "/frames.bin").c_str(), "rb");
        if (!f)
            return log;
        FrameRow row;
        while (std::fread(&row, sizeof row, 1, f) == 1)
            log.push_back(row);
        std::fclose(f);
        return log;
    }

    std::string m_data;
    std::vector<std::string> m_dirs, m_stationDirs;
};

// Host and client reach the match frames with the same set-up, kits and
// seed, the host kicks off after the ready handshake and the client
// follows it into play; the host's goal takes both through the goal and
// the next kick-off, with the same score and shared generators.  The two
// stations keep one frame rate, as two machines do: running free, a client
// starved on a loaded processor kept its host waiting at the kick-offs while
// the host's frame count ran out before the second one.
TEST_F(NetMatch, TwoGamesOnTheLoopbackPlayIntoTheMatch)
{
    g_plan = {};
    StationReport host{}, client{};
    ASSERT_NO_FATAL_FAILURE(playPair(&host, &client, true));
    for (const StationReport *r : {&host, &client}) {
        const char *who = r == &host ? "host" : "client";
        std::printf("%s: session %d.%d, match scene frames %d (in play %d), scene %d phase %d, score %d-%d, "
                    "ball %.0f %.0f %.0f, generators %u %u, phases %#x, end window %d, front end %d\n",
                    who, int(r->session[0]), int(r->session[1]), int(r->matchScene), int(r->inPlay), int(r->scene),
                    int(r->phase), int(r->score[0]), int(r->score[1]), double(r->ball[0]), double(r->ball[1]),
                    double(r->ball[2]), unsigned(r->generators[0]), unsigned(r->generators[1]),
                    unsigned(r->phasesSeen), int(r->endWindow), int(r->frontEndAgain));
        EXPECT_EQ(r->exitCode, 0) << who;
        EXPECT_EQ(r->reachedMatch, 1) << who << " stopped in session state " << r->session[0] << "." << r->session[1];
        EXPECT_GE(r->matchScene, MATCH_FRAMES) << who << " scene " << r->scene << " phase " << r->phase;
        // The host kicks off once the client is ready, and the client
        // follows it into play.
        EXPECT_GT(r->inPlay, 0) << who;
    }
    EXPECT_EQ(std::memcmp(host.setup, client.setup, sizeof host.setup), 0);
    EXPECT_EQ(host.teams[0], client.teams[0]);
    EXPECT_EQ(host.teams[1], client.teams[1]);
    EXPECT_EQ(host.kits[0], client.kits[0]);
    EXPECT_EQ(host.kits[1], client.kits[1]);
    EXPECT_EQ(host.seed, client.seed);
    // The opening kick-off and the one after the scripted goal at least.
    EXPECT_GE(host.kickOffs, 2);
    EXPECT_GE(client.kickOffs, 2);
    for (int32_t k = 0; k < std::min(host.kickOffs, client.kickOffs); k++) {
        EXPECT_EQ(host.kickOffGenerators[k][0], client.kickOffGenerators[k][0]) << "kick-off " << k;
        EXPECT_EQ(host.kickOffGenerators[k][1], client.kickOffGenerators[k][1]) << "kick-off " << k;
    }
    // The host's game ended: the client's session shows the end window and
    // returns to the front end once it is dismissed.
    EXPECT_EQ(client.endWindow, 1);
    EXPECT_EQ(client.frontEndAgain, 1);
    // The client gives the host up 20 s after its last contact, the host's
    // keep-alive, which comes every 5 s: so 15-20 s after the host's last
    // datagram, and a frame late at most; the layer raises its
    // connection-lost event (16) then.
    std::printf("client: host silent %d ms (since its last datagram) when given up, event 16 %d\n",
                int(client.lossMs), int(client.lossEvent));
    EXPECT_EQ(client.lossEvent, 1);
    EXPECT_GT(client.lossMs, int32_t(NET_GONE_MS - NET_KEEPALIVE_MS));
    EXPECT_LT(client.lossMs, int32_t(NET_GONE_MS) + 2000);
    // The host's goals reach the client.  The stations are paced alike but
    // each counts its own frames: a goal in the host's last frames reaches
    // the client after its own last counted frame, so the client's score is
    // the one it has when the host has gone.
    std::printf("client score when the host had gone %d-%d\n", int(client.scoreAtEnd[0]), int(client.scoreAtEnd[1]));
    EXPECT_EQ(host.score[0], client.scoreAtEnd[0]);
    EXPECT_EQ(host.score[1], client.scoreAtEnd[1]);
    // The scripted goal counted on the host, and the client went through
    // the goal with it and back into play.
    EXPECT_EQ(host.shot, 1);
    EXPECT_GE(host.score[0] + host.score[1], 1);
    EXPECT_TRUE(host.phasesSeen & (1u << MT_PHASE_GOAL));
    EXPECT_TRUE(client.phasesSeen & (1u << MT_PHASE_GOAL));
    // The scripted foul and its free kick, on both stations.
    for (uint8_t phase : {MT_PHASE_FOUL, MT_PHASE_FREE_KICK}) {
        EXPECT_TRUE(host.phasesSeen & (1u << phase)) << int(phase);
        EXPECT_TRUE(client.phasesSeen & (1u << phase)) << int(phase);
    }
}

// Flows A and B: the client finds the host by the directed broadcast, the
// host accepts, both enter the network game and reach the match with the
// host's settings in both match set-ups.
TEST_F(NetMatch, TwoGamesFindEachOtherThroughTheNetworkScreens)
{
    // The main menu offers network play only with a network interface up
    // besides the loopback (the search itself stays on the loopback).
    const PlatNetOps *ops = platNetPosix();
    if (ops->interfaceUp(ops->ctx) <= 0) {
        GTEST_SKIP() << "no network interface up besides the loopback: the menu refuses network play";
    }
    uint16_t port = tkFreeUdpPort();
    std::string shared = install();
    ASSERT_FALSE(shared.empty());
    g_hostWaiting = shared + "/host_waiting";
    int hostFd = -1, clientFd = -1;
    pid_t hostPid = start(true, port, &hostFd, runFlowStation);
    ASSERT_GT(hostPid, 0);
    pid_t clientPid = start(false, port, &clientFd, runFlowStation);
    ASSERT_GT(clientPid, 0);
    StationReport client = collect(clientPid, clientFd);
    StationReport host = collect(hostPid, hostFd);
    std::printf("client listed %d hosts, the first at %s\n", int(client.hostsFound), client.hostAddress);
    EXPECT_GE(client.hostsFound, 1);
    EXPECT_STREQ(client.hostAddress, "127.0.0.1");
    struct Byte {
        int32_t offset;
        uint8_t value;
    };
    // The host's edits and the rows it left at their defaults.
    const Byte kHostSettings[] = {{FE_SETUP_LENGTH, 2},   {FE_SETUP_EXTRA_TIME, 1}, {FE_SETUP_EXTRA_RULE, 1},
                                  {FE_SETUP_SHOOTOUT, 1}, {FE_SETUP_INJURIES, 1}};
    for (const StationReport *r : {&host, &client}) {
        const char *who = r == &host ? "host" : "client";
        EXPECT_EQ(r->exitCode, 0) << who;
        EXPECT_EQ(r->networkMode, 1) << who;
        EXPECT_EQ(r->reachedMatch, 1) << who << " stopped in session state " << r->session[0] << "." << r->session[1];
        for (const Byte &b : kHostSettings)
            EXPECT_EQ(r->fields[b.offset - FE_SETUP_WIRE_FIRST], b.value) << who << " set-up byte " << b.offset;
    }
    EXPECT_EQ(std::memcmp(host.setup, client.setup, sizeof host.setup), 0);
    EXPECT_EQ(std::memcmp(host.fields, client.fields, sizeof host.fields), 0);
}

// The phases a station went through, each run of frames in one phase once,
// with its length in frames.
struct PhaseRun {
    uint8_t phase;
    int32_t frames;
};
std::vector<PhaseRun> phaseRuns(const std::vector<FrameRow> &log)
{
    std::vector<PhaseRun> runs;
    for (const FrameRow &row : log) {
        if (runs.empty() || runs.back().phase != row.phase)
            runs.push_back({row.phase, 0});
        runs.back().frames++;
    }
    return runs;
}

// A throw-in or goal kick run that ends in the period's end: the host
// called it in the very frame its whistle came, so the host never showed
// it, while a client that took the restart's message before the snapshot
// shows it until the snapshot arrives.
bool supersededRestart(const std::vector<PhaseRun> &runs, size_t i)
{
    uint8_t p = runs[i].phase;
    return (p == MT_PHASE_THROW_IN || p == MT_PHASE_GOAL_KICK) && i > 0 && runs[i - 1].phase == MT_PHASE_IN_PLAY &&
           i + 1 < runs.size() && runs[i + 1].phase == MT_PHASE_PERIOD_END;
}

// The two stations' phase runs, leaving out only the differences the
// client's lag explains right before a period's end; nothing else is left
// out, and from the first other difference on both are kept whole.
//  - The host played some frames in play before its whistle, and the
//    client, still at the restart before them when the period end's
//    snapshot came, went straight to the period's end.
//  - The host's whistle superseded a throw-in or goal kick in the frame
//    that called it, and the client showed that restart for the few frames
//    until the snapshot came (sent again every 4 frames until it lands).
// The frames allowed are those of the client's lag: the stations run at
// most a frame apart, and half a second covers a run of lost datagrams on
// the way; a client held longer is still a difference.
enum : int32_t { LAG_IN_PLAY_FRAMES = 30, SUPERSEDED_RESTART_FRAMES = 12 };
void phasesSeenAlike(const std::vector<PhaseRun> &host, const std::vector<PhaseRun> &client,
                     std::vector<uint8_t> *hostSeen, std::vector<uint8_t> *clientSeen)
{
    size_t i = 0, j = 0;
    while (i < host.size() && j < client.size()) {
        uint8_t h = host[i].phase, c = client[j].phase;
        if (h == c) {
            hostSeen->push_back(h);
            clientSeen->push_back(c);
            i++, j++;
        } else if (h == MT_PHASE_IN_PLAY && c == MT_PHASE_PERIOD_END && i + 1 < host.size() &&
                   host[i + 1].phase == MT_PHASE_PERIOD_END && host[i].frames <= LAG_IN_PLAY_FRAMES) {
            std::printf("the client reached the period's end without the host's last %d frames in play\n",
                        int(host[i].frames));
            i++;
        } else if (h == MT_PHASE_PERIOD_END && supersededRestart(client, j) &&
                   client[j].frames <= SUPERSEDED_RESTART_FRAMES) {
            std::printf("the client showed phase %d for %d frames before the period's end\n", int(c),
                        int(client[j].frames));
            j++;
        } else {
            break;
        }
    }
    for (; i < host.size(); i++)
        hostSeen->push_back(host[i].phase);
    for (; j < client.size(); j++)
        clientSeen->push_back(client[j].phase);
}

// Whether the run of frames holding log[i]'s phase ends in the period's end.
// The frames of the run of one phase that starts at log entry i.
int32_t runFrames(const std::vector<FrameRow> &log, size_t i)
{
    size_t k = i;
    while (k < log.size() && log[k].phase == log[i].phase)
        k++;
    return int32_t(k - i);
}

bool periodEndsAfterRun(const std::vector<FrameRow> &log, size_t i)
{
    size_t k = i;
    while (k < log.size() && log[k].phase == log[i].phase)
        k++;
    return k < log.size() && log[k].phase == MT_PHASE_PERIOD_END;
}

// The shared generators on the first frame in play after each restart, the
// first in the high half.  The second stands at 0 unless the session's
// start or the stoppage's foul, throw-in, corner or goal kick seeded both
// generators on both stations: the goal's message and the period end's
// snapshot seed only the first.  The host seeds both also for a throw-in or
// goal kick called in the frame that ends the period, and the client takes
// that restart only when its message comes before the snapshot; one lost on
// the way is resent to a client already at the period's end, which refuses
// it, and the second generators differ until the next such stoppage.  So
// such a superseded restart, seen on the client only, seeds nothing here.
// A run in play of at most the client's lag that ends in the period's end
// is left out on both stations: the client may reach the period's end
// without it (see phasesSeenAlike), and then it has no first frame there.
std::vector<uint32_t> restartGenerators(const std::vector<FrameRow> &log)
{
    std::vector<uint32_t> out;
    bool bothSeeded = true, superseded = false;
    for (size_t i = 1; i < log.size(); i++) {
        uint8_t p = log[i].phase;
        if (p != log[i - 1].phase)
            superseded = (p == MT_PHASE_THROW_IN || p == MT_PHASE_GOAL_KICK) &&
                         log[i - 1].phase == MT_PHASE_IN_PLAY && periodEndsAfterRun(log, i);
        if (!superseded &&
            (p == MT_PHASE_FOUL || p == MT_PHASE_THROW_IN || p == MT_PHASE_CORNER || p == MT_PHASE_GOAL_KICK))
            bothSeeded = true;
        if (p != MT_PHASE_IN_PLAY || log[i - 1].phase == MT_PHASE_IN_PLAY)
            continue;
        if (periodEndsAfterRun(log, i) && runFrames(log, i) <= LAG_IN_PLAY_FRAMES)
            continue;
        out.push_back(uint32_t(log[i].generators[0]) << 16 | (bothSeeded ? log[i].generators[1] : 0u));
        bothSeeded = false;
    }
    return out;
}

// A whole match with a tenth of every station's datagrams lost on the way:
// the scripted foul and goal, both halves to their whistles (the host's
// clock cut short after the goal, the client's following it), both break
// menus driven by keys, the same final score, and at the end of the match
// both choose to end the session and return to the front end.  The
// stations' per-frame logs agree on the phases they went through and the
// shared generators after every restart (the second where both were seeded).
// TL_NETMATCH_LOSS_SEED picks other patterns of loss.
TEST_F(NetMatch, AWholeMatchWithLossPlaysToTheWhistleAndEndsTheSession)
{
    g_plan = {true, 10};
    StationReport host{}, client{};
    ASSERT_NO_FATAL_FAILURE(playPair(&host, &client, true));
    ASSERT_EQ(m_stationDirs.size(), 2u);
    const std::vector<FrameRow> logs[2] = {frameLogRead(m_stationDirs[0]), frameLogRead(m_stationDirs[1])};
    for (const StationReport *r : {&host, &client}) {
        const char *who = r == &host ? "host" : "client";
        std::printf("%s: session %d.%d, match frames %d (in play %d), breaks %d, score %d-%d, dropped %d of %d, "
                    "peer marked lost %d, front end %d\n",
                    who, int(r->session[0]), int(r->session[1]), int(r->matchScene), int(r->inPlay), int(r->breaks),
                    int(r->score[0]), int(r->score[1]), int(r->dropped), int(r->sent), int(r->lossMarks),
                    int(r->frontEndAgain));
        EXPECT_EQ(r->exitCode, 0) << who;
        EXPECT_EQ(r->matchOver, 1) << who << " stopped in session state " << r->session[0] << "." << r->session[1];
        EXPECT_GE(r->breaks, 2) << who;   // half time and the final whistle
        EXPECT_EQ(r->frontEndAgain, 1) << who;
        // The loss was there: about a tenth of the sends.
        EXPECT_GT(r->dropped * 20, r->sent) << who;
        EXPECT_LT(r->dropped * 20, r->sent * 3) << who;
    }
    EXPECT_EQ(host.shot, 1);
    EXPECT_GE(host.score[0] + host.score[1], 1);
    EXPECT_EQ(host.score[0], client.score[0]);
    EXPECT_EQ(host.score[1], client.score[1]);

    // The per-frame logs: the same phases in the same order, and the same
    // generators on the first frame in play after each restart.
    const std::vector<PhaseRun> runs[2] = {phaseRuns(logs[0]), phaseRuns(logs[1])};
    for (int32_t k = 0; k < 2; k++) {
        std::printf("%s phases:", k ? "client" : "host");
        for (const PhaseRun &r : runs[k])
            std::printf(" %d", int(r.phase));
        std::printf("\n");
    }
    std::vector<uint8_t> seen[2];
    phasesSeenAlike(runs[0], runs[1], &seen[0], &seen[1]);
    EXPECT_EQ(seen[0], seen[1]);
    const std::vector<uint32_t> gens[2] = {restartGenerators(logs[0]), restartGenerators(logs[1])};
    EXPECT_GE(gens[0].size(), 4u);   // kick-off, the free kick, the goal's kick-off, the second half's
    EXPECT_EQ(gens[0], gens[1]);
    // The client's ball against the host's last reported ball in play.
    double sum = 0, worst = 0;
    int32_t n = 0;
    for (const FrameRow &row : logs[1])
        if (row.phase == MT_PHASE_IN_PLAY) {
            sum += row.ballError;
            worst = std::max(worst, double(row.ballError));
            n++;
        }
    std::printf("client ball error in play: mean %.1f, worst %.1f over %d frames\n", n ? sum / n : 0.0, worst,
                int(n));
    ASSERT_GT(n, 0);
    // Within a metre on average, though a tenth of the host's states are lost.
    // A host that marks its client lost sends it no match state until two
    // keep-alive answers bring it back (5-10 s), and meanwhile the client's
    // ball runs on by itself: the run's worst error, and about one run in ten
    // at this loss.
    EXPECT_LT(sum / n, kMetre);
}

}  // namespace
