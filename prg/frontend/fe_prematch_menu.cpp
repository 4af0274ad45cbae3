// The pre-match menu's runner and its screen's life: the creation with its
// menu state, the input by sub-step and the closing with the option save.
#include "prg/frontend/fe_prematch.h"

#include <bit>

#include "prg/data/gamedb.h"
#include "prg/data/save_ctrl.h"
#include "prg/frontend/fe_controllers.h"
#include "prg/frontend/fe_hooks.h"
#include "prg/frontend/fe_mode.h"
#include "prg/frontend/fe_opt_controls.h"
#include "prg/frontend/fe_resource.h"
#include "prg/frontend/fe_services.h"
#include "prg/frontend/front.h"
#include "prg/match/core/records.h"
#include "prg/ui/screen/scr_loading.h"
#include "prg/ui/sprite/lay_layout.h"
#include "prg/ui/text/msg_bank.h"
#include "core/modslot.h"
#include "fs/loader.h"
#include "input/pad.h"
#include "snd/snd.h"

FeVsMenu g_feVsMenu;

namespace {

enum : int32_t {
    BACKGROUND_MATCH = 5,
    HELP_PRE_MATCH = 20,
    MODULE_MATCH = 3,
    SLOT_4 = 4,
    OP_OPTION_SAVE = 41,
    MSG_FILE_MENUS = 19,
    CURSOR_CANCEL = 1,
    CURSOR_DECIDE = 2,
    CURSOR_UP = 3,
    CURSOR_DOWN = 4,
    CURSOR_LEFT = 5,
    CURSOR_RIGHT = 6,
    NO_CONTROLLER = 255,
};

// The line-up scene's stream, which plays out before the menu's music.
constexpr uint32_t kLineupStream = 0x9a04052c;

int32_t s_runStep;
int32_t s_runAnswer;

FeVsMenu &vs() { return g_feVsMenu; }
uint8_t &cursor() { return g_feVsMenu.list[0]; }

// Row 2 is offered in a career, and in a league played in league format,
// which the competition record tells; until the career engine brings it a
// league offers no store.
bool storePlanOffered() { return gameSettings.matchType == FE_MATCH_TYPE_CAREER; }

void redraw(uint32_t bit) { vs().redraw |= bit; }

int32_t decide(int32_t row)
{
    sndPlay(SD_DECIDE);
    switch (row) {
    case FE_VS_KICK_OFF: return 2;
    case FE_VS_SHORT_LOADING:
        cursor() = FE_VS_KICK_OFF;
        redraw(1);
        return 0;
    case FE_VS_LEAVE: vs().subStep = FE_VS_SUB_LEAVE; return 0;
    default: vs().subStep = FE_VS_SUB_ACTION; return 0;
    }
}

bool networkGame() { return g_padNetHooks.isActive && g_padNetHooks.isActive(); }

// The input port of a controller: the port of its connected-mask bit.
int32_t portOf(int32_t controller) { return std::countr_zero(fePortBit(controller)); }

int32_t menuInput()
{
    // The active ports are read again every frame; a current controller
    // whose device went (outside a network game) hands the menu on.
    padPortMask();
    int32_t c = g_feInput.controller;
    if (!networkGame() && c != 0 && !fePortHasDevice(portOf(c)))
        feVsPickControllers();
    int32_t answer = 0;
    switch (feMenuCursorStep(vs().list)) {
    case CURSOR_CANCEL:
        sndPlay(SD_CANCEL);
        cursor() = cursor() == FE_VS_KICK_OFF ? uint8_t(FE_VS_LEAVE) : uint8_t(FE_VS_KICK_OFF);
        redraw(1);
        break;
    case CURSOR_DECIDE: answer = decide(cursor()); break;
    case CURSOR_UP:
    case CURSOR_DOWN: redraw(1); break;
    case CURSOR_LEFT:
    case CURSOR_RIGHT:
        if (cursor() == FE_VS_SHORT_LOADING)
            feVsShortLoadToggle();
        break;
    default: break;
    }
    feClearPadEvents();
    return answer;
}

// The closing's last step: the screen and what the menu loaded go.
int32_t closeLast()
{
    FeVsMenu &m = vs();
    int32_t covered = m.answer == 2 ? uiLoadingEnd(0) : uiLoadingEndWithPicture(0, feBackgroundPicture());
    if (!covered)
        return 0;
    feUnbindMenuButtons();
    feTicker(0);
    feVsScreenDestroy();
    feCompetitionTexturePack(1);
    uiMsgUnload(frontLangMsgFile(MSG_FILE_MENUS));
    // The line-up scene unloads the pack again on a kick-off; a second
    // unload of a pack no longer registered does nothing.
    uiLayoutPackUnload(FE_LAYOUT_MENU_PACK);
    feCompetitionMusic(1);
    // Leaving the match drops a stored team loaded as the away side.
    if (m.answer == 1 && matchSetup.teamId[1] == DB_USER_TEAM_B)
        dbReleaseSecondUserTeam();
    m.closeStep = 0;
    return 1;
}

}  // namespace

