// The match's network messages: which match data each message carries, in
// which order, when it goes out and to whom.  The network layer packs the
// fields into its byte layouts.
#include <cstring>

#include "core/random.h"
#include "prg/data/team_sheet.h"
#include "prg/match/ball/ball.h"
#include "prg/match/present/flags.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/netplay/net_sync.h"
#include "prg/match/rules/foul.h"
#include "prg/match/people/pads.h"
#include "prg/match/people/squad.h"
#include "prg/match/record/stats.h"
#include "prg/match/services/svc_camera.h"
#include "prg/match/services/svc_net.h"
#include "prg/motion/actor.h"

// Carries the bits, not the number: 1.0f becomes 0x3F800000, and netFloat turns it back without
// loss.
int32_t netF(float v)
{
    int32_t i;
    std::memcpy(&i, &v, sizeof i);
    return i;
}

float netFloat(int32_t v)
{
    float f;
    std::memcpy(&f, &v, sizeof f);
    return f;
}

// Appends fields to a message; fields beyond the buffer are dropped (no
// message of the match comes near it).
struct NetWriter {
    NetMsg *m;
    void put(int32_t v)
    {
        if (m->count < NET_MSG_FIELDS)
            m->f[m->count++] = v;
    }
    void putF(float v) { put(netF(v)); }
    // Reserves n fields at once or none. On null the count is unchanged, and putBall and putActors
    // then leave out the whole block.
    int32_t *take(int32_t n)
    {
        if (m->count + n > NET_MSG_FIELDS)
            return nullptr;
        int32_t *p = &m->f[m->count];
        m->count = uint16_t(m->count + n);
        return p;
    }
};

// Resets the count but not the field values, so only the first count fields of a message mean
// anything.
static NetWriter msgBegin(NetMsg *m, uint16_t type)
{
    m->type = type;
    m->count = 0;
    return NetWriter{m};
}

// Frame counts travel in 60 Hz units.
static int32_t to60(int32_t frames)
{
    // At 50 frames a second 100 frames become 120. A rate of 0 is taken as 60, which leaves the
    // count unchanged and avoids a division by zero.
    return frames * 60 / int32_t(gameSettings.frameRate ? gameSettings.frameRate : 60);
}
static int32_t clockUnits(uint32_t frames)
{
    uint32_t rate = gameSettings.frameRate ? gameSettings.frameRate : 60;
    // Unsigned and in two divisions: 45 frames at 30 a second give 270000, then 9000, then 90. The
    // product fits 32 bits up to 715827 frames.
    return int32_t(frames * 6000u / rate / 100u);
}

// ---------------------------------------------------------------------------
// Blocks.

void mtNetBallBlockBuild(int32_t *out, int32_t force)
{
    const BallObject &b = ballObject;
    std::memset(out, 0, sizeof(int32_t) * NET_BALL_FIELDS);
    // In state 4 the routine block carries just frame, position, vertical speed and direction,
    // with the other fields at 0. The full data comes from the ball sync, which mtNetHostFrameSend
    // requests in that state and sendBallSync builds with force set.
    bool partial = b.prevState == 4 && !force;
    out[0] = int32_t(gameSettings.matchFrame);
    out[1] = netF(b.posX);
    out[2] = netF(b.posY);
    out[3] = netF(b.posZ);
    out[4] = netF(b.vertSpeed);
    out[7] = b.direction;
    // Marks a partial block; a full one overwrites it with prevState below.
    out[11] = 255;
    if (partial)
        return;
    out[5] = b.spin;
    out[6] = b.speed;
    out[8] = b.curveCount;
    out[9] = b.contactKind;
    out[10] = b.kindCountdown;
    out[11] = b.prevState;
    out[12] = b.curveSide;
    out[13] = b.touchLock;
    out[14] = b.handFrames;
    out[15] = b.contactSkip;
    out[16] = matchState.ballHolderId;
}

