// The run to the movement target: the sub-states besides the run itself:
// standing and watching, turning on the spot, the sprint, arrival, the
// run-ins and pivots, moving while facing the ball and turning about.
#include "prg/match/state/state_run_local.h"
#include "prg/motion/motion_record.h"

// ---------------------------------------------------------------------------
// Standing and watching, turning on the spot.

void actRunSubStand4(PlayerObject *p, ActRunFrame *f)
{
    uint16_t m = motionOf(p);
    // Motions 0 and the brake belong to sub-state 5, so the frame ends here before the angles are
    // refreshed; sub-state 5 takes over next frame and does its own look-angle update.
    if (m == MOT_ID_BRAKE_NO_JOG_OUT || m == 0) {
        p->actSub = 5;
        frameEnd(p);
        return;
    }
    // With both false, the two angles take turns by frame parity: when matchFrame and the id are
    // both odd or both even, the target angle is measured anew and the stored look angle kept, and
    // on the other frames the ball angle is stored and the target angle reused. Either can
    // therefore be one frame old.
    refresh(p, f, false);
    if (mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_IN_PLAY) {
        if (m >= 1482 && m <= 1505)
            motBlendTo(mi(p), MOT_ID_STAND, 0.0f, 8);
        // d8 counts 256 to a turn, so more than 63 is about a quarter turn or beyond. In play such
        // a gap leaves for sub-state 5, which has turns without an upper limit, while the turn
        // further down stops at 0x4000.
        if (f->B < 2048u * 2048u || d8(p->facing, f->L) > 63) {
            start(p, 0, 0.0f, 4);
            p->actSub = 5;
            frameEnd(p);
            return;
        }
    }
    motLoopCycle(mi(p));
    // The motion is read again because the blend and the loop step above may have changed it since
    // entry.
    m = motionOf(p);
    int32_t off = d16(p->facing, f->L);
    if (m == 0) {
        p->actSub = 5;
    } else if (m == MOT_ID_STAND && off > 8192 && off <= 0x4000 && p->waitFrames == 0) {
        actMotStart(p, MOT_ID_TURN_ON_SPOT, 0.0f);
        startFresh(p, MOT_ID_TURN_ON_SPOT, off, actMirrorBy(f->L, p->facing), f->L);
        p->actSub = 26;
        p->waitFrames = static_cast<uint8_t>(actRunWaitFrames(p));
    }
    motReduceSpeed(p, 1024);
    if (p->speed == 0)
        p->heading = p->facing;
    // A turn started above has just refilled waitFrames, and unless that refill is zero it keeps
    // this test from replacing sub-state 26 with 12.
    if (p->waitFrames == 0 && p->speed == 0 && f->D > 65536) {
        p->heading = static_cast<uint16_t>(actAngleToTarget(p));
        p->actSub = 12;
    }
    frameEnd(p);
}

// Standing in the rest motion, the partner of sub-state 4: the stand motion passes him back there,
// and any motion other than 0 is replaced by the rest. Once he has stopped he either leaves for
// the run through sub-state 12 or turns on the spot toward the look angle.
void actRunSubStand5(PlayerObject *p, ActRunFrame *f)
{
    bool own = (gameSettings.matchFrame & 1) == (p->id & 1u);
    // The look angle also follows the ball on his own frame when waitFrames is one below its full
    // value, so a wait just begun does not start from an old angle.
    if (!own || actRunWaitFrames(p) == p->waitFrames + 1)
        p->act.lookAngle = p->ballAngle;
    f->L = p->act.lookAngle;
    motLoopCycle(mi(p));
    uint16_t m = motionOf(p);
    if (m == MOT_ID_STAND)
        p->actSub = 4;
    else if (m != 0)
        actMotStart(p, MOT_ID_REST, 0.0f);
    motReduceSpeed(p, 1024);
    int32_t off = d16(p->facing, f->L);
    if (p->speed == 0) {
        p->heading = p->facing;
        if (mtGoalKickMotionsReady()) {
            mtWaitIdleMotion(p, 1);
            p->actSub = 4;
            frameEnd(p);
            return;
        }
    }
    // An eighth of a turn (8192) or less from the look angle lets him set off. With aiHoldFlag set
    // and D above 1024 squared he goes whichever way he faces, without turning first.
    if ((off <= 8192 || (f->D > 1024u * 1024u && p->act.aiHoldFlag)) && f->D > 0x10000 && p->speed == 0) {
        p->heading = p->facing;
        p->actSub = 12;
    } else {
        m = motionOf(p);
        if ((m == 0 || m == MOT_ID_STAND) && p->waitFrames == 0 && off >= 8192) {
            // From the stand there is one turn motion; from the rest the angle picks it. A gap of
            // 10000 takes the brake motion and one of 13000 takes 795, the border being 0x3000
            // (12288).
            uint16_t id = m == MOT_ID_STAND ? MOT_ID_TURN_ON_SPOT : off < 0x3000 ? MOT_ID_BRAKE_NO_JOG_OUT : 795;
            actMotStart(p, id, 0.0f);
            // The look angle is frozen into turnHeading and the gap divided over the clip, so the
            // turn ends at the angle seen now even if the ball moves on meanwhile.
            startFresh(p, id, off, actMirrorBy(f->L, p->facing), f->L);
            p->actSub = 26;
            p->waitFrames = static_cast<uint8_t>(actRunWaitFrames(p));
        }
    }
    frameEnd(p);
}

