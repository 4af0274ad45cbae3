// The set-up screens' stand-ins for the subsystems still to come.
#include "prg/frontend/fe_hooks.h"

#include "prg/frontend/fe_setup.h"

namespace {

enum : uint8_t { BALL_KINDS = 7, FIXTURE_BALL = 25, NO_PORT = 255, LAST_OFFICIAL = 80 };

// The referee as given when he is one of the officials (else the first);
// nobody is drawn and the three other officials stay as they were.
void officialsAsGiven(uint16_t, uint16_t, int32_t, int32_t, int32_t, uint8_t officials[4])
{
    if (officials[0] > LAST_OFFICIAL)
        officials[0] = 0;
}
// The ball byte stored; the match selects no ball model of its own yet.
void ballStore(int32_t ball) { feSetupByteSet(FIXTURE_BALL, uint8_t(ball >= 0 && ball < BALL_KINDS ? ball : 0)); }
int32_t noHumanTeams() { return 0; }
int32_t noCompetition() { return 0; }
int32_t subModeZero() { return 0; }
int32_t onTop() { return 1; }
int32_t noNetworkPlayer() { return NO_PORT; }
void noLoad(int32_t, int32_t) {}
void noBegin(int32_t, int32_t) {}
int32_t endsAtOnce() { return 1; }
void noApply() {}

constexpr FeSetupHooks kStandins = {officialsAsGiven, ballStore, noHumanTeams, noCompetition, subModeZero,
                                    subModeZero,      onTop,     noNetworkPlayer, noLoad,     noBegin,
                                    endsAtOnce,       noApply};

}  // namespace

FeSetupHooks g_feSetupHooks = kStandins;

void feSetupHooksReset() { g_feSetupHooks = kStandins; }