// Writes ten arrays of 23 values, one array per quantity, so actor 5's posX is field 46 + 5 = 51.
// The offsets hold only while MOT_ACTOR_COUNT is 23. Deltas and the reverse flag are those
// mtNetActorTrackStore last stored.
void mtNetActorBlockBuild(int32_t *out)
{
    for (int a = 0; a < MOT_ACTOR_COUNT; a++) {
        const PlayerObject &p = motPlayers[a];
        const MotionInstance &mi = motInstances[a];
        const NetActorTrack &t = netMatch.track[a];
        out[a] = netF(p.posZ);
        out[23 + a] = netF(t.dz);
        out[46 + a] = netF(p.posX);
        out[69 + a] = netF(t.dx);
        out[92 + a] = netF(p.posY);
        // The height change goes as a signed byte in half units, with the remainder cut off: 1.7
        // becomes 3, which stands for 1.5. The byte holds changes up to 63.5.
        out[115 + a] = int8_t(int32_t(t.dy * 2.0f));
        out[138 + a] = netF(mi.time);
        out[161 + a] = p.facing;
        // Bit 15 is the mirror flag and the lower bits are the motion id: 300 mirrored goes as
        // 0x812C.
        out[184 + a] = (mi.mirror ? 0x8000 : 0) | (mi.motionId & 0x7FFF);
        // Sixteenths in a signed byte: 1.25 goes as 20, or as -20 when the track says the motion
        // runs backwards. Rates below 8 fit.
        int32_t rate = int8_t(int32_t(mi.rate * 16.0f));
        out[207 + a] = t.reverse ? -rate : rate;
    }
}

static void putBall(NetWriter &w, int32_t force)
{
    if (int32_t *p = w.take(NET_BALL_FIELDS))
        mtNetBallBlockBuild(p, force);
}

static void putActors(NetWriter &w)
{
    if (int32_t *p = w.take(NET_ACTOR_FIELDS))
        mtNetActorBlockBuild(p);
}

static void send(uint16_t to, uint8_t flags, const NetMsg &m) { mtNet.send(to, flags, &m); }

// ---------------------------------------------------------------------------
// The scheduled messages.  They are built in a frame-local message and sent
// at once; only the deferred jobs' messages use the shared buffer.

static void sendFrameState()
{
    // In input mode 1 the host's slots 0, 4, 8 and 12 hold this sender, so it goes out every
    // fourth frame.
    NetMsg m;
    NetWriter w = msgBegin(&m, NET_MSG_FRAME_STATE);
    w.put(int32_t(mtNet.timeMs()));
    w.put(int16_t(matchState.landingPubX));
    w.put(int16_t(matchState.landingPubZ));
    w.put(int16_t(matchState.landingX));
    w.put(int16_t(matchState.landingZ));
    w.put(int16_t(matchState.restartAimX));
    w.put(int16_t(matchState.restartAimZ));
    w.put(matchState.ballOwnerId);
    w.put(matchState.lastTouchers[0]);
    w.put(matchState.ballHolderId);
    w.put(mtCam.shotCueGet());
    w.put(mtCam.cueGet());
    putBall(w, 0);
    putActors(w);
    send(NET_PEER_ALL, NET_FLAG_COMPRESS, m);
}

static void sendFrameStateFocus()
{
    // The remainder keeps the index inside the table for an id beyond it: with 23 actors, 255
    // reads actor 2.
    const PlayerObject &k = motPlayers[matchState.kickerId % MOT_ACTOR_COUNT];
    NetMsg m;
    NetWriter w = msgBegin(&m, NET_MSG_FRAME_STATE_FOCUS);
    w.put(k.actState);
    w.put(k.actSub);
    w.put(int32_t(mtNet.timeMs()));
    w.put(k.match.kickAim);
    w.put(k.targetFacing);
    w.put(k.match.setPieceStyle);
    w.put(k.match.setPieceKind);
    w.put(matchState.ballHolderId);
    w.put(mtCam.shotCueGet());
    w.put(mtCam.cueGet());
    w.put(matchState.stoppageHold);
    w.put(netMatch.sync.syncFlags);
    putBall(w, 0);
    putActors(w);
    send(NET_PEER_ALL, NET_FLAG_COMPRESS, m);
}

