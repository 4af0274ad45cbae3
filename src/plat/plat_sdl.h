// SDL2 back end of the platform layer (library plat_sdl).
#pragma once

struct SDL_Window;
union SDL_Event;

// Installs the SDL2 back end: call first thing in main().  It also catches
// SIGTERM and SIGINT, which end the message loop like a closed window; when
// the loop has not read the quit 0.5 s later (a start-up or loading step
// that reads no events), the process ends then, with status 0.
void platSdlInstall();

// The game window for the graphics device and the input devices; null
// before platWindowCreate.
SDL_Window *platSdlWindow();

// Called after SDL is up and before the window is made, so the graphics
// device can set its GL attributes (some drivers fix them with the window).
typedef void (*PlatSdlWindowSetupHook)();
void platSdlSetWindowSetupHook(PlatSdlWindowSetupHook hook);

// Every SDL event the back end takes from the queue is shown to this hook
// first (input devices keep their own key and pad state from it).
typedef void (*PlatSdlEventHook)(const SDL_Event *ev);
void platSdlSetEventHook(PlatSdlEventHook hook);
