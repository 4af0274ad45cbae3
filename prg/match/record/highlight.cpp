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

HighlightClip  mtHighlightClips[HL_SLOTS];
HighlightStore mtHighlights;
HighlightShow  mtHighlightShow;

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
    // The replay ring, cursor and carry start afresh too, whole, except
    // for a loaded ring that this match is to show.
    if (gameSettings.matchType != 10) {
        rplRingReset(rplRing());
        rplClearBuffer();
        rplCursor = ReplayCursor{};
        rplCarry = ReplayCarry{};
        rplPlay = ReplayPlayback{};
        rplPlay.nameToggle = 1;
        rplNeighboursAround(0);
        ballOrientationReset();
    }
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

// The first recorded frame of the ring at or after `from`.
static int32_t firstFilled(const ReplayRing *ring, int32_t from)
{
    int32_t i = from % HL_RING_FRAMES;
    for (int32_t n = 0; n < HL_RING_FRAMES && !rplFrameRecorded(ring->frame[i]); n++)
        i = (i + 1) % HL_RING_FRAMES;
    return i;
}

// One ring frame (playback form) as a clip frame, positions whole; `tag`
// is the match frame it was recorded at (modulo the empty tag).
static void clipFrameFrom(const ReplayFrame &src, uint16_t tag, ClipFrame &dst)
{
    std::memset(&dst, 0, sizeof dst);
    if (!rplFrameRecorded(src)) {
        dst.tag = HL_EMPTY_TAG;
        return;
    }
    for (int a = 0; a < MOT_ACTOR_COUNT; a++) {
        const ReplayActorRecord &r = src.actor[a];
        ClipActor &c = dst.actor[a];
        bool shown = r.pos[0] != RPL_EMPTY_TAG;
        for (int k = 0; k < 3; k++)
            c.pos[k] = shown ? int32_t(r.pos[k]) * 16 : 0;
        c.facing = r.heading;
        c.motionId = uint16_t(r.motionWord & RPL_M_ID);
        c.motionTime = r.time;
        c.flags = uint8_t((shown ? 1 : 0) | (r.flags & RPL_F_MIRROR ? 2 : 0));
    }
    for (int k = 0; k < 3; k++)
        dst.ballPos[k] = int32_t(src.ball[k]) * 16;
    dst.ballState = src.ballState;
    dst.tag = tag;
    dst.whole = 1;
    dst.motionSet = uint8_t(src.specialPack);
}

// The match frame a ring frame was recorded at, counted back from the
// newest frame's (the recorder carries it), modulo the empty tag.
static uint16_t frameTag(int32_t index)
{
    int32_t back = (int32_t(rplCursor.lastRecorded) - index + 2 * HL_RING_FRAMES) % HL_RING_FRAMES;
    return uint16_t((int64_t(rplCarry.matchFrame) - back + HL_EMPTY_TAG) % HL_EMPTY_TAG);
}

// Copies the newest 150 frames of the ring: from the first recorded frame
// at or after the one 150 before the write index, so a clip ends with the
// frame that reported it (the detector reports at most 150 frames after the
// event it saw); a ring holding 150 frames or fewer is copied from its
// first.  The ring holds differences (the recording form): a copy of it is
// turned to absolute positions first.  In the clip, positions are
// differences to the frame before (whole for the first frame and next to
// an empty one).
static void framesCopy(const ReplayRing *ring, HighlightClip &c)
{
    static ReplayRing whole;
    whole = *ring;
    rplRingToPlayback(&whole, rplCursor.lastRecorded);
    int32_t first = firstFilled(&whole, matchState.replayFrame + HL_RING_FRAMES - HL_CLIP_FRAMES);
    ClipFrame prev{};
    bool havePrev = false;
    for (int32_t i = 0; i < HL_CLIP_FRAMES; i++) {
        ClipFrame src;
        int32_t at = (first + i) % HL_RING_FRAMES;
        clipFrameFrom(whole.frame[at], frameTag(at), src);
        ClipFrame &dst = c.frame[i];
        dst = src;
        bool whole1 = !havePrev || prev.tag == HL_EMPTY_TAG || src.tag == HL_EMPTY_TAG;
        dst.whole = whole1 ? 1 : 0;
        if (!whole1)
            for (int a = 0; a < MOT_ACTOR_COUNT; a++)
                for (int k = 0; k < 3; k++)
                    dst.actor[a].pos[k] = src.actor[a].pos[k] - prev.actor[a].pos[k];
        prev = src;
        havePrev = true;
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
    // Every clip kept marks the last recording, those a replay keeps too:
    // the detector then waits its gap after a goal's or a foul's clip as
    // after one of its own.
    stamp();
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
    if (ready && firstFilled(ring, matchState.replayFrame) == 0)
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
        mtHighlightRecord(rplRing(), 255, h.shotPriority, 3);
        matchState.nearMiss = 0;
        return;
    }
    switch (mtHighlightDetect()) {
    case 1: mtHighlightRecord(rplRing(), 255, h.keeperPriority, 4); break;
    case 2: mtHighlightRecord(rplRing(), 255, h.shotPriority, 3); break;
    case 3: mtHighlightRecord(rplRing(), 255, 50, 5); break;
    default: break;
    }
}