static void sendLineupClock()
{
    NetMsg m;
    NetWriter w = msgBegin(&m, NET_MSG_LINEUP_CLOCK);
    for (int s = 0; s < MT_PAD_SLOTS; s++)
        w.put(mtPadSlots[s].actor);
    for (int a = 0; a < MOT_ACTOR_COUNT; a++)
        w.put(motPlayers[a].actState);
    for (int a = 0; a < MOT_ACTOR_COUNT; a++)
        w.put(motPlayers[a].actSub & 0xFF);
    for (int a = 0; a < MOT_ACTOR_COUNT; a++)
        w.put(motPlayers[a].actPending & 0xFF);
    // The four focus ids go out twice, as eight fields. Dropping the second round would shift
    // every field after it.
    for (int twice = 0; twice < 2; twice++)
        for (int side = 0; side < 2; side++)
            for (int k = 0; k < 2; k++)
                w.put(matchState.padFocusId[side][k]);
    w.put(matchState.ballRefPlayerId);
    w.put(clockUnits(gameSettings.periodLengthFrames));
    w.put(clockUnits(matchState.periodFramesLeft));
    // 255 stands for no added time on show.
    w.put(matchState.addedTimeShown ? int32_t(matchFlags.addedTimeMinutes) : 255);
    w.put(to60(matchState.stoppageFrames));
    send(NET_PEER_ALL, 0, m);
}

static void sendMatchStatus()
{
    // Sent by both stations, by the host to all peers and by a client to the host alone.
    // mtNetStatusSend also sends it directly, outside the slots.
    const NetMatchSync &s = netMatch.sync;
    NetMsg m;
    NetWriter w = msgBegin(&m, NET_MSG_MATCH_STATUS);
    uint16_t echo[2];
    uint32_t delayEntry;
    float delay;
    mtNet.statusEcho(echo, &delayEntry, &delay);
    w.put(mtNet.localNode());
    w.put(int32_t(mtNet.timeMs()));
    w.put(mtPhaseGet(MT_LEVEL_SCENE));
    w.put(mtPhaseGet(MT_LEVEL_PHASE));
    w.put(mtPhaseGet(MT_LEVEL_STEP));
    w.put(s.inputMode);
    w.put(s.netPaused);
    w.put((gameSettings.paused ? NET_STATUS_PAUSE_OPEN : 0) | (gameSettings.matchEnded ? NET_STATUS_MATCH_ENDED : 0) |
          (matchState.stoppageHold ? NET_STATUS_HOLD : 0));
    w.put(to60(s.waitCounter));
    w.put(echo[0]);
    w.put(echo[1]);
    w.put(int32_t(delayEntry));
    w.putF(delay);
    w.putF(ballObject.posX);
    w.putF(ballObject.posY);
    w.putF(ballObject.posZ);
    send(mtNet.isHost() ? NET_PEER_ALL : NET_PEER_HOST, 0, m);
}

static void sendMatchBytes()
{
    // In modes 1 and 3 only slot 14 carries this, so a change can wait up to 16 frames before it
    // is sent.
    NetMsg m;
    NetWriter w = msgBegin(&m, NET_MSG_MATCH_BYTES);
    w.put(matchState.sideDefending[0]);
    w.put(matchState.sideDefending[1]);
    w.put(g_teamTactics[0].activeSlot);
    w.put(g_teamTactics[1].activeSlot);
    w.put(matchState.teamHold[0]);
    w.put(matchState.teamHold[1]);
    w.put(matchState.pressMode[0]);
    w.put(matchState.pressMode[1]);
    w.put(mtCam.cueGet());
    w.put(mtAdvantageWireByte());
    w.put(matchState.advantageShow);
    w.put(matchState.kickOrigin);
    w.put(matchState.keeperHoldsBall);
    w.put(matchState.kickerId);
    w.put(matchState.secondActorId);
    for (int i = 0; i < 3; i++)
        w.put(matchState.lastTouchers[i]);
    send(NET_PEER_ALL, 0, m);
}