// Plays out a turn set up by startFresh toward the fixed turnHeading. The AI may break it off into
// sub-state 12; otherwise the clip that ends decides the way back, since the two turns begun from
// the rest must return to the rest and sub-state 5, and the others to the stand and sub-state 4.
void actRunSubTurnOnSpot(PlayerObject *p, ActRunFrame *f)
{
    p->facing = turn(p->facing, p->act.turnHeading, p->turnStep);
    motApplyMotionSpeed(p);
    if (aiWantsRestart(p, f->D)) {
        p->actSub = 12;
    } else if (finished(p)) {
        p->waitFrames = static_cast<uint8_t>(actRunWaitFrames(p));
        uint16_t m = motionOf(p);
        if (m == MOT_ID_BRAKE_NO_JOG_OUT || m == 795) {
            actMotStart(p, MOT_ID_REST, 0.0f);
            p->actSub = 5;
        } else {
            actMotStart(p, MOT_ID_STAND, 0.0f);
            p->actSub = 4;
        }
    }
    frameEnd(p);
}

// ---------------------------------------------------------------------------
// The sprint.

static void sprintEnd(PlayerObject *p, bool near, uint16_t angle)
{
    // Either ending gives up the kept input; only the arrival sets the
    // facing to reach and the turn rate of the wind-down.
    p->inputKept = 0;
    if (near) {
        p->targetFacing = angle;
        // The gap is stored in 256ths of a turn, 0 to 128. actRunSubSprintTurn uses the same field
        // as the amount of facing to turn each frame.
        p->act.dribbleDir = static_cast<uint16_t>(d8(angle, p->ballAngle));
    }
    motChangeSynced(mi(p), motionOf(p) == MOT_ID_SPRINT_WATCHING_BALL ? MOT_ID_RUN_PIVOT : MOT_ID_JOG, 0.0f);
    p->waitFrames = static_cast<uint8_t>(gameSettings.frameRate / 2);
    p->actSub = 8;
}

