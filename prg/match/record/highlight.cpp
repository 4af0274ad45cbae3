// Highlight recording: the detector looks at every frame of play for a save,
// a shot or a goal-mouth scramble worth keeping and copies the last frames
// of the replay ring into one of six clip slots with an info record; when the
// slots are full the least important clip gives way, and two highlights of
// one period close together keep only the more important.
#include "prg/match/record/highlight.h"

#include <cmath>
#include <initializer_list>
#include <cstdlib>
#include <cstring>

#include "prg/data/team_sheet.h"
#include "prg/match/ball/ball.h"
#include "prg/match/rules/clock.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/match/rules/rules.h"
#include "prg/match/core/preplay.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"

ReplayRing     mtReplayRing;
HighlightClip  mtHighlightClips[HL_SLOTS];
HighlightStore mtHighlights;
HighlightShow  mtHighlightShow;

static int32_t toSixteenths(float v) { return int32_t(v * 16.0f); }

// ---------------------------------------------------------------------------
// The replay ring (the replay system's stand-in).

void mtReplayRingClear()
{
    std::memset(&mtReplayRing, 0, sizeof mtReplayRing);
    for (ClipFrame &f : mtReplayRing.frame)
        f.tag = HL_EMPTY_TAG;
}

static void frameTake(ClipFrame *f)
{
    std::memset(f, 0, sizeof *f);
    for (int id = 0; id < MOT_ACTOR_COUNT; id++) {
        const PlayerObject *p = &motPlayers[id];
        ClipActor &a = f->actor[id];
        a.pos[0] = toSixteenths(p->posX);
        a.pos[1] = toSixteenths(p->posY);
        a.pos[2] = toSixteenths(p->posZ);
        a.facing = p->facing;
        a.motionId = p->motion->motionId;
        a.motionTime = p->motion->time;
        a.flags = uint8_t((p->motion->live ? 1 : 0) | (p->motion->mirror ? 2 : 0));
        a.actState = uint8_t(p->actState);
    }
    const BallObject &b = ballObject;
    f->ballPos[0] = toSixteenths(b.posX);
    f->ballPos[1] = toSixteenths(b.posY);
    f->ballPos[2] = toSixteenths(b.posZ);
    f->ballSpeed = b.speed;
    f->ballDirection = b.direction;
    f->ballState = b.state;
    f->ballContactKind = uint8_t(b.contactKind);
    f->tag = uint16_t(gameSettings.matchFrame % HL_EMPTY_TAG);
    f->whole = 1;
    f->motionSet = matchState.takerMotionSet;
}

// The detector, then one frame into the ring; the scene tick calls it while
// the recorder is armed (from a kick-off's or a restart's kick until a
// scene, a replay or the next restart disarms it).  The detector looks
// first, so a clip it keeps ends with the frame before this one.
void mtReplayRingRecord()
{
    ReplayRing &r = mtReplayRing;
    mtHighlightTrigger(0);
    frameTake(&r.frame[r.index % HL_RING_FRAMES]);
    r.index = uint16_t((r.index + 1) % HL_RING_FRAMES);
}

// ---------------------------------------------------------------------------
// The store.

static bool recordingAllowed()
{
    if (gameSettings.matchType == 5)
        return false;
    uint32_t opt = gameSettings.matchOption;
    return (opt == 0 && mtPhaseGet(MT_LEVEL_PHASE) != MT_PHASE_TRAINING) || opt == 2;
}

static uint32_t stampNow() { return (uint32_t(gameSettings.currentPeriod) + 1) * matchState.periodFramesLeft; }
static void     stamp() { mtHighlights.lastStamp = stampNow(); }

void mtHighlightStoreReset()
{
    for (uint8_t &b : mtHighlights.slotBuffer)
        b = HL_NO_BUFFER;
    stamp();
}

// At match start: the store, the detector with the keeper's save record,
// the buffers, the ring and the presentation.  The presentation's variant
// base and third-viewing rotation carry over from the last match, so later
// matches show their clips with other shots.
void mtHighlightsClear()
{
    HighlightShow kept = mtHighlightShow;
    std::memset(&mtHighlights, 0, sizeof mtHighlights);
    // The clip bytes too: the last match's clips are unreachable once the
    // store is empty, but they are part of the state hash, so a match after
    // another would not hash as the same match played first.
    std::memset(mtHighlightClips, 0, sizeof mtHighlightClips);
    mtHighlightBuffersAlloc();
    mtHighlightStoreReset();
    mtHighlightDetectorReset();
    mtHighlights.keeperLatch = 0;
    mtReplayRingClear();
    mtHighlightShow = HighlightShow{};
    mtHighlightShow.variantBase = kept.variantBase;
    mtHighlightShow.baseTaken = kept.baseTaken;
    mtHighlightShow.rotation = kept.rotation;
}

