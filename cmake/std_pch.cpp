// Carries the precompiled standard headers (std_pch.h) that the platform
// layer's, the game's and the tools' files reuse.
