// The pre-match menu's screen and services: the row list with the
// short-loading option's value, its cursor and ticker, the no-human flag,
// the row actions, the store-plan and leave questions and the
// competition's music.
#include "prg/frontend/fe_prematch.h"

#include <cstdio>

#include "prg/data/option_data.h"
#include "prg/data/save_ctrl.h"
#include "prg/frontend/fe_controllers.h"
#include "prg/frontend/fe_hooks.h"
#include "prg/frontend/fe_mode.h"
#include "prg/frontend/fe_question.h"
#include "prg/frontend/fe_services.h"
#include "prg/match/core/records.h"
#include "prg/data/fixture.h"
#include "prg/ui/text/msg_bank.h"
#include "prg/ui/widget/menu_list.h"
#include "snd/snd.h"

namespace {

enum : int32_t {
    SHORT_LOADING_OPTION = 15,
    USER_TEAM = 289,
    TEXT_BYTES = 96,
    QUESTION_ASK = 0,
    QUESTION_STORED = 1,
};
// The stream of a match that is not a big one (a big one plays 0x9a04040a).
enum : uint32_t { STREAM_MATCH = 0x9a040409 };
constexpr uint32_t kRowTexts[FE_VS_ROWS] = {0xc0002, 0xc0004, 0xc0006, 0xc000b,
                                             0xc0019, 0xc001a, 0xc001b, 0xc0018};
constexpr uint32_t kRowHelp[FE_VS_ROWS] = {0xcf0010, 0xcf0002, 0xcf0003, 0xcf0007,
                                           0xcf000a, 0xcf000d, 0xcf0009, 0xcf000f};
constexpr uint32_t kOptionOn = 0x6c000e, kOptionOff = 0x6c000f;
constexpr uint32_t kStoreAsk = 0xcf0004, kStored = 0xcf0005, kLeaveAsk = 0xcf0011;
constexpr uint32_t kYes = 0x6c0006, kNo = 0x6c0007;
// The questions open over the row list, which lies at depth 0 (its texts
// and marks up to 50 in front): smaller depths draw over larger.
constexpr float kQuestionDepth = -100.0f;
constexpr float kListOffset[2] = {-96.0f, -20.0f};

struct VsScreen {
    UiListMenu *list;
    int32_t rows[FE_VS_ROWS];   // the menu row shown at each list place
    int32_t shown;
    int32_t textsIn;            // the rows' message bank was there when built
    int32_t storeStep;          // the store-plan window: open, then its message
    int32_t storedFrames;
    int32_t leaveOpen;
};
VsScreen s_vs;

FeVsMenu &vs() { return g_feVsMenu; }

bool storeRowShown() { return vs().list[2 + FE_VS_STORE_PLAN] == 0; }

uint8_t shortLoading()
{
    const uint8_t *o = optGameOptions();
    return o ? o[SHORT_LOADING_OPTION] : 0;
}

const char *text(uint32_t id)
{
    const char *s = uiMsgGetText(id);
    return s ? s : "";
}

// The row texts, row 3 with its value.
void listCreate()
{
    static char option[TEXT_BYTES];
    const char *strings[FE_VS_ROWS];
    s_vs.shown = 0;
    s_vs.textsIn = uiMsgGetText(kRowTexts[FE_VS_KICK_OFF]) ? 1 : 0;
    for (int32_t r = 0; r < FE_VS_ROWS; r++) {
        if (r == FE_VS_STORE_PLAN && !storeRowShown())
            continue;
        if (r == FE_VS_SHORT_LOADING) {
            std::snprintf(option, sizeof option, "%s  < %s >", text(kRowTexts[r]),
                          text(shortLoading() ? kOptionOn : kOptionOff));
            strings[s_vs.shown] = option;
        } else {
            strings[s_vs.shown] = text(kRowTexts[r]);
        }
        s_vs.rows[s_vs.shown++] = r;
    }
    s_vs.list = uiListMenuCreateStrings(nullptr, strings, nullptr, s_vs.shown, 0, kListOffset);
}

void listDestroy()
{
    if (s_vs.list)
        uiListMenuDestroy(s_vs.list);
    s_vs.list = nullptr;
}

int32_t placeOf(int32_t row)
{
    for (int32_t k = 0; k < s_vs.shown; k++)
        if (s_vs.rows[k] == row)
            return k;
    return 0;
}

// A row's host, one step a frame; the hosts that may move controllers
// refresh the no-human flag themselves when they build the screen again.
int32_t hostStep(int32_t (*host)())
{
    if (host && !host())
        return 0;
    vs().redraw |= 1;
    return 1;
}

}  // namespace

void feVsScreenBuild()
{
    feSetHelpBarKind(0);
    listCreate();
    vs().built = 1;
    vs().redraw |= 3;
}