static void sendPkState()
{
    // localPhase is the phase mtNetFrameSync last noted, so the slots of input mode 4 stay silent
    // until the shoot-out has been noted there, and again after it.
    if (netMatch.sync.localPhase != MT_PHASE_SHOOTOUT)
        return;
    const PlayerObject &k = motPlayers[matchState.kickerId % MOT_ACTOR_COUNT];
    // The shoot-out keeps its keeper in the second actor.
    const PlayerObject &g = motPlayers[matchState.secondActorId % MOT_ACTOR_COUNT];
    NetMsg m;
    NetWriter w = msgBegin(&m, NET_MSG_PK_STATE);
    w.put(netMatch.sync.genState[1]);
    w.put(int32_t(mtNet.timeMs()));
    w.put(to60(matchState.stoppageFrames));
    w.put(k.actState);
    w.put(k.actSub & 0xFF);
    w.put(g.actState);
    w.put(g.actSub & 0xFF);
    w.put(mtShootoutKickIndex());
    w.put(mtPhaseGet(MT_LEVEL_STEP));
    w.put(matchStats.team[0].word[5] & 0xFF);
    w.put(matchStats.team[1].word[5] & 0xFF);
    w.put(matchStats.hdr.shootoutState);
    // Keeper holding is 1, shoot-out on is 2 and stoppage hold is 4: the first two together give
    // 3.
    w.put((matchState.keeperHoldsBall ? 1 : 0) | (matchSetup.shootoutOn ? 2 : 0) | (matchState.stoppageHold ? 4 : 0));
    w.put(matchState.lastTouchers[0]);
    putBall(w, 0);
    putActors(w);
    send(NET_PEER_ALL, NET_FLAG_COMPRESS, m);
}

static void sendPkStateShort()
{
    if (netMatch.sync.localPhase != MT_PHASE_SHOOTOUT)
        return;
    NetMsg m;
    // Shares its type with the host's shoot-out state but has six fields in another order, without
    // ball or actors, so the two layouts must not be read alike.
    NetWriter w = msgBegin(&m, NET_MSG_PK_STATE);
    w.put(int32_t(mtNet.timeMs()));
    w.put(to60(matchState.stoppageFrames));
    w.put(matchStats.hdr.shootoutState);
    w.put(mtPhaseGet(MT_LEVEL_STEP));
    w.put(matchStats.team[0].word[5] & 0xFF);
    w.put(matchStats.team[1].word[5] & 0xFF);
    send(NET_PEER_HOST, 0, m);
}

static void sendStamina()
{
    NetMsg m;
    NetWriter w = msgBegin(&m, NET_MSG_STAMINA);
    w.put(1);
    w.put(0);
    // Team first, then squad slot: slot s of team t is field 2 + t * MT_SQUAD_SLOTS + s.
    for (int t = 0; t < 2; t++)
        for (int s = 0; s < MT_SQUAD_SLOTS; s++)
            w.put(int32_t(mtPlayerRecords[t][s].stamina));
    send(NET_PEER_ALL, 0, m);
}

static void sendAimReport()
{
    NetMsg m;
    // Shares its type with the host's focus state, but has only three fields: node, time and the
    // aim left by mtNetSetPieceAimAdjust.
    NetWriter w = msgBegin(&m, NET_MSG_FRAME_STATE_FOCUS);
    w.put(mtNet.localNode());
    w.put(int32_t(mtNet.timeMs()));
    w.put(netMatch.local.aimReport);
    send(NET_PEER_HOST, 0, m);
}

static void sendBallSync()
{
    // Always a full ball block, because it serves the state in which the routine block is partial.
    // mtNetHostFrameSend requests it with ND_ONE, so the job ends at the next mtNetJobStep instead
    // of being resent.
    NetMsg m;
    NetWriter w = msgBegin(&m, NET_MSG_BALL_SYNC);
    w.put(int32_t(mtNet.timeMs()));
    putBall(w, 1);
    send(NET_PEER_ALL, 0, m);
}

// ---------------------------------------------------------------------------
// The deferred jobs' messages, built once per job.

