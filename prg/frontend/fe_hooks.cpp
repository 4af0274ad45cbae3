// The set-up screens' stand-ins for the subsystems still to come.
#include "prg/frontend/fe_hooks.h"

#include "prg/frontend/fe_main_menu.h"
#include "prg/frontend/fe_club.h"
#include "prg/frontend/fe_setup.h"
#include "prg/ui/screen/scr_loading.h"

namespace {

enum : uint8_t { BALL_KINDS = 7, FIXTURE_BALL = 25, NO_PORT = 255, NO_COMPETITION_KIND = 255 };

// The ball byte stored; the match selects no ball model of its own yet.
void ballStore(int32_t ball) { feSetupByteSet(FIXTURE_BALL, uint8_t(ball >= 0 && ball < BALL_KINDS ? ball : 0)); }
int32_t noHumanTeams() { return 0; }
// No career: the career's accessors answer 255 for a byte index they lack.
int32_t noCompetition() { return NO_COMPETITION_KIND; }
int32_t subModeZero() { return 0; }
int32_t onTop() { return 1; }
int32_t noNetworkPlayer() { return NO_PORT; }
// No career: the chosen team is rated, and the front end chooses the kits.
int32_t choiceMade() { return 1; }
int32_t noOption() { return 0; }
void noScene() {}
int32_t noCallback(int32_t (*)()) { return 0; }
void noCancel(int32_t) {}
int32_t doneAtOnce() { return 1; }
void noStore(int32_t) {}
void noReset() {}
void noPush(int32_t, int32_t, int32_t, int32_t) {}
// No competition structure or team records: writes are dropped, reads
// give none.
void noRecord(int32_t, int32_t) {}
int32_t noTeam(int32_t) { return 0xffff; }
int32_t noCount(int32_t) { return 0; }
void noValue(int32_t) {}
int32_t noneAtAll() { return 0; }
// The competition mode's cover without the career flow's picture: the fade.
int32_t coverFade() { return uiCoverScreen(1); }
// Edit mode's club maker: a blank club, made at once.
int32_t blankClub()
{
    feMakeUserClub(64, FE_CLUB_BLANK);
    return 1;
}

constexpr FeSetupHooks kStandins = {ballStore, noHumanTeams, noCompetition, subModeZero, subModeZero,
                                    onTop,     noNetworkPlayer, choiceMade,  noOption,    noScene,
                                    noCallback, noCancel,     feMenuNotYet, feMenuNotYet,
                                    doneAtOnce,   doneAtOnce,   doneAtOnce,   doneAtOnce,   noStore,
                                    doneAtOnce,   doneAtOnce,   doneAtOnce,   doneAtOnce,
                                    feMenuNotYetPanel, feMenuNotYetPanel, feMenuNotYetPanel, feMenuNotYetPanel,
                                    noReset,      noReset,      blankClub,    feMenuNotYetPanel, noReset,
                                    noPush,       noReset,
                                    noRecord,     noTeam,       noRecord,     noCount,      noRecord,
                                    noCount,      noValue,      noValue,      noneAtAll,    noValue,
                                    noneAtAll,    noneAtAll,    noneAtAll,    noValue,      coverFade};

}  // namespace

FeSetupHooks g_feSetupHooks = kStandins;

void feSetupHooksReset() { g_feSetupHooks = kStandins; }
