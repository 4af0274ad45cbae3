// Start-up of the text part of the UI kit, as steps of the kit's start-up
// (UiSystemHooks of ui_system.h): the font table with its aliases and
// kerning, and the escape callbacks with the sprite attachment callbacks.
// The language step (uiLanguageSet with the text language) comes first,
// since setting the language forgets the font table.
#pragma once

struct UiSystemHooks;

void uiTextFontsStartup(void);
void uiTextEscapesStartup(void);
// Fills the fontsInit and escapesInit entries of hooks.
void uiTextSetSystemHooks(UiSystemHooks *hooks);
