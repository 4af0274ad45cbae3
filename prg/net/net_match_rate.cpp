// The client's frame-rate following (measured rates and the speed factor),
// the remote pad orientation and the layer's smaller per-frame checks.
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/match/netplay/net_sync.h"
#include "prg/match/present/flags.h"
#include "prg/motion/actor.h"
#include "prg/net/net_match_layer_local.h"
#include "prg/net/net_session.h"
#include "prg/net/net_transport.h"

using namespace netl;

namespace {

// A measured rate above this share of rate() counts as the full rate.
constexpr float kRateFull = 0.99f;
constexpr float kRateFloor = 15.0f;
// The two pairs do different work: the first bounds the averaged ratio before its history is
// dropped, the second bounds how far the average may drift from the factor in use before it is
// taken over early.
constexpr float kRatioLow = 0.83f, kRatioHigh = 1.2f;
constexpr float kJumpLow = 0.9f, kJumpHigh = 1.1111f;
constexpr uint8_t kCameraKinds = 13;
constexpr float kFarX = 9241.0f;
constexpr float kGoalX = 13465.0f, kGoalZ = 939.0f, kGoalY = 624.0f;
constexpr uint32_t kSampleScale = 10000;

bool farClass(uint8_t kind) { return kind >= 9 && kind <= 11; }
uint32_t now() { return g_netLayerHooks.nowMs ? g_netLayerHooks.nowMs() : netNow(); }

}  // namespace

float netMeasureFrameRate(int32_t frames)
{
    NetLayer &l = netLayer;
    uint32_t t = now();
    // Unsigned subtraction keeps the interval right when the millisecond counter wraps past zero.
    uint32_t elapsed = t - l.rateLastMs;
    bool first = l.rateLastMs == 0 && l.rateCount == 0;
    l.rateLastMs = t;
    // The first call has no earlier time to measure from, so it only stores one. A second call
    // within the same millisecond adds no sample, which also keeps the division below from
    // dividing by zero.
    if (!first && elapsed != 0 && frames > 0) {
        // Samples are whole tenths of a frame per second: one frame in 16 ms stores 10000 / 16 =
        // 625, meaning 62.5.
        l.rateSample[l.rateNext] = uint32_t(frames) * kSampleScale / elapsed;
        l.rateNext = uint8_t((l.rateNext + 1) % NET_RATE_SAMPLES);
        if (l.rateCount < NET_RATE_SAMPLES)
            l.rateCount++;
    }
    // With no sample yet, the rate already held is returned unchanged.
    if (l.rateCount == 0)
        return l.ownMeasuredRate;
    uint32_t sum = 0;
    for (int32_t i = 0; i < l.rateCount; i++)
        sum += l.rateSample[i];
    float measured = float(sum) / float(l.rateCount) / 10.0f;
    // Small timing noise is snapped to the nominal rate, which is also the ceiling: with rate() at
    // 60, anything above 59.4 becomes 60.
    if (measured > kRateFull * float(rate()))
        measured = float(rate());
    l.ownMeasuredRate = measured;
    return measured;
}

float netSpeedFactor()
{
    // A factor of zero means none has been set, so callers get normal speed.
    if (netIsHostStation() || netLayer.speedFactor == 0.0f)
        return 1.0f;
    return netLayer.speedFactor;
}

void netSpeedAdapt(float own)
{
    NetLayer &l = netLayer;
    if (netIsHostStation()) {
        l.speedFactor = 1.0f;
        return;
    }
    float host = l.hostMeasuredRate;
    // Both rates must exceed 15 before they are compared, so a host rate still at zero gives 1 and
    // never a division by zero. Own 60 against host 50 gives 1.2.
    float ratio = own > kRateFloor && host > kRateFloor ? own / host : 1.0f;
    // This running sum gives up one average share for each ratio added, so no list of old ratios
    // is needed.
    l.ratioSum += ratio - l.ratioSum / float(NET_RATIO_SAMPLES);
    float mean = l.ratioSum / float(NET_RATIO_SAMPLES);
    // An average outside 0.83 to 1.2 is replaced by the newest ratio, and the sum is refilled to
    // match. A lasting ratio of 1.5 is therefore followed directly, without smoothing.
    if (mean < kRatioLow || mean > kRatioHigh) {
        l.ratioSum = float(NET_RATIO_SAMPLES) * ratio;
        mean = ratio;
    }
    float current = l.speedFactor != 0.0f ? l.speedFactor : 1.0f;
    float jump = mean / current;
    l.speedFrames = uint16_t(l.speedFrames + 1);
    // The factor normally changes once per half second of calls. With 1.0 in use, an average of
    // 1.05 waits for that, while 1.15 is taken at once.
    if (l.speedFrames >= rate() / 2 || jump < kJumpLow || jump > kJumpHigh) {
        l.speedFactor = mean;
        l.speedFrames = 0;
    }
}

void netRemoteOrientation()
{
    NetLayer &l = netLayer;
    bool own = farClass(netSession()->ownCameraKind), host = farClass(l.peerCameraKind);
    l.ownClass = own ? 1 : 0;
    // Equal classes give 0, only the host in the far class gives 1, only this station gives 2.
    // Host kind 10 with own kind 3 gives 1.
    l.orientation = own == host ? 0 : host ? 1 : 2;
}

void netRemoteOrientationRefresh()
{
    if (netLayer.restartOrientation != 0)
        netRemoteOrientation();
}