void mtHighlightDetectorReset()
{
    HighlightStore &h = mtHighlights;
    h.shotChannel = 0;
    h.contactChannel = 0;
    h.channelC = 0;
    h.shotStart = 0;
    matchState.setPieceActive = 0;
    matchState.setPieceReady = 0;
    if (h.keeperLatch != 100)
        h.keeperLatch = 0;
}

void mtHighlightBuffersAlloc()
{
    uint32_t opt = gameSettings.matchOption;
    bool wanted = (opt == 0 && mtPhaseGet(MT_LEVEL_PHASE) != MT_PHASE_TRAINING) || opt == 2;
    mtHighlights.buffersAllocated = wanted ? 1 : 0;
}

void mtHighlightBuffersFree()
{
    mtHighlights.buffersAllocated = 0;
    for (uint8_t &b : mtHighlights.slotBuffer)
        b = HL_NO_BUFFER;
}

int32_t mtHighlightClipExists(int32_t index)
{
    return index >= 0 && index < HL_SLOTS && mtHighlights.slotBuffer[index] != HL_NO_BUFFER;
}

// The first buffer no slot uses.
static uint8_t freeBuffer()
{
    for (uint8_t b = 0; b < HL_SLOTS; b++) {
        bool used = false;
        for (uint8_t s : mtHighlights.slotBuffer)
            used = used || s == b;
        if (!used)
            return b;
    }
    return HL_NO_BUFFER;
}

// The slot a new clip of this priority goes to, HL_SLOTS when it is not kept.
static int32_t slotFor(uint8_t priority)
{
    HighlightStore &h = mtHighlights;
    int32_t f = 0;
    while (f < HL_SLOTS && h.slotBuffer[f] != HL_NO_BUFFER)
        f++;
    if (f < HL_SLOTS) {
        if (f > 0) {
            const HighlightInfo &prev = h.info[f - 1];
            int64_t gap = int64_t(prev.frameStamp) - int64_t(matchState.periodFramesLeft);
            if (prev.period == gameSettings.currentPeriod && prev.priority != 35 && std::llabs(gap) <= 299) {
                if (priority < prev.priority)
                    return HL_SLOTS;
                return f - 1;
            }
        }
        return f;
    }
    int32_t low = -1;
    for (int32_t i = 0; i < HL_SLOTS; i++) {
        uint8_t p = h.info[i].priority;
        if (p <= 100 && p <= priority && (low < 0 || p < h.info[low].priority))
            low = i;
    }
    if (low < 0)
        return HL_SLOTS;
    uint8_t buffer = h.slotBuffer[low];
    for (int32_t i = low; i < HL_SLOTS - 1; i++) {
        h.slotBuffer[i] = h.slotBuffer[i + 1];
        h.info[i] = h.info[i + 1];
    }
    h.slotBuffer[HL_SLOTS - 1] = buffer;
    return HL_SLOTS - 1;
}

static uint8_t teamOfBallSide() { return uint8_t((ballObject.posX > 0.0f ? 1 : 0) ^ (gameSettings.endsSwapped & 1)); }

static const PlayerObject *actorOrNull(uint8_t id) { return id >= 1 && id <= 22 ? &motPlayers[id] : nullptr; }

// Some frame of the stored clip shows the ball inside a goal.
static bool ballInGoal(const HighlightClip &c, int32_t frames)
{
    if (std::fabs(ballObject.posZ) > 2344.0f)
        return false;
    for (int32_t i = 0; i < frames; i++) {
        const ClipFrame &f = c.frame[i];
        if (f.tag == HL_EMPTY_TAG)
            continue;
        float x = float(f.ballPos[0]) / 16.0f, y = float(f.ballPos[1]) / 16.0f, z = float(f.ballPos[2]) / 16.0f;
        if (std::fabs(x) > 13493.0f && std::fabs(y) < 1136.0f && std::fabs(z) < 1707.0f)
            return true;
    }
    return false;
}

