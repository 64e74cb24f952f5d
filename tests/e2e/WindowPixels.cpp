/*
 * Reads back what an X window shows as 8-bit RGB rows, lays the window's _NET_WM_ICON over a
 * backdrop colour, sends it a WM_DELETE_WINDOW request, and polls its pixels until a caller's test
 * holds. Each function that talks to the X server opens its own display connection and closes it
 * before returning, so calls share no state. WaitForWindowPixels builds on ReadWindowPixels and
 * writes the last frame it read as a PNG whether or not the test passed.
 */
#include "tests/e2e/WindowPixels.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <thread>

#include "tests/support/PngFile.h"

namespace {

// The channel of a pixel value under an X visual mask, as 8 bits.
uint8_t Channel(unsigned long pixel, unsigned long mask) {
  // A zero mask would make the shift search below run forever, so it yields 0 instead.
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1) == 0) ++shift;
  // For a 16-bit red mask 0xF800 the shift is 11 and max is 31, so a field of 31 gives 255 and a
  // field of 16 gives 16*255/31 = 131.
  const unsigned long max = mask >> shift;
  return static_cast<uint8_t>(((pixel & mask) >> shift) * 255 / max);
}

}  // namespace

uint32_t WindowPixels::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  // Rows are stored in order, three bytes a pixel: (10, 2) in a 1280-wide frame starts at byte
  // (2*1280+10)*3 = 7710.
  const uint8_t* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
  return (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
}

WindowPixels ReadWindowPixels(unsigned long window) {
  WindowPixels pixels;
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return pixels;
  XWindowAttributes attributes{};
  // XGetWindowAttributes returns zero on failure; the frame then keeps width 0, which callers take
  // as unread.
  if (XGetWindowAttributes(display, window, &attributes) != 0) {
    // ZPixmap with all planes lets XGetPixel return packed values that the visual's masks split
    // into channels.
    XImage* image = XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (image != nullptr) {
      pixels.width = attributes.width;
      pixels.height = attributes.height;
      pixels.rgb.reserve(static_cast<std::size_t>(pixels.width) * pixels.height * 3);
      for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
          const unsigned long pixel = XGetPixel(image, x, y);
          pixels.rgb.push_back(Channel(pixel, image->red_mask));
          pixels.rgb.push_back(Channel(pixel, image->green_mask));
          pixels.rgb.push_back(Channel(pixel, image->blue_mask));
        }
      }
      XDestroyImage(image);
    }
  }
  XCloseDisplay(display);
  return pixels;
}

WindowPixels ReadWindowIcon(unsigned long window, uint32_t backdrop) {
  WindowPixels icon;
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return icon;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char* data = nullptr;
  const Atom property = XInternAtom(display, "_NET_WM_ICON", False);
  // Xlib hands 32-bit items as longs: width, height, then width x height pixels 0xAARRGGBB.
  if (XGetWindowProperty(display, window, property, 0, 1 << 20, False, AnyPropertyType, &type, &format, &count, &left,
                         &data) == Success &&
      data != nullptr && format == 32 && count >= 2) {
    const auto* items = reinterpret_cast<const unsigned long*>(data);
    const unsigned long width = items[0], height = items[1];
    // count is at least 2 here, so count - 2 cannot wrap, and the size check keeps every read
    // inside what the server returned.
    if (width > 0 && height > 0 && width <= 1024 && height <= 1024 && count - 2 >= width * height) {
      icon.width = static_cast<int>(width);
      icon.height = static_cast<int>(height);
      for (unsigned long i = 0; i < width * height; ++i) {
        const unsigned long argb = items[2 + i];
        const unsigned alpha = (argb >> 24) & 0xFF;
        for (int shift : {16, 8, 0}) {
          // Alpha blend per channel: a channel of 200 at alpha 128 over a backdrop of 0 gives
          // (200*128 + 0*127)/255 = 100.
          const unsigned over = ((argb >> shift) & 0xFF) * alpha + ((backdrop >> shift) & 0xFF) * (255 - alpha);
          icon.rgb.push_back(static_cast<uint8_t>(over / 255));
        }
      }
    }
  }
  if (data != nullptr) XFree(data);
  XCloseDisplay(display);
  return icon;
}

bool AskWindowToClose(unsigned long window) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the event goes to the client that created the window; the result only
  // says the request was sent, not that the window closed.
  const Status sent = XSendEvent(display, window, False, NoEventMask, &event);
  // XSync pushes the request to the server before the connection is closed.
  XSync(display, False);
  XCloseDisplay(display);
  return sent != 0;
}

bool WaitForWindowPixels(unsigned long window, int timeout_ms, const std::string& png_path,
                         const std::function<bool(const WindowPixels&)>& shows, WindowPixels* last,
                         bool* png_written) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  WindowPixels own;
  // Writing into the caller's frame lets it see each read before the test looks at it.
  WindowPixels& pixels = last != nullptr ? *last : own;
  bool seen = false;
  while (!seen && std::chrono::steady_clock::now() < deadline) {
    pixels = ReadWindowPixels(window);  // in place before `shows` runs: it may read the size
    // The width check keeps the test from ever being given an empty frame.
    seen = pixels.width > 0 && shows(pixels);
    if (!seen) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  const bool written =
      WritePng(png_path, static_cast<uint32_t>(pixels.width), static_cast<uint32_t>(pixels.height), pixels.rgb);
  if (png_written != nullptr) *png_written = written;
  return seen;
}