void feVsScreenDestroy()
{
    listDestroy();
    feQuestionClose();
    // The background goes with the screen (it lives in the line-up scene's
    // memory, which the scene frees after the menu), but for a row's option
    // screen, which covers it and builds the screen again over it.
    if (vs().subStep != FE_VS_SUB_ACTION || vs().list[0] == FE_VS_TEAM_PLAN)
        feBackgroundRelease();
    s_vs = VsScreen{};
    vs().built = 0;
}

void feVsScreenUpdate()
{
    if (!s_vs.list)
        return;
    // With no human side the team-plan row is greyed.
    int32_t grey[FE_VS_ROWS] = {};
    grey[placeOf(FE_VS_TEAM_PLAN)] = vs().noHuman;
    uiListMenuSetDisabled(s_vs.list, grey);
    uiListMenuSetCursor(s_vs.list, placeOf(vs().list[0]));
    feTicker(int32_t(kRowHelp[vs().list[0] % FE_VS_ROWS]));
}

void feVsOptionText()
{
    listDestroy();
    listCreate();
    feVsScreenUpdate();
}

// The line-up scene loads the in-match menus' texts while the menu may
// already be up; the rows are copied into the list, so they are written
// again once the texts are in.
int32_t feVsScreenTextsArrived()
{
    return s_vs.list && !s_vs.textsIn && uiMsgGetText(kRowTexts[FE_VS_KICK_OFF]) ? 1 : 0;
}

void feVsShortLoadToggle()
{
    uint8_t *o = optGameOptions();
    if (!o)
        return;
    o[SHORT_LOADING_OPTION] = o[SHORT_LOADING_OPTION] ? 0 : 1;
    // Marked, so that leaving the match saves the option first.
    savMarkOptionsChanged(SAV_CHANGED_OPTIONS);
    sndPlay(SD_SELECT_02);
    vs().redraw |= 2;
}

void feVsHumanFlagRefresh()
{
    feUpdateHumanOnSide();
    vs().noHuman = matchState.humanSides == 0 ? 1 : 0;
    feClearHumanOnSide();
}

int32_t feVsRowAction()
{
    const FeSetupHooks &h = g_feSetupHooks;
    switch (vs().list[0]) {
    case FE_VS_TEAM_PLAN: return hostStep(h.vsTeamPlan);
    case FE_VS_STORE_PLAN: return feStorePlanWindow();
    case FE_VS_CONTROLLERS: return hostStep(h.vsControllerSetupHost);
    case FE_VS_CONTROLLER_SETTINGS: return hostStep(h.vsControllerSettingsHost);
    case FE_VS_SOUND: return hostStep(h.vsSoundOptionsHost);
    default: return 1;
    }
}

int32_t feStorePlanWindow()
{
    int32_t c = g_feInput.controller;
    if (!feQuestionIsOpen()) {
        feQuestionOpen(kStoreAsk, kYes, kNo, 0, kQuestionDepth);
        s_vs.storeStep = QUESTION_ASK;
        return 0;
    }
    if (s_vs.storeStep == QUESTION_STORED) {
        int32_t a = g_feInput.action[c % FE_CONTROLLERS];
        if (a == FE_ACT_DECIDE || a == FE_ACT_CANCEL || --s_vs.storedFrames <= 0) {
            feQuestionClose();
            return 1;
        }
        return 0;
    }
    int32_t answer = feQuestionInput(c, FE_QUESTION_UP_DOWN);
    if (answer == FE_QUESTION_OPEN)
        return 0;
    bool cancelled = g_feInput.action[c % FE_CONTROLLERS] == FE_ACT_CANCEL;
    if (answer == FE_QUESTION_SECOND || cancelled) {
        feQuestionClose();
        return 1;
    }
    feQuestionSetText(kStored);
    g_feSetupHooks.vsStorePlan(matchSetup.teamId[0] == USER_TEAM ? 0 : 1);
    s_vs.storeStep = QUESTION_STORED;
    s_vs.storedFrames = FE_VS_STORED_FRAMES;
    return 0;
}

int32_t feLeaveMatchWindow()
{
    // The competitions' own question (competition option bit 11) comes
    // with the career engine.
    if (!s_vs.leaveOpen) {
        feQuestionOpen(kLeaveAsk, kYes, kNo, 1, kQuestionDepth);
        s_vs.leaveOpen = 1;
        return 0;
    }
    int32_t answer = feQuestionStep(g_feInput.controller, FE_QUESTION_UP_DOWN);
    if (answer == FE_QUESTION_OPEN)
        return 0;
    s_vs.leaveOpen = 0;
    return answer == FE_QUESTION_FIRST ? 1 : 2;
}

// A big match plays its own stream; which matches are big the competition
// record tells, so without the career engine none is.
void feCompetitionMusic(int32_t stop)
{
    if (stop)
        sndStop(STREAM_MATCH);
    else
        sndPlay(STREAM_MATCH);
}

int32_t feVsStoredFramesLeft() { return s_vs.storedFrames; }