// ---------------------------------------------------------------------------
// Clips back into the ring (the presentation).

// A clip frame back as a ring frame (playback form).
static void ringFrameFrom(const ClipFrame &src, const ReplayFrame *prevRing, const ClipFrame *prevClip,
                          ReplayFrame &dst)
{
    if (src.tag == HL_EMPTY_TAG)
        return;
    for (int a = 0; a < MOT_ACTOR_COUNT; a++) {
        const ClipActor &c = src.actor[a];
        ReplayActorRecord &r = dst.actor[a];
        if (!(c.flags & 1)) {
            r.pos[0] = RPL_EMPTY_TAG;
            r.pos[2] = RPL_ABSENT_Z;
            r.motionWord = RPL_EMPTY_MOTION | (uint32_t(RPL_EMPTY_MOTION) << RPL_M_SOURCE_SHIFT);
            continue;
        }
        // A difference is added to the previous frame's absolute place.
        bool diff = !src.whole && prevRing && prevClip && (prevClip->actor[a].flags & 1);
        for (int k = 0; k < 3; k++) {
            int32_t v = diff ? int32_t(prevRing->actor[a].pos[k]) * 16 + c.pos[k] : c.pos[k];
            r.pos[k] = int16_t(v / 16);
        }
        r.heading = c.facing;
        r.motionWord = (c.motionId & RPL_M_ID) | (uint32_t(RPL_EMPTY_MOTION) << RPL_M_SOURCE_SHIFT);
        r.time = c.motionTime;
        r.flags = uint8_t(c.flags & 2 ? RPL_F_MIRROR : 0);
        r.weight = 1;
        r.display0 = 1;
    }
    for (int k = 0; k < 3; k++)
        dst.ball[k] = int16_t(src.ballPos[k] / 16);
    dst.ballRot[3] = int16_t(int32_t(32768.0f));
    dst.ballState = src.ballState;
    dst.specialPack = src.motionSet;
}

void mtHighlightClipLoad(int32_t index)
{
    ReplayRing *ring = rplRing();
    rplRingReset(ring);
    matchState.replayFrame = 0;
    if (!mtHighlightClipExists(index))
        return;
    const HighlightClip &c = mtHighlightClips[mtHighlights.slotBuffer[index]];
    for (int32_t i = 0; i < HL_CLIP_FRAMES; i++)
        ringFrameFrom(c.frame[i], i ? &ring->frame[i - 1] : nullptr, i ? &c.frame[i - 1] : nullptr, ring->frame[i]);
    ring->recorded = 1;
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

// ---------------------------------------------------------------------------
// The clips a replay's begin keeps.

// The importance of a near miss's clip (the goal-kick replay): the
// ball's speed as it went out in steps of 768, plus 30 after a cross, 20
// after a kick-off or 10, at most 40; at least 30 when it went out low and
// close to the middle of the goal, at most 29 when high or wide.  The
// replay's contact byte is the ball's contact kind as it crossed the line
// (lastOutKind, kept by the goal line when the restart was decided): a
// cross (3) or a kick-off (12) that runs out untouched keeps its kind.
static uint8_t nearMissPriority()
{
    const BallObject &b = ballObject;
    int32_t p = b.outSpeed / 768 + (b.lastOutKind == 3 ? 30 : b.lastOutKind == 12 ? 20 : 10);
    if (p > 40)
        p = 40;
    float y = matchState.stoppageY, z = std::fabs(matchState.stoppageZ);
    if (y > -880.0f && z < 1195.0f && p < 30)
        p = 30;
    if ((y < -1648.0f || z > 2987.0f) && p > 29)
        p = 29;
    return uint8_t(p);
}

// The importance of a foul's clip: 55 when the foul earned a card (card
// value 1 or 2); else 35 when the ball lies within 5160 of the middle and
// beyond 9241 toward the offender's own goal; else 10.
static uint8_t foulPriority()
{
    uint8_t id = matchState.kickerId;
    const PlayerObject *off = &motPlayers[id >= 1 && id < MOT_ACTOR_COUNT ? id : 1];
    float along = off->side ? -ballObject.posX : ballObject.posX;
    if (matchState.foulKind == 1 || matchState.foulKind == 2)
        return 55;
    return std::fabs(ballObject.posZ) < 5160.0f && along < -9241.0f ? 35 : 10;
}

void mtHighlightReplayBegin(uint8_t kind)
{
    switch (kind) {
    case 0: mtHighlightRecord(rplRing(), matchState.kickerId, 90, 0); break;
    case 2:
        if (matchState.nearMiss)
            mtHighlightRecord(rplRing(), 255, nearMissPriority(), 1);
        break;
    case 3:
        if (matchState.nearMiss)
            mtHighlightRecord(rplRing(), 255, 20, 2);
        break;
    case 4: mtHighlightRecord(rplRing(), 255, foulPriority(), 6); break;
    default: break;
    }
}