// For each team the line-up slot and state byte of a player placed for the
// set piece (action state 70); 255 none.
static void putSetPieceMarks(NetWriter &w)
{
    // 255 doubles as the mark for not found yet, so in each team the lowest actor id in
    // ACT_ST_INJURED wins and later ones are passed over. Actor 0 is not searched.
    uint8_t slot[2] = {255, 255}, state[2] = {255, 255};
    for (int a = 1; a < MOT_ACTOR_COUNT; a++) {
        const PlayerObject &p = motPlayers[a];
        int t = p.team & 1;
        if (p.actState == ACT_ST_INJURED && slot[t] == 255) {
            slot[t] = p.squadSlot;
            state[t] = uint8_t(p.actPending);
        }
    }
    w.put(slot[0]);
    w.put(slot[1]);
    w.put(state[0]);
    w.put(state[1]);
}

static void putActorScene(NetWriter &w)
{
    for (int a = 0; a < MOT_ACTOR_COUNT; a++)
        w.put(motPlayers[a].actState);
    for (int a = 0; a < MOT_ACTOR_COUNT; a++)
        w.put(motPlayers[a].actSub & 0xFF);
    for (int a = 0; a < MOT_ACTOR_COUNT; a++)
        w.put(motPlayers[a].actPending & 0xFF);
}

// The last array is the 16-bit actor value the message carries: the goal
// demonstration's run step of each actor, the turn step elsewhere.
static void putActorPlaces(NetWriter &w, uint16_t PlayerObject::*value = &PlayerObject::turnStep)
{
    // Eleven arrays follow one another, 253 fields for 23 actors. Positions and targets are x and
    // z only; no height is sent.
    for (int a = 0; a < MOT_ACTOR_COUNT; a++)
        w.putF(motPlayers[a].posX);
    for (int a = 0; a < MOT_ACTOR_COUNT; a++)
        w.putF(motPlayers[a].posZ);
    for (int a = 0; a < MOT_ACTOR_COUNT; a++)
        w.putF(motPlayers[a].targetX);
    for (int a = 0; a < MOT_ACTOR_COUNT; a++)
        w.putF(motPlayers[a].targetZ);
    for (int a = 0; a < MOT_ACTOR_COUNT; a++)
        w.put(motPlayers[a].facing);
    for (int a = 0; a < MOT_ACTOR_COUNT; a++)
        w.put(motPlayers[a].heading);
    for (int a = 0; a < MOT_ACTOR_COUNT; a++)
        w.put(motPlayers[a].targetFacing);
    for (int a = 0; a < MOT_ACTOR_COUNT; a++)
        w.put(motPlayers[a].speed);
    for (int a = 0; a < MOT_ACTOR_COUNT; a++)
        w.put(motInstances[a].motionId);
    for (int a = 0; a < MOT_ACTOR_COUNT; a++)
        w.putF(motInstances[a].time);
    // The member pointer picks the field: buildGoalDemo passes moveStep, the other callers keep
    // the default turnStep.
    for (int a = 0; a < MOT_ACTOR_COUNT; a++)
        w.put(motPlayers[a].*value);
}

// Each actor's second motion word: the frame count after its motion id.
static void putMotionWords(NetWriter &w)
{
    for (int a = 0; a < MOT_ACTOR_COUNT; a++)
        w.put(uint16_t(motInstances[a].frameNo));
}

static void putStoppage(NetWriter &w)
{
    w.putF(matchState.stoppageX);
    w.putF(matchState.stoppageY);
    w.putF(matchState.stoppageZ);
}

// The restart seed: both generators and the match channel, so that both
// machines draw alike through the scene that follows.
static void seedRestart(uint16_t first, uint16_t second)
{
    // The match channel starts from the first seed too. mtNetSharedSeed also sets the draw counts
    // to 0, so draws made before the restart no longer count.
    mtNetSharedSeed(0, first);
    mtNetSharedSeed(1, second);
    mtRandomSeedSet(first);
}