static void infoFill(HighlightInfo &in, uint8_t actor, uint8_t priority, uint8_t type)
{
    // Whole, padding included: the store is part of the state hash.
    std::memset(&in, 0, sizeof in);
    in.period = gameSettings.currentPeriod;
    in.featuredId = actor;
    in.team = 255;
    in.slot = 255;
    in.recordType = type;
    in.situation = 255;
    in.highlightKind = 8;
    in.priority = priority;
    in.goals[0] = mtTeamScore(0, 0);
    in.goals[1] = mtTeamScore(1, 0);
    // The match's situation code is the kind of kick the attack came from
    // (8 a free kick, 15 and 17 from the goal line, 255 none): the codes the
    // kinds below test (13, 16 and above) lie beyond the statistics' own
    // recognition situation (0-12), and the foul rules read the same byte.
    uint8_t code = matchState.kickOrigin;
    const PlayerObject *a = actorOrNull(actor);
    switch (type) {
    case 0:
        if (a) {
            in.team = a->team;
            in.slot = a->squadSlot;
        }
        if (code == 0 || code == 1)
            in.highlightKind = 0;
        else if (!(code == 13 || code >= 16))
            in.highlightKind = 1;
        if (code == 3 || code == 8)
            in.flagByte = 0;
        // The further flag byte that the goal message also carries is the
        // own-goal flag: kind 2, whose clip the presentation shows with no
        // featured player.
        if (matchState.ownGoal)
            in.highlightKind = 2;
        in.situation = code;
        break;
    case 1:
    case 2: {
        in.situation = code;
        const PlayerObject *k = actorOrNull(matchState.kickerId);
        in.team = k ? k->team : teamOfBallSide();
        break;
    }
    case 3:
        if (priority > 69) {
            in.highlightKind = 20;
            in.priority = uint8_t((70 - int32_t(priority)) / 2 + 45);
        } else {
            in.highlightKind = 21;
        }
        break;
    case 4: {
        uint8_t k = mtHighlights.kindBeforeCatch;
        in.highlightKind = (k == 1 || k == 5 || k == 10 || k == 15) ? 15 : k == 3 ? 14 : k == 4 ? 13 : 8;
        in.team = teamOfBallSide();
        break;
    }
    case 5:
        in.highlightKind = 6;
        in.situation = code;
        in.team = teamOfBallSide();
        break;
    case 6: {
        uint8_t fk = matchState.foulKind;
        in.highlightKind = fk == 1 ? 3 : fk == 3 ? 4 : fk == 4 ? 5 : in.highlightKind;
        const PlayerObject *t = actorOrNull(matchState.kickerId);
        if (t) {
            in.featuredId = t->id;
            in.team = t->team;
            in.slot = t->squadSlot;
        }
        break;
    }
    default: break;
    }
    in.minute = mtMatchMinute();
    in.frameStamp = matchState.periodFramesLeft;
    for (int t = 0; t < 2; t++)
        for (int i = 0; i < 11; i++)
            in.lineup[t * 11 + i] = g_teamSheet[t].lineup[i];
}

static void placementsTake(HighlightClip &c)
{
    for (int i = 0; i < MOT_ACTOR_COUNT - 1; i++) {
        const PlayerObject *p = &motPlayers[1 + i];
        float v[4] = {p->posX, p->posY, p->posZ, float(p->facing)};
        std::memset(c.placement[i], 0, 36);
        std::memcpy(c.placement[i], v, sizeof v);
        c.placement[i][16] = p->team;
        c.placement[i][17] = p->squadSlot;
    }
}

// The first non-empty frame of the ring at or after `from`.
static int32_t firstFilled(const ReplayRing *ring, int32_t from)
{
    int32_t i = from % HL_RING_FRAMES;
    for (int32_t n = 0; n < HL_RING_FRAMES && ring->frame[i].tag == HL_EMPTY_TAG; n++)
        i = (i + 1) % HL_RING_FRAMES;
    return i;
}

