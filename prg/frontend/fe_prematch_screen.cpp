// The pre-match menu's services: the short-loading option, the no-human
// flag, the row actions, the store-plan and leave questions, the
// competition's texture pack and its music.
#include "prg/frontend/fe_prematch.h"

#include "prg/data/option_data.h"
#include "prg/data/save_ctrl.h"
#include "prg/frontend/fe_controllers.h"
#include "prg/frontend/fe_hooks.h"
#include "prg/frontend/fe_mode.h"
#include "prg/frontend/fe_question.h"
#include "prg/frontend/fe_services.h"
#include "prg/frontend/front.h"
#include "prg/match/core/records.h"
#include "prg/data/fixture.h"
#include "prg/ui/sprite/uitex.h"
#include "prg/ui/text/msg_bank.h"
#include "snd/snd.h"

namespace {

enum : int32_t {
    SHORT_LOADING_OPTION = 15,
    USER_TEAM = 289,
    QUESTION_ASK = 0,
    QUESTION_STORED = 1,
};
// The stream of a match that is not a big one (a big one plays 0x9a04040a).
enum : uint32_t { STREAM_MATCH = 0x9a040409 };
constexpr uint32_t kStoreAsk = 0xcf0004, kStored = 0xcf0005, kLeaveAsk = 0xcf0011;
constexpr uint32_t kYes = 0x6c0006, kNo = 0x6c0007;
// The questions open over the screen, whose sprites lie at depths 2700 to
// 2900 and their texts up to 100 in front: smaller depths draw over larger.
constexpr float kQuestionDepth = -100.0f;

// The competitions' texture packs: the language resource (a letter) of
// each match type and competition kind.  The single match and the
// shoot-out use the menus' own pack for every kind.
struct CompetitionPack {
    uint8_t matchType, kindFirst, kindLast;
    char letter;
};
constexpr int32_t ANY_KIND = 255;
constexpr CompetitionPack kCompetitionPacks[] = {
    {0, 0, ANY_KIND, 'M'},  {7, 0, ANY_KIND, 'M'},  {1, 11, 12, 'P'}, {1, 13, 13, 'R'}, {1, 14, 14, 'K'},
    {1, 15, 15, 'Y'},       {1, 16, 16, 'O'},       {1, 17, 17, 'N'}, {1, 18, 18, 'X'}, {2, 0, 0, 'Q'},
    {2, 9, 9, 'Q'},         {2, 1, 1, 'L'},         {2, 10, 10, 'L'}, {2, 2, 2, 'H'},   {2, 3, 3, 'I'},
    {2, 4, 4, 'J'},         {2, 5, 5, 'S'},         {2, 7, 8, 'S'},   {4, 19, 19, 'M'}, {4, 21, 21, 'M'},
    {4, 23, 23, 'M'},       {4, 25, 25, 'M'},       {4, 20, 20, 'U'}, {4, 24, 24, 'V'}, {4, 27, 29, 'T'},
    {4, 30, 30, 'W'},
};

// The pack of this match, 0 when the table has none.  Only the
// competitions ask the career engine for their kind.
int32_t competitionPackLetter()
{
    uint32_t type = gameSettings.matchType;
    bool competition = type == 1 || type == 2 || type == 4;
    int32_t kind = competition ? g_feSetupHooks.careerCompetitionKind() : 0;
    for (const CompetitionPack &p : kCompetitionPacks)
        if (p.matchType == type && kind >= p.kindFirst && kind <= p.kindLast)
            return p.letter;
    return 0;
}

// The two questions' state.
struct VsQuestions {
    int32_t storeStep;          // the store-plan window: open, then its message
    int32_t storedFrames;
    int32_t leaveOpen;
};
VsQuestions s_vs;

FeVsMenu &vs() { return g_feVsMenu; }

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

// Types and kinds the table leaves out load and release nothing.  A pack
// already registered (the menus' own, loaded by the front end) is not
// loaded a second time: its one release would leave the second record.
void feCompetitionTexturePack(int32_t release)
{
    int32_t letter = competitionPackLetter();
    if (!letter)
        return;
    uint32_t pack = frontLangResourceId(letter);
    if (release)
        uiTexPackUnload(pack);
    else if (!uiTexPackFind(pack))
        uiTexPackLoadCur(pack);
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

void feVsQuestionsForget() { s_vs = VsQuestions{}; }