static void buildRestart(NetMsg *m, uint8_t kind)
{
    NetWriter w = msgBegin(m, NET_MSG_RESTART);
    w.put(kind);
    w.put(matchState.pendingRestart);
    w.put(matchState.foulRestart);
    for (int i = 0; i < 3; i++)
        w.put(matchState.lastTouchers[i]);
    w.put(matchState.kickerId);
    w.put(matchState.secondActorId);
    putSetPieceMarks(w);
    putMotionWords(w);
    putStoppage(w);
    // The ball's kind when it went out and its three newest contact kinds
    // (the second and third as one 32-bit word, the second in the low half):
    // the corner's set-up on the client decides the near miss's replay from
    // them as the host's does.
    const uint16_t *h = ballObject.contactKindHistory;
    w.put(ballObject.lastOutKind);
    w.put(h[0]);
    // With h[1] = 2 and h[2] = 4 the word is 0x00040002. Widening to uint32_t first keeps the
    // shift clear of an int's sign bit.
    w.put(int32_t(uint32_t(h[1]) | uint32_t(h[2]) << 16));
    w.put(matchState.restartCuePending);
    uint16_t r = sysRandomBelow(0xEFFF);
    uint16_t c = uint16_t(~r);
    w.put(r);
    w.put(c);
    // The order is crossed: r is sent first, yet generator 0 and the match channel start from c,
    // and generator 1 from r. For r = 0x1234 they start from 0xEDCB and 0x1234. The peer has to
    // seed the same way round, or the two machines draw differently.
    seedRestart(c, r);
}

static void buildGoalDemo(NetMsg *m)
{
    NetWriter w = msgBegin(m, NET_MSG_GOAL_DEMO);
    w.put(mtPhaseGet(MT_LEVEL_STEP));
    w.put(matchState.ownGoal);
    w.put(matchState.goldenGoalFlag);
    w.put(matchState.kickerId);
    w.put(matchStats.hdr.situation);
    putStoppage(w);
    uint16_t seed = uint16_t(gameSettings.matchFrame);
    w.put(seed);
    putActorScene(w);
    // The receiver's goal scene takes the ball's touch counter and every
    // actor's run step from here.
    w.put(uint16_t(matchState.touchCount));
    putActorPlaces(w, &PlayerObject::moveStep);
    putSetPieceMarks(w);
    // Only generator 0 is seeded here; unlike after seedRestart, generator 1 and the match channel
    // run on.
    mtNetSharedSeed(0, seed);
}

// The host's actor snapshot at a period's end (the network layer's
// message type 17): a fresh seed of the game generator that is also the
// host's first shared state, the actors' states, the ball's direction, the
// period and the actors' places.  The ball record has no height counter and
// the snapshot's counter word has no match record behind it: both go as 0.
constexpr uint16_t kActorSyncSeeds = 8191;

static void buildActorSync(NetMsg *m)
{
    NetWriter w = msgBegin(m, NET_MSG_ACTOR_SYNC);
    uint16_t seed = sysRandomBelow(kActorSyncSeeds);
    w.put(seed);
    // Sets the current state alone. genBase and genDraws keep their values, so the next
    // mtNetSharedDraw takes a single step from here unless the seed happens to equal the old base.
    netMatch.sync.genState[0] = seed;
    putActorScene(w);
    w.put(ballObject.direction);
    w.put(0);
    w.put(gameSettings.currentPeriod);
    w.put(0);
    putActorPlaces(w);
}

static void buildFoulRestart(NetMsg *m)
{
    NetWriter w = msgBegin(m, NET_MSG_FOUL_RESTART);
    w.put(matchState.foulKind);
    w.put(matchState.foulRestart);
    w.put(matchState.foulOffenderId);
    w.put(matchState.foulVictimId);
    // Z comes before x here and y is left out, unlike in putStoppage.
    w.putF(matchState.stoppageZ);
    w.putF(matchState.stoppageX);
    // The low 16 bits of the frame, with their complement as second seed: frame 0x12345 gives
    // 0x2345 and 0xDCBA.
    uint16_t seed = uint16_t(gameSettings.matchFrame);
    uint16_t c = uint16_t(~seed);
    w.put(seed);
    w.put(c);
    w.put(matchState.foulTouchesCounted);
    w.put(matchState.foulSceneHold);
    w.put(matchState.foulResumePhase);
    w.put(matchState.injuryPending);
    w.put(mtAdvantageWireByte());
    const PlayerObject &v = motPlayers[matchState.foulVictimId % MOT_ACTOR_COUNT];
    w.put(v.turnStep);
    putActorScene(w);
    putActorPlaces(w);
    putSetPieceMarks(w);
    // Seeded in the order sent, not crossed as in buildRestart.
    seedRestart(seed, c);
}

