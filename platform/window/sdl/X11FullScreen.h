#pragma once
// Full screen on an X display without a window manager, or with one that came later. SDL asks the
// window manager to make a window full screen; with none running nobody does, and the window stays
// where and as large as it was, partly off the screen. There the window is moved and sized over its
// display itself, and a manager that starts later is asked when it takes the window in.

struct SDL_Window;

namespace window::sdl {

// True when a window manager that follows the EWMH conventions runs on the window's X display;
// also true off X (the question does not arise there).
bool HasWindowManager(SDL_Window* window);

// Makes the full-screen window cover its display when no window manager will; does nothing on
// other video drivers or when one runs.
void CoverDisplayWithoutWindowManager(SDL_Window* window);

// Asks a window manager that has just taken the full-screen window into a frame of its own for
// full screen (`x_event`, an SDL_SysWMmsg's XEvent, unmapped the window): one that started after
// the window was placed finds no such wish on it and draws a title bar, pushing the picture's foot
// off the screen. Does nothing for other events or a window that is not full screen.
void AskNewWindowManagerForFullScreen(SDL_Window* window, const void* x_event);

}  // namespace window::sdl