void netSetPeerCameraKind(uint8_t kind)
{
    if (kind >= kCameraKinds)
        return;
    netLayer.peerCameraKind = kind;
    netRemoteOrientation();
}

void netRestartOrientation(int32_t takerTeam, int32_t kind, float x, float z, int32_t direction)
{
    NetLayer &l = netLayer;
    if (netIsHostStation())
        return;
    switch (kind) {
    case 2: l.restartOrientation = 1; break;
    case 9: l.restartOrientation = 2; break;
    case 4: l.restartOrientation = 3; break;
    // Other kinds keep both the recorded restart and the current orientation.
    default: return;
    }
    if (takerTeam == 1) {
        l.orientation = 0;
        return;
    }
    bool c = l.ownClass != 0, d = direction != 0;
    // Mirroring x lets one threshold serve both directions: with direction set, x = -9500 becomes
    // 9500 and passes kFarX.
    float along = d ? -x : x;
    // Kind 4 always chooses by the sign of z, kind 2 only from kFarX onward, and kind 9 always
    // chooses by direction.
    if (l.restartOrientation == 3 || (l.restartOrientation == 1 && along >= kFarX)) {
        if (z < 0.0f)
            l.orientation = c ? 1 : 3;
        else
            l.orientation = c ? 2 : 0;
    } else if (c) {
        l.orientation = d ? 3 : 0;
    } else {
        l.orientation = d ? 2 : 1;
    }
}

void netRecordResult(int32_t value, int32_t marked)
{
    NetLayerResults &r = netLayer.results;
    r.played++;
    // Only the low byte is kept, so -1 is stored as 255; the sign survives in the outcome code.
    r.lastValue = uint8_t(value);
    if (value > 0) {
        r.outcome = marked ? 2 : 1;
        r.ownWins++;
    } else if (value < 0) {
        r.outcome = marked ? 4 : 3;
        r.peerWins++;
    } else {
        r.outcome = 5;
        r.draws++;
    }
}

int32_t netGoalMouthTest(float x, float y, float z)
{
    float ay = y < 0.0f ? -y : y, az = z < 0.0f ? -z : z, ax = x < 0.0f ? -x : x;
    return ax >= kGoalX && az <= kGoalZ && ay <= kGoalY;
}

void netRumbleStop() { mtReqRumbleStop(); }

void netAiTargetFromPosition(int32_t actor)
{
    if (actor < 0 || actor >= MOT_ACTOR_COUNT)
        return;
    PlayerObject &p = motPlayers[actor];
    // An actor in any other state keeps the target it already has.
    if (p.actState == ACT_ST_STAND) {
        p.targetX = p.posX;
        p.targetZ = p.posZ;
    }
}

void netPeerTimeCheck()
{
    NetLayer &l = netLayer;
    if (netIsHostStation() || (words(netOwnId())[NET_EV_PENDING] & kHighBits) || netMatch.sync.netPaused ||
        (l.hostMark != 1 && l.hostMark != 3) || l.hostMeasuredRate <= 0.0f)
        return;
    l.peerTimeFrames = uint16_t(l.peerTimeFrames + 1);
    // The limit is this station's own frames per second, so the counters are cleared about once a
    // second: at a rate of 60, on the 61st counted call.
    if (float(l.peerTimeFrames) > l.ownMeasuredRate) {
        l.peerTimeFrames = 0;
        l.recv.sync = l.recv.frameState = l.recv.squadState = l.recv.conditions = 0;
    }
}

void netLayerFrame()
{
    // Measuring comes first because the two calls after it use its result, one as an argument and
    // one through ownMeasuredRate. One call must stand for one frame.
    float own = netMeasureFrameRate(1);
    netSpeedAdapt(own);
    netPeerTimeCheck();
}

// The actor pose is the match's stamina message, the play answer its aim
// report.
void netSendActorPose()
{
    if (netIsHostStation())
        mtNetSlotRun(NS_STAMINA);
}

void netSendPlayAck()
{
    if (!netIsHostStation())
        mtNetSlotRun(NS_AIM_REPORT);
}

// ---------------------------------------------------------------------------
// The match's services.

int32_t netBallPaused() { return netIsActive() ? netMatch.sync.netPaused : 0; }

void netBallTrackSet(float x, float y, float z)
{
    NetClientBall &b = netMatch.ball;
    b.targetX = x;
    b.targetY = y;
    b.targetZ = z;
    b.errX = b.errY = b.errZ = 0.0f;
}

void netSyncWords(uint16_t echo[2], uint32_t *timeWord, float *measuredRate)
{
    const NetLayer &l = netLayer;
    int32_t o = ownSlot();
    echo[0] = l.requestSerial[o];
    echo[1] = l.requestAck[o];
    *timeWord = l.requestTime[o];
    *measuredRate = l.ownMeasuredRate;
}

void netRestartClear()
{
    NetLayer &l = netLayer;
    // The serials are kept on purpose: a client accepts only serials ahead of its last one, so the
    // numbering has to run on across a clear.
    for (int32_t i = 0; i < 2; i++)
        l.requestKind[i] = l.requestAck[i] = 0;
    l.requestBuilt = 0;
}

void netLayerFrameEnd()
{
    netPhaseFrameStep();
    // The result is not needed here; the call is made for the event it raises once both stations'
    // acknowledgements match.
    if (netIsHostStation())
        netAllAcknowledged();
}
