#include "platform/window/sdl/X11FullScreen.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace window::sdl {

namespace {

bool X11Info(SDL_Window* window, SDL_SysWMinfo& info) {
  SDL_VERSION(&info.version);
  return window != nullptr && SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11;
}

// The window that a property of `owner` names, or 0.
::Window WindowProperty(Display* display, ::Window owner, Atom property) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char* data = nullptr;
  ::Window named = 0;
  if (XGetWindowProperty(display, owner, property, 0, 1, False, XA_WINDOW, &type, &format, &count, &left, &data) ==
          Success &&
      type == XA_WINDOW && format == 32 && count == 1 && data != nullptr) {
    named = *reinterpret_cast<::Window*>(data);
  }
  if (data != nullptr) XFree(data);
  return named;
}

}  // namespace

bool HasWindowManager(SDL_Window* window) {
  SDL_SysWMinfo info;
  if (!X11Info(window, info)) return true;
  Display* display = info.info.x11.display;
  // A running manager names a window of its own on the root, and that window names itself (a
  // manager that ended leaves a stale name behind).
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  const ::Window named = WindowProperty(display, DefaultRootWindow(display), check);
  return named != 0 && WindowProperty(display, named, check) == named;
}

void CoverDisplayWithoutWindowManager(SDL_Window* window) {
  SDL_SysWMinfo info;
  if (!X11Info(window, info) || HasWindowManager(window)) return;
  const int index = SDL_GetWindowDisplayIndex(window);
  SDL_Rect bounds{};
  if (SDL_GetDisplayBounds(index < 0 ? 0 : index, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0) return;
  XMoveResizeWindow(info.info.x11.display, info.info.x11.window, bounds.x, bounds.y,
                    static_cast<unsigned>(bounds.w), static_cast<unsigned>(bounds.h));
  XRaiseWindow(info.info.x11.display, info.info.x11.window);
  XFlush(info.info.x11.display);
}

void AskNewWindowManagerForFullScreen(SDL_Window* window, const void* x_event) {
  const XEvent& event = *static_cast<const XEvent*>(x_event);
  SDL_SysWMinfo info;
  // A manager takes a mapped window into its frame by reparenting it, which unmaps it first; SDL
  // swallows the ReparentNotify, so the unmapping is the sign, and the window's parent the proof.
  if (event.type != UnmapNotify || !X11Info(window, info) || event.xunmap.window != info.info.x11.window) return;
  if ((SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) == 0 || !HasWindowManager(window)) return;
  Display* display = info.info.x11.display;
  const ::Window root = DefaultRootWindow(display);
  ::Window parent = root;
  ::Window tree_root = 0;
  ::Window* children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display, info.info.x11.window, &tree_root, &parent, &children, &count) == 0) return;
  if (children != nullptr) XFree(children);
  if (parent == root) return;
  // The EWMH request to add a state; asking for one the window holds already changes nothing.
  XEvent request{};
  request.xclient.type = ClientMessage;
  request.xclient.window = info.info.x11.window;
  request.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
  request.xclient.format = 32;
  request.xclient.data.l[0] = 1;  // _NET_WM_STATE_ADD
  request.xclient.data.l[1] = static_cast<long>(XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False));
  request.xclient.data.l[3] = 1;  // from a normal program
  XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &request);
  XFlush(display);
}

}  // namespace window::sdl
