// The training entries of the match's handler table.
#include "prg/training/training_play.h"

#include "prg/match/core/records.h"

void trnHandlersInstall()
{
    matchHandlers.trainingPlacePhase = mtPhase13;
    matchHandlers.trainingPlaceEnter = mtPhase13Enter;
    matchHandlers.trainingBench = mtPhase13BenchPlayers;
    matchHandlers.trainingTakerHook = mtPhase13TakerHook;
    matchHandlers.trainingLessonFilter = actTrainingInputFilterHook;
}
