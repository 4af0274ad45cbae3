// Set pieces: how a computer taker decides, how a pad's buttons read as a
// decision, the power and aim of a set-piece shot, the receiver and the
// two-man partner, the placement of the taker and the partner behind and
// beside the ball, the runs into the box, and the free-kick phase (phase 2)
// that uses them.
#pragma once

#include <cstdint>
#include <type_traits>

struct PlayerObject;

// The bytes through which the free-kick phase and the set-piece taker state
// agree on the kind of kick (in the snapshot and the hash).
struct SetPieceContext {
    uint8_t trainingKick;       // a flag of the training scripts
    uint8_t drivenKick;         // 1 when the kick is driven long
    uint8_t secondPending;
    uint8_t boxRunPending;      // 1 until team-mates have been sent into the box
    uint8_t keeperCuePending;   // 1 until the receiving keeper's ready motion has started
    uint8_t partnerLookPending; // cleared when the partner's touch motion nears its end
    uint8_t prompt;             // 1 or 2 while the two-man prompt is up
    uint8_t twoManReady;        // cleared when the two-man play is spent
    uint8_t partnerStepsAway;   // 1: the partner only steps away
    uint8_t mirrorStyle;        // mirrors the style motions
    uint8_t standAside;         // 1: the partner stands aside
    uint8_t styleKick;          // 1: the taker uses the style motions of setPieceStyle
    uint8_t partnerMark;        // side index + 1 of the last two-man partner, 0 none
    uint8_t pad[3];
};
static_assert(sizeof(SetPieceContext) == 16);
static_assert(std::is_trivially_copyable_v<SetPieceContext>);

extern SetPieceContext mtSetPiece;

enum : uint32_t {
    SP_BUTTON_LONG = 0x10,
    SP_BUTTON_PASS = 0x20,
    SP_BUTTON_SHOT = 0x40,
    SP_BUTTON_CHIP = 0x80,
    SP_BUTTON_DRIVE = 0x2000,
    SP_BUTTON_SOFT = 0x4000,
    SP_BUTTON_NET_TWO_MAN = 0x2000000,
    SP_BUTTON_TWO_MAN = 0x8000000,
};

void    mtSetPieceContextReset();
void    mtSetPiecePromptSet(uint8_t v);
int32_t mtTwoManPromptActive();

// Decisions, power and aim.
void    mtSetPieceCpuDecide(PlayerObject *taker);
int32_t mtSetPieceChoiceFromInput(PlayerObject *taker);
void    mtSetPieceKickPower(PlayerObject *taker);
void    mtSetPieceCpuShotAim(PlayerObject *taker);
void    mtSetPieceCurveChoice(PlayerObject *taker, int32_t aim);
void    mtSetPieceAccuracy(PlayerObject *taker);
void    mtSetPieceAimPoint(PlayerObject *taker);
uint8_t mtSetPieceReceiverInCone(PlayerObject *player, int32_t aim);
uint8_t mtSetPieceReceiverChoose(PlayerObject *player, int32_t firstAim, int32_t secondAim);
uint8_t mtSetPiecePartnerChoose(PlayerObject *kicker);
void    mtSetPieceHandOver(PlayerObject *partner);
void    mtSetPieceAimFromStick(PlayerObject *taker);
void    mtSetPieceAimCorrect(PlayerObject *taker);
void    mtSetPieceRunUp(PlayerObject *player);
void    mtSetPieceRunUpSpeed(PlayerObject *player);
void    mtSetPieceShortTouch(PlayerObject *player, int32_t angle);
void    mtSetPieceBoxRun(PlayerObject *taker);
int32_t mtSetPieceInterrupted();
void    mtSetPieceResetPlay();
void    mtSetPieceKickStateCheck();
int32_t mtSetPieceNetChoice(PlayerObject *player);
int32_t mtSetPiecePromptAllowed(PlayerObject *player);
int32_t aiSetPieceLaneBlocked(const PlayerObject *player, float x, float z);
// The power before the random addition that a computer taker gets at
// distance d from the attacked goal's centre (style 2 or another).
int32_t mtSetPieceCpuPowerFor(int32_t d, int32_t style);

// Placement.
void mtSetPieceTakerPlace(PlayerObject *taker, int32_t angle);
void mtSetPiecePartnerSetUp(uint8_t kickerId);
void mtSetPiecePhaseStepEnd(int32_t arg);

// Phase 2, the free kick.
void    mtPhaseFreeKick();
void    mtFreeKickSetUp();
void    mtFreeKickSpotFix(float *x, float *z);
void    mtFreeKickStyleChoose(PlayerObject *taker);
void    mtFreeKickRunUpStart(PlayerObject *taker);
// The per-frame turn (signed for his foot) that his placement measured the
// taker's current run-up clip with; 0 for a clip it did not turn, and for
// takers it did not measure (style 0 is steered onto the ball from behind
// it, style 2 taps it first, penalties are placed without a run).
int32_t mtFreeKickRunUpTurn(const PlayerObject *taker);
// The motion driving of a style run-up or kick: he turns as his placement
// measured the clip, so his foot meets the ball where it was placed.
void    mtSetPieceStyleDrive(PlayerObject *taker);
void    mtFreeKickStart();
void    mtFreeKickPromptToggleStep();
int32_t mtFreeKickInAttackingHalf(const PlayerObject *player);
int32_t mtFreeKickKickerInAttackingHalf();
int32_t mtFreeKickDistanceShow(const PlayerObject *player);
int32_t mtRestartHookRun();