// Copies the newest 150 frames of the ring: from the first non-empty frame
// at or after the one 150 before the write index, so a clip ends with the
// frame that reported it (the detector reports at most 150 frames after the
// event it saw); a ring holding 150 frames or fewer is copied from its
// first.  Positions are differences to the frame before (whole for the
// first frame and next to an empty one).
static void framesCopy(const ReplayRing *ring, HighlightClip &c)
{
    int32_t first = firstFilled(ring, ring->index + HL_RING_FRAMES - HL_CLIP_FRAMES);
    const ClipFrame *prev = nullptr;
    for (int32_t i = 0; i < HL_CLIP_FRAMES; i++) {
        const ClipFrame &src = ring->frame[(first + i) % HL_RING_FRAMES];
        ClipFrame &dst = c.frame[i];
        dst = src;
        bool whole = prev == nullptr || prev->tag == HL_EMPTY_TAG || src.tag == HL_EMPTY_TAG;
        dst.whole = whole ? 1 : 0;
        if (!whole)
            for (int a = 0; a < MOT_ACTOR_COUNT; a++)
                for (int k = 0; k < 3; k++)
                    dst.actor[a].pos[k] = src.actor[a].pos[k] - prev->actor[a].pos[k];
        prev = &src;
    }
}

void mtHighlightRecord(const ReplayRing *ring, uint8_t actor, uint8_t priority, uint8_t type)
{
    bool ready = matchState.setPieceReady != 0;
    matchState.setPieceReady = 0;
    if (!recordingAllowed() || !mtHighlights.buffersAllocated)
        return;
    int32_t f = slotFor(priority);
    if (f >= HL_SLOTS)
        return;
    HighlightStore &h = mtHighlights;
    if (h.slotBuffer[f] == HL_NO_BUFFER)
        h.slotBuffer[f] = freeBuffer();
    if (h.slotBuffer[f] == HL_NO_BUFFER)
        return;
    HighlightClip &c = mtHighlightClips[h.slotBuffer[f]];
    HighlightInfo &in = h.info[f];
    infoFill(in, actor, priority, type);
    c.framesLeft = int32_t(matchState.periodFramesLeft);
    c.zero = 0;
    placementsTake(c);
    framesCopy(ring, c);
    if (type == 1 || type == 2)
        in.highlightKind = ballInGoal(c, HL_CLIP_FRAMES) ? 6 : 7;
    bool state9 = false;
    for (const ClipFrame &fr : c.frame)
        state9 = state9 || (fr.tag != HL_EMPTY_TAG && fr.ballState == 9);
    if (state9) {
        in.highlightKind = type == 0 ? 9 : 10;
        if (type == 3)
            in.priority = 90;
    }
    if (matchState.setPieceActive)
        in.highlightKind = type == 0 ? 11 : 12;
    // A set piece's clip: the ring was emptied when the taker stood at the
    // ball and has not come round to its first frame since.
    if (ready && firstFilled(ring, ring->index) == 0)
        in.highlightKind = type == 0 ? 18 : 19;
    mtHighlightDetectorReset();
}

// ---------------------------------------------------------------------------
// The detector.

