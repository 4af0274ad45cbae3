// Configuration of the default data set, shared by its builder (mkdata) and
// the block tools.
#pragma once

// The data set's cipher key.  The builder enciphers blocks with the schedule
// expanded from it and writes it to dat/DATASET.INI ("cipher_key=..."),
// where the game reads it at start-up; the program itself holds no key.
// 1 to 56 bytes of text, no line breaks.
#define MK_DATASET_CIPHER_KEY "Touchline default data set"
#define MK_DATASET_SETTING "dat/DATASET.INI"
