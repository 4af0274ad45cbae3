// The rows of the command list by menu kind and game-speed unlock (see
// mf_cmdlist.h).
#include "prg/matchflow/mf_cmdlist.h"

#include "prg/match/services/svc_net.h"
#include "prg/matchflow/mf_commands.h"
#include "prg/matchflow/mf_display_menu.h"
#include "prg/matchflow/mf_help.h"
#include "prg/matchflow/mf_menus.h"
#include "prg/matchflow/mf_pause.h"
#include "prg/matchflow/mf_pause_pending.h"
#include "prg/matchflow/mf_replay_cmd.h"
#include "prg/matchflow/mf_screens.h"
#include "prg/matchflow/mf_teamplan_cmd.h"
#include "prg/matchflow/mf_training_pages.h"
#include "prg/matchflow/mf_subs.h"

namespace {

// Holds the command list's rows as constant tables, each row pairing the function that opens a
// command with a message id. mflCmdListRows picks a table by menu kind and unlock state and hands
// out a pointer to it with its row count. The order within a table is the order of the rows, and
// mflCmdListUnlocked supplies the unlock state.
enum : int32_t { GAME_SPEED_UNLOCK = 7 };

// The commands, by the letters the tables use (the training pages: VM the
// match flag, VF the flag, VV the variant page, VS the settings page).
#define R(c) {mflCmdListResume, c}
// Each macro expands to a whole braced row, so one letter keeps the handler and its message
// together in all tables that use it.
#define P {mflTeamPlanOpen, 0xc0004}
#define K {mflSetPieceOpen, 0xc001c}
#define S {mflQuickSubOpen, 0xb002e}
#define I {mflPlayerPagesOpen, 0xc0019}
#define C {mflCameraMenuOpen, 0xc0021}
#define D {mflDisplayMenuOpen, 0xf0000}
#define F1 {mflOptionScreen1Open, 0xc001a}
#define F2 {mflOptionScreen2Open, 0xc001b}
#define X {mflGameSpeedToggleOpen, 0xc0014}
#define H {mflControlsHelpOpen, 0xc0053}
#define Y {mflReplayOpen, 0xc001d}
// The id is a parameter because the same quit command carries different messages in different
// tables.
#define Q(c) {mflQuitOpen, c}
#define L {mflLeaguePlanOpen, 0xc0007}
#define T1 {mflTrainingRestartOpen, 0xd000b}
#define T2 {mflTrainingChoice1, 0xd0052}
#define T3(c) {mflTrainingChoice2Open, c}
#define T4 {mflTrainingEndOpen, 0xd0012}
#define VM {mflTrnMatchFlagCmd, 0xd0014}
#define VF {mflTrnFlagCmd, 0xd003e}
#define VV {mflTrnVariantOpen, 0xd0005}
#define VS {mflTrnSettingsOpen, 0xd0025}

const MflCmdRow kMatch[] = {R(0xc000d), P, K, S, I, C, D, F2, F1, H, Y, Q(0xc0018)};
// The game-speed row goes in after F1 and pushes the later rows down: help is at index 9 in kMatch
// and 10 here. A row index therefore means nothing without its table.
const MflCmdRow kMatchX[] = {R(0xc000d), P, K, S, I, C, D, F2, F1, X, H, Y, Q(0xc0018)};
// The match rows with the league plan added after the team plan.
const MflCmdRow kLeague[] = {R(0xc000d), P, L, K, S, I, C, D, F2, F1, H, Y, Q(0xc0018)};
const MflCmdRow kLeagueX[] = {R(0xc000d), P, L, K, S, I, C, D, F2, F1, X, H, Y, Q(0xc0018)};
const MflCmdRow kShootout[] = {R(0xc000d), I, F2, F1, Q(0xc0018)};
const MflCmdRow kShootoutX[] = {R(0xc000d), I, F2, F1, X, Q(0xc0018)};
const MflCmdRow kFree[] = {R(0xd0004), VM, VF, P,  K,  VV, VS, T1,
                           I,          C,          D,          F2, F1, H,          Y,          Q(0xc0018)};
const MflCmdRow kFreeX[] = {R(0xd0004), VM, VF, P,  K,  VV, VS, T1, I,
                            C,          D,          F2,         F1, X,  H,          Y,          Q(0xc0018)};
const MflCmdRow kFreeOne[] = {R(0xd0004), VM, VF, P,  K,  VV, VS, T1,
                              I,          C,          D,          F2, F1, H,          Y,          Q(0xd0012)};
const MflCmdRow kFreeOneX[] = {R(0xd0004), VM, VF, P,  K,  VV, VS, T1, I,
                               C,          D,          F2,         F1, X,  H,          Y,          Q(0xd0013)};
// The training tables have no game-speed version, so kTables names each of them in both columns.
const MflCmdRow kTraining12[] = {R(0xd0004), T2, I, C, D, F2, F1, H, T3(0xd0013), Q(0xc0018)};
const MflCmdRow kTraining5[] = {R(0xd0004), T2, I, C, D, F2, F1, H, T3(0xd0054)};
const MflCmdRow kTraining4[] = {R(0xd0004), T2, C, D, F2, F1, H, T4, Q(0xc0018)};
const MflCmdRow kTraining3[] = {R(0xd0004), T2, I, C, D, F2, F1, H, T4, Q(0xc0018)};
// No resume variant, replay, camera or quit row here: a network match gets four commands.
const MflCmdRow kNetwork[] = {R(0xc000d), P, K, S, H};

#undef R
#undef P
#undef K
#undef S
#undef I
#undef C
#undef D
#undef F1
#undef F2
#undef X
#undef H
#undef Y
#undef Q
#undef L
#undef T1
#undef T2
#undef T3
#undef T4
#undef VM
#undef VF
#undef VV
#undef VS

// The tables differ in length and a pointer does not carry its array's size, so the count is
// stored beside it.
struct Table {
    const MflCmdRow *rows;
    int32_t count;
};
// Takes the array itself; with a pointer the sizeof division would give a wrong count.
#define TABLE(t) {t, int32_t(sizeof t / sizeof t[0])}

// By menu kind 0-10, without and with the unlock.
const Table kTables[11][2] = {
    {TABLE(kMatch), TABLE(kMatchX)},           {TABLE(kLeague), TABLE(kLeagueX)},
    {TABLE(kMatch), TABLE(kMatchX)},           {TABLE(kShootout), TABLE(kShootoutX)},
    {TABLE(kFree), TABLE(kFreeX)},             {TABLE(kTraining12), TABLE(kTraining12)},
    {TABLE(kTraining4), TABLE(kTraining4)},    {TABLE(kFreeOne), TABLE(kFreeOneX)},
    {TABLE(kTraining5), TABLE(kTraining5)},    {TABLE(kTraining3), TABLE(kTraining3)},
    {TABLE(kNetwork), TABLE(kNetwork)},
};
#undef TABLE

}  // namespace

// The rows are constant and static, so the caller keeps no ownership and must not free them. count
// may be null.
const MflCmdRow *mflCmdListRows(uint8_t kind, int32_t unlocked, int32_t *count)
{
    // A kind above MFL_MENU_NETWORK falls back to the ordinary menu instead of reading past the
    // table, and any non-zero unlocked picks the second column. Kind 1 without the unlock gives
    // kLeague with 13 rows, with it kLeagueX with 14.
    const Table &t = kTables[kind <= MFL_MENU_NETWORK ? kind : uint8_t(MFL_MENU_ORDINARY)][unlocked ? 1 : 0];
    if (count)
        *count = t.count;
    return t.rows;
}

// An active network session gives 0 even when the unlock is owned.
int32_t mflCmdListUnlocked() { return !mtNet.isActive() && mflUnlockOwned(GAME_SPEED_UNLOCK) ? 1 : 0; }
