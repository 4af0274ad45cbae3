// The competition settings panels of the league (panel 4), the career
// (panel 5) and the cup (panel 6): each a setting list over a static record
// whose rows start from a row table that keeps the last confirmed settings,
// a load step (from the table in the front end, from the running
// competition's work record in the competition mode), row dependencies, a
// ticker and a commit into the work record on OK.  Main thread only.
#pragma once

#include <cstdint>

struct SettingList;
struct FePanelOps;

enum : int32_t {
    FE_LEAGUE_ROWS = 17,
    FE_CUP_ROWS = 19,
    FE_CAREER_ROWS = 9,
    FE_CAREER_AWARD_CLASSES = 5,
    FE_START_CHOICES = 3,
};

// A row table entry: the value, bounds and flags a visit starts from.
struct FeRowDefault {
    int16_t value, minimum, maximum;
    uint8_t locked, wrap, shown;
};

extern SettingList g_feLeagueList, g_feCupList, g_feCareerList;
extern FeRowDefault g_feLeagueRowTable[FE_LEAGUE_ROWS];
extern FeRowDefault g_feCupRowTable[FE_CUP_ROWS];
extern FeRowDefault g_feCareerRowTable[FE_CAREER_ROWS];
extern const FePanelOps g_feLeaguePanelOps, g_feCupPanelOps, g_feCareerPanelOps;

// The sequencers the main menu and the career screens run: 0 while the
// panel runs, then 1 (cancel) or 2 (OK).  The career's argument is 1 for a
// visit from the career screens (row 4 locked), else 0.
int32_t feLeagueSettingsPanel();
int32_t feCupSettingsPanel();
int32_t feCareerSettingsPanel(int32_t argument);
// The career's start menu: 0 while open, 1 cancelled, 2 a choice confirmed.
int32_t feCareerStartMenu();
int32_t feCareerStartCursor();

// The saved (confirmed) value of a league or cup row, read by the draw.
int16_t feLeagueSetting(int32_t row);
int16_t feCupSetting(int32_t row);

// The steps, also run by the tests.
void feLeagueSettingsReset();
void feLeagueSettingsLoad();
void feLeagueSettingsDepends();
void feLeagueSettingsCommit();
void feLeagueSettingsTicker();
void feCupSettingsReset();
void feCupSettingsLoad();
void feCupSettingsDepends();
void feCupSettingsCommit();
void feCupSettingsTicker();
void feCareerSettingsReset();
void feCareerSettingsLoad();
void feCareerSettingsCommit();
void feCareerSettingsTicker();
// The points award of class 0-4 (the career's row 1), and the class of an
// award amount (5 for any other amount).
int32_t feCareerAwardOfClass(int32_t cls);
int32_t feCareerClassOfAward(uint32_t amount);
// The league format (row 3) and the kind it commits with row 4's legs, and
// back; the cup's kind of row 3 and row 5.
uint8_t feLeagueKindOfFormat(int32_t format, int32_t legs);
int32_t feLeagueFormatOfKind(int32_t kind);
uint8_t feCupKindOfRow(int32_t row3, int32_t row5);

// The league's and the career's first step in the main menu: an empty work
// record with the team records of teams 64-201.
void feCompetitionSetupReset();

// Tests: the row tables back to their defaults and every step to 0.
void feCompSettingsResetAll();
