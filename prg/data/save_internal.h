// Shared between the save controller's files; not for other subsystems.
#pragma once

struct OptionData;

// The live option data, bound to the controller's own storage first when
// the program has bound none.
OptionData *savOptionStorage();