void feVsPickControllers()
{
    int32_t first = feFirstControllerOfSide(0);
    if (first == NO_CONTROLLER)
        first = feFirstControllerOfSide(1);
    if (first == NO_CONTROLLER)
        first = 0;
    int32_t second = feFirstControllerOfSide(1);
    g_feInput.controller = uint8_t(first);
    g_feInput.otherController = uint8_t(second == NO_CONTROLLER ? 1 : second);
}

void feVsMenuCreate()
{
    FeVsMenu &m = vs();
    m = FeVsMenu{};
    m.list[0] = FE_VS_TEAM_PLAN;
    m.list[1] = FE_VS_ROWS;
    feVsHumanFlagRefresh();
    if (m.noHuman)
        m.list[0] = FE_VS_KICK_OFF;
    m.list[2 + FE_VS_STORE_PLAN] = storePlanOffered() ? 0 : 1;
    feVsPickControllers();
    feBackgroundSet(BACKGROUND_MATCH);
    feBindMenuButtons();
    feClearPadEvents();
    feVsScreenBuild();
}

void feVsMenuUpdate()
{
    FeVsMenu &m = vs();
    if (m.built) {
        if (feVsScreenTextsArrived())
            m.redraw |= 3;
        if (m.redraw & 1)
            feVsScreenUpdate();
        if (m.redraw & 2)
            feVsOptionText();
        feVsCursorPulse();
    }
    m.redraw = 0;
}

int32_t feVsMenuRun()
{
    FeVsMenu &m = vs();
    if (m.subStep == FE_VS_SUB_MENU)
        return menuInput();
    int32_t answer = 0;
    if (m.subStep == FE_VS_SUB_ACTION) {
        if (feVsRowAction())
            m.subStep = FE_VS_SUB_MENU;
    } else {
        int32_t a = feLeaveMatchWindow();
        if (a == 1) {
            answer = 1;
        } else if (a == 2) {
            m.subStep = FE_VS_SUB_MENU;
            redraw(1);
        }
    }
    // The press that closed a question or a row's screen is spent: the
    // tables keep it until cleared, and the rows would take it again.
    feClearPadEvents();
    return answer;
}

int32_t feVsMenuClose()
{
    FeVsMenu &m = vs();
    switch (m.closeStep) {
    case 0:
        if (m.answer == 1 && savOptionsChanged()) {
            savScreenKeepResources(1);
            m.closeStep = 1;
        } else {
            m.closeStep = 6;
        }
        return 0;
    case 1:
        feUnbindMenuButtons();
        sysSlotClear(SLOT_4);
        m.closeStep = 2;
        return 0;
    case 2:
        savOpStart(OP_OPTION_SAVE, g_feInput.controller);
        m.closeStep = 3;
        return 0;
    case 3:
        if (savOpRun() == 1)
            m.closeStep = 4;
        return 0;
    case 4:
        sysModuleActivate(MODULE_MATCH);
        m.closeStep = 5;
        return 0;
    case 5:
        if (fsLoadIsDone(FileId(sysModuleFileId(MODULE_MATCH))))
            m.closeStep = 6;
        return 0;
    default: return closeLast();
    }
}

int32_t fePreMatchMenu()
{
    switch (s_runStep) {
    case 0:
        if (!sndStreamIdle(kLineupStream))
            return 2;
        feCompetitionMusic(0);
        feBackgroundSet(BACKGROUND_MATCH);
        g_fePanelResult = 0;
        s_runStep = 1;
        return 2;
    case 1:
        if (feNeedsTeamPlan()) {
            feSetHelpBarKind(HELP_PRE_MATCH);
            feTeamPlanFlagSet(1);
            s_runStep = 2;
        } else {
            s_runStep = 4;
        }
        return 2;
    case 2:
        if (feTeamPlanSession() != 1)
            return 2;
        sysModuleActivate(MODULE_MATCH);
        feTeamPlanFlagSet(0);
        s_runStep = 3;
        return 2;
    case 3:
        if (fsLoadIsDone(FileId(sysModuleFileId(MODULE_MATCH)))) {
            feApplyControllerChoices();
            s_runStep = 4;
        }
        return 2;
    case 4:
        feVsMenuCreate();
        feVsMenuUpdate();
        s_runStep = 5;
        return 2;
    case 5:
        feClearPadEvents();
        if (uiUncoverScreen())
            s_runStep = 6;
        return 2;
    case 6:
        feVsMenuUpdate();
        s_runAnswer = feVsMenuRun();
        feVsMenuUpdate();
        if (s_runAnswer != 0) {
            g_fePanelResult = int8_t(s_runAnswer);
            vs().answer = s_runAnswer;
            s_runStep = 7;
        }
        return 2;
    default:
        if (!feVsMenuClose())
            return 2;
        feSetHelpBarKind(HELP_PRE_MATCH);
        s_runStep = 0;
        return s_runAnswer == 2 ? 0 : 1;
    }
}

void feVsMenuReset()
{
    s_runStep = s_runAnswer = 0;
    if (g_feVsMenu.built)
        feVsScreenDestroy();
    g_feVsMenu = FeVsMenu{};
}