static void buildOffsideRestart(NetMsg *m)
{
    // Carries no seed and leaves the generators alone. Of the actors it sends states and motion
    // words, not places.
    NetWriter w = msgBegin(m, NET_MSG_OFFSIDE_RESTART);
    w.put(matchState.offsideSide);
    w.put(matchState.offsidePasserId);
    w.put(matchState.offsideBallState);
    w.put(matchState.offsidePlayerId);
    w.put(matchState.offsideWindow);
    w.put(matchState.replayFrame);
    w.put(matchState.offsideFrame);
    w.put(matchState.kickerId);
    w.put(matchState.secondActorId);
    w.putF(matchState.offsideLineX);
    w.putF(matchState.stoppageY);
    w.putF(matchState.stoppageZ);
    w.put(matchState.keeperHoldsBall);
    putSetPieceMarks(w);
    putActorScene(w);
    putMotionWords(w);
}

// A job's message is built on its first call and resent unchanged after.
static void jobSend(void (*build)(NetMsg *), uint16_t to)
{
    // jobStart clears jobBuilt; jobQueueResume sets it when it puts a kept message back into the
    // buffer. Building has side effects: buildRestart, for one, draws and sets new seeds, so a
    // second build would reseed the host after the peer may have taken the first seeds.
    if (netMatch.sync.jobBuilt == 0) {
        build(&netMatch.buffer);
        netMatch.sync.jobBuilt = 1;
    }
    send(to, 0, netMatch.buffer);
}

// The three restarts share one layout and differ only in the kind, the message's first field.
static void buildThrowIn(NetMsg *m) { buildRestart(m, 3); }
static void buildGoalKick(NetMsg *m) { buildRestart(m, 9); }
static void buildCorner(NetMsg *m) { buildRestart(m, 4); }

// Common entry for the slot table, the deferred jobs and direct sends. A value without a case,
// such as the NS_NONE of an empty slot, sends nothing.
void mtNetSlotRun(uint8_t sender)
{
    switch (sender) {
    case NS_FRAME_STATE: sendFrameState(); break;
    case NS_FRAME_STATE_FOCUS: sendFrameStateFocus(); break;
    case NS_LINEUP_CLOCK: sendLineupClock(); break;
    case NS_MATCH_STATUS: sendMatchStatus(); break;
    case NS_MATCH_BYTES: sendMatchBytes(); break;
    case NS_PK_STATE: sendPkState(); break;
    case NS_PK_STATE_SHORT: sendPkStateShort(); break;
    case NS_STAMINA: sendStamina(); break;
    case NS_AIM_REPORT: sendAimReport(); break;
    case NS_BALL_SYNC: sendBallSync(); break;
    // From here to the snapshot the senders share one buffer and jobBuilt, so they have to run as
    // the pending job, started by mtNetJobRequest. Run beside another job, they would resend or
    // replace that job's message.
    case NS_THROW_IN_RESTART: jobSend(buildThrowIn, NET_PEER_ALL); break;
    case NS_GOAL_KICK_RESTART: jobSend(buildGoalKick, NET_PEER_ALL); break;
    case NS_CORNER_RESTART: jobSend(buildCorner, NET_PEER_ALL); break;
    case NS_GOAL_DEMO: jobSend(buildGoalDemo, NET_PEER_ALL); break;
    case NS_FOUL_RESTART: jobSend(buildFoulRestart, NET_PEER_ALL); break;
    case NS_OFFSIDE_RESTART: jobSend(buildOffsideRestart, NET_PEER_ALL); break;
    case NS_ACTOR_SNAPSHOT: jobSend(buildActorSync, NET_PEER_ALL); break;
    case NS_LAYER_SYNC: mtNet.layerJobSend(sender); break;
    default: break;
    }
}
