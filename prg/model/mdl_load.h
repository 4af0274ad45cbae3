// Loading of the model and venue content through the file loader: the
// venue data and the three model images.  Each arrival is copied into the
// model layer's own storage and installed, so the load area can be emptied
// afterwards.
#pragma once

#include <cstdint>

struct LoadCallbackRecord;

// Starts the loads; 0 when the loader had no free request (try again on a
// later frame).
int32_t mdlLoadDefaults();
// 1 once every requested file arrived (installed or refused).
int32_t mdlLoadDefaultsDone();
// Files refused as damaged so far (each leaves its models undrawn or the
// venue without data).
uint32_t mdlLoadRefused();
// The completion the loads use (the caller data holds the file id).
void mdlContentArrived(LoadCallbackRecord *rec);
