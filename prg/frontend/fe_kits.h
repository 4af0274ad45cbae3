// The match preparation and the kit choice: the match records from the
// chosen teams, clash-free kits by colour distances on the kit palette,
// the keepers' kits, the colour groups and the contrast variant of the
// presentation, the 3D kit preview on two match actors, and the match
// assets the match screens share with the front end.  Main thread only.
#pragma once

#include <cstdint>

struct ModelObject;
struct MdlKitColours;

enum : int32_t {
    FE_KIT_PAIRS = 26,
    FE_PREVIEW_ACTOR_HOME = 2,
    FE_PREVIEW_ACTOR_AWAY = 13,
    FE_TEAM_STORED = 209,        // a team kept in a save slot
    FE_USER_TEAM_HOME = 289,
    FE_USER_TEAM_AWAY = 290,
};

// The colours of one outfield kit (palette indices).
struct FeKitColours {
    uint8_t primary, secondary, third;
};
// A team's outfield colours of both kits and its keepers' primaries.
struct FeTeamKits {
    FeKitColours outfield[2];
    uint8_t keeper[2];
};

// Palette group of colour i (0 for index 0 and 70 up); neutral colours.
int32_t feColourGroup(int32_t i);
int32_t feColourNeutral(int32_t i);
// The table's defaults of the team's source team, overwritten by the kit
// entries the team has.
void feTeamKitColours(int32_t team, FeTeamKits *out);
// Distance 0-100 of palette colours i and j.
float feKitColourDistance(int32_t i, int32_t j);
// Contrast 0-100 of a home kit against an away kit (higher tells apart).
int32_t feKitClashScore(const FeKitColours &home, const FeKitColours &away);
// The clash-free outfield kits of the MatchSetup teams into both kit
// bytes (whole bytes: keeper bits 0).
void feChooseKits();
// The same for the MatchSetup teams as they stand (the in-match team change).
void feDefaultKits();
// n 0-3: (home, away) outfield kits (0, 0), (0, 1), (1, 0), (1, 1).
void feSetKitChoice(int32_t n);
// The keeper flags (bit 1) of both sides from the worn outfield kits.
void feKeeperKitChoice(int32_t flags[2]);
// The colour groups into GameSettings (home, away contrast, third).
void feKitColourGroups();
int32_t feContrastGroup(int32_t home, int32_t away, int32_t awayThird);
// The presentation's contrast variant 0-7 (draws on channel 0).
int32_t feContrastVariant();
// The pairing level of a special pair of source teams into the rules.
void feSetTeamPair(int32_t home, int32_t away);
// Kit bytes, colour groups, keeper kits and contrast variant.
void feStoreKitChoices();

// The match records from MatchSetup and the front-end choices.
void fePrepareMatch();
// A restarted match: squads, conditions, kits again.
void fePrepareMatchAgain();

// ---------------------------------------------------------------------------
// Kit preview (fe_kit_preview.cpp)

// 1 when the side's preview model was set up for team.
int32_t feKitPreviewTeam(int32_t side, int32_t team, int32_t enable);
void feKitPreviewHomeBody();
void feKitPreviewAllKits();
void feKitPreviewFlagClear(int32_t side);
int32_t feKitPreviewFlag(int32_t side);
void feKitPreviewCamera();
// The preview actor of side 0 or 1.
ModelObject *feKitPreviewModel(int32_t side);
// The model layer's kit colours from the kit records of the match (a
// model's side and kind); records not built yet fall back to the model
// layer's own colours.
void feKitModelColours(const ModelObject *m, MdlKitColours *out);
// Builds both sides' kit records and dresses every model in them.
void feKitApplyToModels();

// ---------------------------------------------------------------------------
// Match assets (fe_match_assets.cpp)

void feMatchAssets(int32_t step);
void feReleaseMatchAssets();
int32_t feReleaseMatchAssetsCallback();
// A restarted match's loads for the scene it goes back to.  The shoot-out's
// scene: heap area 11 with both flag banks and the seven fonts in it, then
// (once those are in) both teams' kits, after which the banks, fonts and
// area go again.  Any other match's pre-match scene: the nations' flag bank
// and the menus' resource group 0 (its pack, the menu texts of file 19 and
// the layout pack 0x101E6).
void feRestartResourcesLoad(int32_t shootout);
void feShootoutKitsLoad();