void actRunSubSprint(PlayerObject *p, ActRunFrame *f)
{
    // The stamina is charged before any test, so the frame that leaves the sprint costs as much as
    // the others.
    actStaminaAdd(p, -200);
    int32_t t = p->tiredness;
    bool ballLive = matchState.ballOwnerId != 0 || matchState.touchCount > 15;
    if (ballLive)
        p->act.targetAngle = actAngleToTarget(p);
    // With no owner and a touchCount of 15 or less he holds his present heading, and the stored
    // target angle stays as it was.
    uint16_t a = ballLive ? static_cast<uint16_t>(p->act.targetAngle) : p->heading;
    // The speed floor is the one sprintTest asks for at the start, but the angle allowed is 22
    // against 10 there, so a sprint just begun survives a small change of target. With a tiredness
    // of 20 the floor is 5376 - 240 = 5136.
    if (d8(p->facing, a) > 22 || p->speed < tired(p, 5376)) {
        motChangeSynced(mi(p), motionOf(p) == MOT_ID_SPRINT_WATCHING_BALL ? MOT_ID_RUN_PIVOT : MOT_ID_JOG, 0.0f);
        p->waitFrames = static_cast<uint8_t>(actRunWaitFrames(p));
        p->actSub = 1;
        frameEnd(p);
        return;
    }
    int32_t rate = p->accelRate - actAbility(p, 2, 7, 50) / 10 + 40;
    int32_t ballOff = d8(a, p->ballAngle);
    // The border depends on the motion playing: at a ballOff of 28, motion 27 takes the
    // ball-watching branch and other motions the straight one.
    int32_t limit = motionOf(p) == 27 ? 24 : 32;
    if (ballOff > limit) {
        int32_t side = actMirrorBy(p->ballAngle, a);
        if (motionOf(p) != MOT_ID_SPRINT_WATCHING_BALL) {
            // Near 128 the ball is straight behind and its side flips at a touch, so above 122 the
            // present mirror is kept. Below that, a change of side goes through the last-strides
            // motion first, and the next frame can return to watching with the new mirror.
            motChangeMirrored(mi(p), MOT_ID_SPRINT_WATCHING_BALL, ballOff > 122 ? mi(p)->mirror : side);
        } else if (ballOff <= 122 && mi(p)->mirror != side) {
            motChangeMirrored(mi(p), MOT_ID_LAST_STRIDES, side);
        }
        motApproachSpeed(p, p->topSpeed - 1024, rate);
    } else {
        motChangeSynced(mi(p), MOT_ID_LAST_STRIDES, 0.0f);
        motApproachSpeed(p, p->topSpeed, rate);
    }
    p->facing = turn(p->facing, a, 384);
    p->heading = turn(p->heading, a, 384);
    p->act.steerDir = p->heading;
    if (f->D < 0x4000) {
        sprintEnd(p, true, a);
    } else if (p->waitFrames == 0 && !((p->inputHeld & ACT_IN_DASH) && f->D > 0x3ffff)) {
        sprintEnd(p, false, a);
    }
    (void)t;
    frameEnd(p);
}

void actRunSubSprintWindDown(PlayerObject *p, ActRunFrame *f)
{
    actStaminaAdd(p, -200);
    motLoopCycle(mi(p));
    p->motionSpeed = tired(p, 6400);
    motApplyClipSpeed(p);
    // Being close to the edge of the pitch ends the wind-down at once, whatever is left of
    // waitFrames.
    float ax = p->posX < 0 ? -p->posX : p->posX, az = p->posZ < 0 ? -p->posZ : p->posZ;
    if (p->waitFrames == 0 || ax > 13465.0f || az > 8729.0f)
        p->actSub = f->D < 0x4000 ? 10 : 12;
    p->act.steerDir = p->heading;
    frameEnd(p);
}

void actRunSubSprintTurn(PlayerObject *p)
{
    motReduceSpeed(p, 1024);
    p->facing = static_cast<uint16_t>(p->facing - sense(p) * p->act.dribbleDir);
    // After frame 14 the turn dies away by three tenths a frame, as in 100, 70, 49, 34; the
    // integer division brings it all the way to 0.
    if (mi(p)->time > 14.0f)
        p->act.dribbleDir = static_cast<uint16_t>(p->act.dribbleDir * 7 / 10);
    if (finished(p)) {
        actMotStart(p, MOT_ID_STAND, 0.0f);
        p->waitFrames = static_cast<uint8_t>(actRunWaitFrames(p));
        p->actSub = 4;
    }
    frameEnd(p);
}

// ---------------------------------------------------------------------------
// Arrival.

void actRunSubArrive10(PlayerObject *p)
{
    // Without an AI partner he faces the stored look angle, otherwise the ball. At a free kick
    // both give way to the first predicted ball position.
    uint16_t angle = p->aiPartnerId != 0 ? p->ballAngle : p->act.lookAngle;
    if (mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_FREE_KICK)
        angle = static_cast<uint16_t>(mtAngleTo(p->posX, p->posZ, ballObject.predX[0], ballObject.predZ[0]));
    actTurnToFace(p, angle);
    p->actSub = 11;
    frameEnd(p);
}

