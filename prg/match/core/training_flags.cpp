// Training situation flags.
#include "prg/match/core/training_flags.h"

#include "prg/match/core/records.h"
#include "prg/match/core/steps.h"

// Reads and writes the training words of gameSettings behind nested tests: match type 5 first,
// then the kind, then for kind 0 the variant. A setter whose test fails drops its value silently,
// so the match type must be set before the kind, and the kind before its variant, situation or
// drill. Getters with a test return a fixed value instead of the stale word. The numbered settings
// and the time are stored without any test, and special combines all of this into three yes or no
// answers.
static bool training() { return gameSettings.matchType == 5; }
static bool kindIs(uint32_t k) { return training() && gameSettings.trainingKind == k; }
static bool variantIs(uint32_t v) { return kindIs(0) && gameSettings.trainingVariant == v; }

void mtTrainingKindSet(uint32_t k)
{
    if (training())
        gameSettings.trainingKind = k;
}

// The fallback 5 equals none of the kinds tested below, so it cannot be taken for one of them.
uint32_t mtTrainingKindGet() { return training() ? gameSettings.trainingKind : 5; }
int32_t mtTrainingKindIs0() { return kindIs(0); }
int32_t mtTrainingKindIs1() { return kindIs(1); }
int32_t mtTrainingKindIs2() { return kindIs(2); }
int32_t mtTrainingKindIs4() { return kindIs(4); }

void mtTrainingVariantSet(uint32_t v)
{
    if (kindIs(0))
        gameSettings.trainingVariant = v;
}

uint32_t mtTrainingVariantGet() { return kindIs(0) ? gameSettings.trainingVariant : 5; }
int32_t mtTrainingKind0Variant0() { return variantIs(0); }
int32_t mtTrainingKind0Variant1() { return variantIs(1); }
int32_t mtTrainingKind0Variant2() { return variantIs(2); }
int32_t mtTrainingKind0Variant3() { return variantIs(3); }
int32_t mtTrainingKind0Variant4() { return variantIs(4); }

void mtTrainingSituationSet(uint32_t s)
{
    if (kindIs(1))
        gameSettings.trainingSituation = s;
}

// Here the fallback is 0, so a caller cannot tell it from a stored situation 0.
uint32_t mtTrainingSituationGet() { return kindIs(1) ? gameSettings.trainingSituation : 0; }

void mtTrainingSituationByteSet(uint32_t b)
{
    // Only the low byte is kept: 300 is stored as 44.
    if (kindIs(1))
        gameSettings.trainingSituationByte = b & 255;
}

void mtTrainingDrillSet(uint32_t d)
{
    if (kindIs(2))
        gameSettings.trainingDrill = d;
}

uint32_t mtTrainingDrillGet() { return kindIs(2) ? gameSettings.trainingDrill : 39; }

void mtTrainingSetting0Set(uint32_t v) { gameSettings.trainingSetting0 = v; }
void mtTrainingSetting1Set(uint32_t v) { gameSettings.trainingSetting1 = v; }
void mtTrainingSetting2Set(uint32_t v) { gameSettings.trainingSetting2 = v; }

void mtTrainingTimeSet(uint16_t seconds)
{
    gameSettings.trainingTime = seconds;
    // An open snapshot ring gets the same number as its interval; with no ring, the time is only
    // stored.
    if (gameSettings.snapshotRing)
        mtSnapshotRingSetInterval(seconds);
}

uint16_t mtTrainingTimeGet() { return gameSettings.trainingTime; }
uint32_t mtTrainingSetting4Get() { return gameSettings.trainingSetting4; }
int32_t mtTrainingFixedTaker() { return training() && gameSettings.trainingFixedTaker == 1; }

static bool situationSpecial()
{
    // The kind is not tested here; special calls this only after it has found training and kind 1.
    return gameSettings.trainingSituation == 6 || gameSettings.trainingSituation == 7;
}

static bool drillIn(const uint8_t *list, int n)
{
    for (int i = 0; i < n; i++)
        if (gameSettings.trainingDrill == list[i])
            return true;
    return false;
}

// Which of the three tests; setting 0, 1 or 2 of kinds 0 and 4.
static int32_t special(int which)
{
    // The lengths 8 and 3 are passed by hand below and must change with these lists.
    static const uint8_t sceneDrills[] = {16, 17, 18, 19, 33, 34, 35, 36};
    static const uint8_t aiDrills[] = {7, 24, 30};
    if (!training())
        return 0;
    const uint32_t setting[3] = {gameSettings.trainingSetting0, gameSettings.trainingSetting1,
                                 gameSettings.trainingSetting2};
    switch (gameSettings.trainingKind) {
    case 0:
        return gameSettings.trainingVariant == 0 && setting[which] == 1;
    case 1:
        return situationSpecial();
    case 2:
        if (which == 0)
            return drillIn(sceneDrills, 8);
        if (which == 1)
            return drillIn(aiDrills, 3);
        // The third test holds for every drill of kind 2. Drill 24 thus answers 0, 1 and 1 to the
        // three tests.
        return 1;
    case 4:
        return setting[which] == 1;
    default:
        return 0;
    }
}

int32_t mtTrainingSceneSpecial() { return special(0); }
int32_t mtTrainingAiSpecial() { return special(1); }
int32_t mtTrainingGoalLineSpecial() { return special(2); }