int32_t mtHighlightDetect()
{
    if (!recordingAllowed())
        return 0;
    HighlightStore &h = mtHighlights;
    MatchState &m = matchState;
    int32_t ax = int32_t(std::fabs(ballObject.posX)), az = int32_t(std::fabs(ballObject.posZ));
    for (uint16_t *c : {&m.setPieceActive, &m.setPieceReady})
        if (*c != 0)
            *c = uint16_t(*c >= 300 ? 0 : *c + 1);
    if (ballObject.contactKind != 4 && ballObject.contactKind != 13)
        m.setPieceActive = 0;
    bool holds = m.keeperHoldsBall != 0;
    if (h.keeperLatch == 100) {
        if (!holds)
            h.keeperLatch = 0;
        return 0;
    }
    int32_t k = holds ? 1 : 0;
    int64_t gap = int64_t(h.lastStamp) - int64_t(stampNow());
    if (int64_t(m.periodFramesLeft) > 451 + 600 * k && std::llabs(gap) < 450 + 600 * k) {
        h.shotChannel = h.contactChannel = h.channelC = 0;
        h.keeperLatch = 0;
        return 0;
    }
    if (holds) {
        if (h.keeperSaveMarker == 0) {
            h.keeperLatch = 0;
        } else if (h.keeperLatch == 0) {
            h.keeperLatch = 1;
            h.kindBeforeCatch = uint8_t(ballObject.contactKindHistory[0]);
        }
    }
    if (h.keeperLatch != 0) {
        h.keeperLatch += 1;
        h.shotChannel = h.contactChannel = h.channelC = 0;
        if (h.keeperLatch == 60) {
            stamp();
            h.keeperLatch = 100;
            return 1;
        }
        return 0;
    }
    if (h.shotStart) {
        h.shotChannel = 1;
        h.shotStart = 0;
    }
    bool inMouth = ax > 12057 && az < 2344;
    if (h.shotChannel != 0) {
        h.shotChannel += 1;
        h.channelC = 0;
        uint8_t a = h.shotChannel;
        bool report = false;
        if (a == 60 || a == 90)
            report = !((!holds && ax > 9241 && az < 5160) || inMouth);
        else if (a == 120)
            report = !inMouth;
        else if (a >= 150)
            report = true;
        if (!report)
            return 0;
        stamp();
        h.shotChannel = 0;
        return 2;
    }
    // While the ball flies from a shot (contact kind 4) B stays up; the goal
    // frame turning it away (kind 13) within B's two frames of the shot
    // starts channel C: the shot off the woodwork.
    if (h.contactChannel != 0)
        h.contactChannel -= 1;
    if (ballObject.contactKind == 4)
        h.contactChannel = 2;
    else if (ballObject.contactKind == 13 && h.contactChannel != 0 && h.channelC == 0)
        h.channelC = 1;
    if (h.channelC != 0) {
        h.channelC += 1;
        uint8_t c = h.channelC;
        bool report = ((c == 30 || c == 60) && !inMouth) || c >= 90;
        if (!report)
            return 0;
        stamp();
        h.channelC = 0;
        return 3;
    }
    return 0;
}

void mtHighlightTrigger(int32_t final)
{
    HighlightStore &h = mtHighlights;
    if (final) {
        if (h.shotChannel == 0)
            return;
        stamp();
        h.shotChannel = 0;
        if (mtPhaseGet(MT_LEVEL_PHASE) != MT_PHASE_IN_PLAY && matchState.stoppageY > -880.0f &&
            std::fabs(matchState.stoppageZ) < 1195.0f && h.shotPriority < 30)
            h.shotPriority = 30;
        mtHighlightRecord(&mtReplayRing, 255, h.shotPriority, 3);
        matchState.nearMiss = 0;
        return;
    }
    switch (mtHighlightDetect()) {
    case 1: mtHighlightRecord(&mtReplayRing, 255, h.keeperPriority, 4); break;
    case 2: mtHighlightRecord(&mtReplayRing, 255, h.shotPriority, 3); break;
    case 3: mtHighlightRecord(&mtReplayRing, 255, 50, 5); break;
    default: break;
    }
}

// ---------------------------------------------------------------------------
// Clips back into the ring (the presentation).

void mtHighlightClipLoad(int32_t index)
{
    mtReplayRingClear();
    if (!mtHighlightClipExists(index))
        return;
    const HighlightClip &c = mtHighlightClips[mtHighlights.slotBuffer[index]];
    for (int32_t i = 0; i < HL_CLIP_FRAMES; i++) {
        ClipFrame &dst = mtReplayRing.frame[i];
        dst = c.frame[i];
        if (!c.frame[i].whole && i > 0)
            for (int a = 0; a < MOT_ACTOR_COUNT; a++)
                for (int k = 0; k < 3; k++)
                    dst.actor[a].pos[k] += mtReplayRing.frame[i - 1].actor[a].pos[k];
        dst.whole = 1;
    }
    mtReplayRing.index = 0;
    for (int i = 0; i < MOT_ACTOR_COUNT - 1; i++) {
        PlayerObject *p = &motPlayers[1 + i];
        float v[4];
        std::memcpy(v, c.placement[i], sizeof v);
        p->posX = v[0];
        p->posY = v[1];
        p->posZ = v[2];
        p->facing = uint16_t(v[3]);
    }
}

uint16_t mtHighlightSpecialMotionSet(int32_t index)
{
    if (!mtHighlightClipExists(index))
        return 0xFFFF;
    const HighlightClip &c = mtHighlightClips[mtHighlights.slotBuffer[index]];
    for (const ClipFrame &f : c.frame) {
        if (f.tag == HL_EMPTY_TAG)
            continue;
        for (const ClipActor &a : f.actor)
            if (a.motionId >= 1482 && a.motionId <= 1505)
                return f.motionSet;
    }
    return 0xFFFF;
}