void actRunSubArrive11(PlayerObject *p, ActRunFrame *f)
{
    bool near = f->D < 1024u * 1024u;
    int32_t standing = actStopMotion(p, near ? 1 : 0);
    if (!near && standing)
        p->actSub = 12;
    // Only a stop still in progress can be cut short here. The facing is corrected by 6144, about
    // 34 degrees, before the run pivot is replaced, because motionOf would no longer report it
    // afterwards.
    if (!standing && aiWantsRestart(p, f->D)) {
        if (motionOf(p) == MOT_ID_RUN_PIVOT)
            p->facing = static_cast<uint16_t>(p->facing + sense(p) * 6144);
        blend(p, 4);
        motReduceSpeed(p, 1024);
        actMotStart(p, MOT_ID_REST, 0.0f);
        p->actSub = 12;
    }
    frameEnd(p);
}

// ---------------------------------------------------------------------------
// Run-ins and pivots.

void actRunSubRunIn13(PlayerObject *p, ActRunFrame *f)
{
    uint16_t m = motionOf(p);
    // A turn in place runs to its end before anything is decided: it turns and moves until frame
    // 20, then stands still for the rest. Leaving before refresh keeps the stored angles unchanged
    // meanwhile.
    if ((m == MOT_ID_TURN_IN_PLACE || m == MOT_ID_TURN_IN_PLACE_SLOW) && !finished(p)) {
        if (mi(p)->time < 20.0f) {
            turnByStep(p, p->act.turnFacing);
            motApplyMotionSpeed(p);
        } else {
            p->speed = 0;
        }
        frameEnd(p);
        return;
    }
    refresh(p, f, false);
    if (!actStartSharpRunTurn(p, f->L))
        p->actSub = 40;
    frameEnd(p);
}

// The gait choice of the run-in sub-states 23 and 64: 1 when the frame ended.
static int32_t runInGait(PlayerObject *p, ActRunFrame *f, int32_t b0, bool in23)
{
    // A return of 1 means frameEnd has already run, so the caller must return at once or the
    // player would be moved twice in the frame. On 0 the caller goes on steering, even where
    // actSub has been changed here.
    int32_t v = actRunGaitChoice(p, f->K, b0, f->m, f->D, f->B, 3);
    if (v == 0) {
        if (f->D >= 768u * 768u) {
            p->actSub = 13;
            if (!in23) {
                frameEnd(p);
                return 1;
            }
            return 0;
        }
    } else if (v == 1 || v == 2) {
        p->actSub = 32;
        frameEnd(p);
        return 1;
    } else if (v == 4) {
        // sprintTest comes first in the condition because it has to run for sub-state 23 too.
        // There the frame carries on, but the waitFrames it sets blocks the later switch to
        // sub-state 1, so sub-state 7 stands.
        if (sprintTest(p, f) && !in23) {
            frameEnd(p);
            return 1;
        }
    }
    if (in23) {
        if (d16(p->facing, f->K) >= 4096 && d16(p->heading, f->K) >= 4096) {
            if (motGetPhase(mi(p)) > 0) {
                actRunTurnStart(p, f->L, f->K, f->m, f->D);
                frameEnd(p);
                return 1;
            }
            // The turn has to wait for a phase above 0; the single wait frame keeps
            // actRunSubRunIn23 from switching to sub-state 1 in between.
            p->waitFrames = 1;
        }
    } else if (d8(p->facing, p->heading) <= 8 && f->m > 4095) {
        actRunTurnStart(p, f->L, f->K, f->m, f->D);
        frameEnd(p);
        return 1;
    }
    return 0;
}

