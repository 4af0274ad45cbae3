// Carries the precompiled test headers (test_pch.h) that every test
// program reuses.