void actRunSubRunIn23(PlayerObject *p, ActRunFrame *f)
{
    int32_t t = p->tiredness;
    motLoopCycle(mi(p));
    // While steering is held, or facing and heading are more than 8 apart, the last stored angles
    // are used again, so the goal stays put until the body has caught up.
    if (p->steerHoldFrames != 0 || d8(p->facing, p->heading) > 8) {
        f->K = static_cast<uint16_t>(p->act.targetAngle);
        f->L = p->act.lookAngle;
        recompute(p, f);
    } else {
        refresh(p, f, false);
    }
    int32_t b0 = d8(f->K, f->L);
    if (runInGait(p, f, b0, true))
        return;
    p->facing = turn(p->facing, f->K, 512);
    p->heading = turn(p->heading, f->K, 1024);
    p->act.steerDir = static_cast<uint16_t>(f->K);
    int32_t goal = p->act.runSpeedGoal;
    if (goal < 4096)
        goal = 4096;
    // The cap is applied after the floor and so wins over it: from a tiredness of 65 it is 4084,
    // below 4096.
    if (goal > tired(p, 4864))
        goal = tired(p, 4864);
    if (mi(p)->time < syncStartNow(p)) {
        motApplyMotionSpeed(p);
    } else {
        motApproachSpeed(p, goal, t + 32);
        // Back to the straight run 590 in step: the motion it leaves (the
        // pivot 194 has 82 frames) may run far past 590's end (22 frames), so
        // its frame cannot be taken over; its place in the stride (the
        // sync-window phase) is.
        if (motionOf(p) == MOT_ID_SPRINT_STOP && b0 > 30)
            motChangeMirrored(mi(p), MOT_ID_RUN_PIVOT_SYNCED, actMirrorBy(p->act.turnHeading, f->L));
        else if (motionOf(p) != MOT_ID_SPRINT_STOP && b0 < 14)
            motStartAtPhase(mi(p), MOT_ID_SPRINT_STOP, motGetPhase(mi(p)));
    }
    // He returns to the fast run only with D at 768 squared or more, no wait pending and enough
    // speed already. This can replace the sub-state 13 that runInGait has just set.
    if (!(f->D < 0x90000 || p->waitFrames != 0) && p->speed > tired(p, 4352) &&
        (p->act.runSpeedGoal > tired(p, 4864) || f->D > 1536u * 1536u)) {
        p->act.runSpeedGoal = tired(p, 6400);
        p->actSub = 1;
    }
    frameEnd(p);
}

void actRunSubRunIn27(PlayerObject *p, ActRunFrame *f)
{
    refresh(p, f, false);
    // The mirror follows the ball's side only when it is clearly off the target line; within 22
    // the present side stays, which avoids flipping back and forth.
    if (d8(f->K, f->L) > 22)
        setMirror(p, actMirrorBy(f->K, f->L));
    motApplyMotionSpeed(p);
    if (finished(p)) {
        motChainNext(mi(p));
        p->actSub = 1;
    }
    frameEnd(p);
}

void actRunSubRunIn64(PlayerObject *p, ActRunFrame *f)
{
    int32_t t = p->tiredness;
    uint16_t m = motionOf(p);
    if (m == MOT_ID_RUN_PIVOT || m == MOT_ID_RUN_CYCLE || m == MOT_ID_JOG)
        motLoopCycle(mi(p));
    refresh(p, f, false);
    if (runInGait(p, f, d8(f->K, f->L), false))
        return;
    // The opposite of goalHigh: a goal this low belongs to sub-state 23. The new clip starts at
    // the old one's time, so the stride carries on.
    if (p->act.runSpeedGoal <= tired(p, 4864)) {
        motChangeSynced(mi(p), motionOf(p) == MOT_ID_RUN_CYCLE ? MOT_ID_SPRINT_STOP : MOT_ID_RUN_PIVOT_SYNCED,
                        mi(p)->time);
        blend(p, 4);
        p->actSub = 23;
    } else if (d8(f->K, f->L) > 22) {
        actRunPivot(p, actMirrorBy(f->K, f->L), f->K);
    } else {
        if (p->speed > tired(p, 4352) && motionOf(p) != MOT_ID_RUN_CYCLE)
            motChangeSynced(mi(p), MOT_ID_RUN_CYCLE, 0.0f);
        p->facing = p->heading = turn(p->facing, f->K, 1024);
        p->act.steerDir = static_cast<uint16_t>(f->K);
        p->motionSpeed = p->act.runSpeedGoal;
        // A jog still below the threshold takes its speed from the clip; otherwise the speed is
        // eased toward the goal.
        if (motionOf(p) == MOT_ID_JOG && p->speed < tired(p, 4352))
            motApplyClipSpeed(p);
        else
            motApproachSpeed(p, p->act.runSpeedGoal, t + 32);
    }
    frameEnd(p);
}

void actRunSubRunIn128(PlayerObject *p, ActRunFrame *f)
{
    int32_t t = p->tiredness;
    refresh(p, f, false);
    switch (motionOf(p)) {
    case MOT_ID_STAND_SHORT:
        p->facing = turn(p->facing, p->act.turnHeading, p->turnStep);
        motApplyMotionSpeed(p);
        if (mi(p)->time >= 12.0f) {
            p->actSub = 32;
            blend(p, 6);
        }
        break;
    case MOT_ID_STAND_SLOWED:
        if (finished(p)) {
            actMotStart(p, MOT_ID_STAND_WATCH, 18.0f);
            p->actSub = 13;
        } else {
            p->facing = turn(p->facing, p->act.turnHeading, 2048);
            p->heading = turn(p->heading, p->act.turnHeading, 2048);
            // Loses 3 percent a frame with a floor of 1920: 3000 becomes 2910, while 1960 would
            // become 1901 and is held at 1920.
            p->speed = p->speed * 97 / 100 > 1920 ? p->speed * 97 / 100 : 1920;
        }
        break;
    case MOT_ID_CYCLE_TURN:
        turnByStep(p, p->act.turnHeading);
        motApproachSpeed(p, 1408, t + 16);
        if (finished(p)) {
            actMotStart(p, MOT_ID_STAND_WATCH, 40.0f);
            p->actSub = 13;
        }
        break;
    default:
        // The sharp turn's motion was replaced: the run decides afresh.
        p->actSub = 1;
        break;
    }
    frameEnd(p);
}

// ---------------------------------------------------------------------------
// Moving while facing the ball, turning about.

void actRunSubBackOff(PlayerObject *p, ActRunFrame *f)
{
    // The given target is replaced by a point 592 away along x, toward negative x for side 0 and
    // positive for the other. The angle below must be taken after this, as it is measured to the
    // new point.
    p->targetX = p->side == 0 ? p->posX - 592.0f : p->posX + 592.0f;
    p->targetZ = p->posZ;
    uint16_t a = static_cast<uint16_t>(actAngleToTarget(p));
    p->act.targetAngle = a;
    p->targetFacing = a;
    p->act.lookAngle = p->ballAngle;
    p->turningFrames = p->waitFrames = 0;
    // Only a slow player takes the new direction at once; from 2048 up he keeps his heading for
    // now.
    if (p->speed < 2048)
        p->heading = a;
    // The goal is kept between two limits that sink with tiredness, 2696 and 6280 at a tiredness
    // of 10, and a held dash goes straight to the upper one.
    if (p->act.runSpeedGoal < tired(p, 2816))
        p->act.runSpeedGoal = tired(p, 2816);
    if (p->act.runSpeedGoal > tired(p, 6400) || (p->inputHeld & ACT_IN_DASH))
        p->act.runSpeedGoal = tired(p, 6400);
    p->actSub = 40;
    // The step is judged with the frame's distance, to the target he was
    // given: one handed over on that target turns to face at once.
    actBallWatchStep(p, f->D, f->B);
}

// He runs along turnHeading while his facing is drawn to the opposite direction, so he moves
// backwards. From frame 20 the turn to the front begins, mirrored to the ball's side.
void actRunSubTurnAbout48(PlayerObject *p)
{
    p->facing = turn(p->facing, static_cast<uint16_t>(p->act.turnHeading + 0x8000), 1024);
    p->motionSpeed = p->act.runSpeedGoal;
    p->act.steerDir = p->act.turnHeading;
    if (mi(p)->time >= 20.0f) {
        int32_t off = d16(p->facing, p->act.turnHeading);
        actMotStart(p, MOT_ID_RUN_IN_TURN, 0.0f);
        int32_t ballSide = actMirrorBy(
            static_cast<int32_t>(mtAngleTo(p->posX, p->posZ, ballObject.posX, ballObject.posZ)), p->heading);
        // startFresh has to come before turnByStep, which already takes the first step this frame
        // and needs the new turnStep and mirror.
        startFresh(p, MOT_ID_RUN_IN_TURN, off, ballSide, p->act.turnHeading);
        turnByStep(p, p->act.turnHeading);
        p->actSub = 49;
    }
    frameEnd(p);
}

// Finishes the turn begun in sub-state 48; turnByStep stops exactly on turnHeading, so frames left
// in the clip do not carry him past it.
void actRunSubTurnAbout49(PlayerObject *p)
{
    turnByStep(p, p->act.turnHeading);
    motApplyMotionSpeed(p);
    if (finished(p)) {
        motChainNext(mi(p));
        p->actSub = 12;
    }
    frameEnd(p);
}
