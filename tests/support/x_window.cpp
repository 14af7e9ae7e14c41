#include "tests/support/x_window.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>

namespace nuvek_test {

namespace {

// The lowest bit set in a mask, and the mask's value there as 0 to 255.
int Channel(unsigned long pixel, unsigned long mask) {
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1UL) == 0) ++shift;
  const unsigned long top = mask >> shift;
  return static_cast<int>(((pixel & mask) >> shift) * 255UL / top);
}

Window WindowId(const std::string& window) { return static_cast<Window>(std::strtoul(window.c_str(), nullptr, 10)); }

// A connection to the display on which a window that went (its program
// ended) or is not on the screen is no error of the test's process: the
// request fails, and the caller hears it. The process's own handler is
// back once the connection closes.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

class Connection {
 public:
  Connection() : previous_(XSetErrorHandler(IgnoreError)), display_(XOpenDisplay(nullptr)) {}
  ~Connection() {
    if (display_ != nullptr) {
      XSync(display_, False);
      XCloseDisplay(display_);
    }
    XSetErrorHandler(previous_);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  Display* get() const { return display_; }

 private:
  XErrorHandler previous_;
  Display* display_;
};

}  // namespace

bool WindowPixel(const std::string& window, int x, int y, std::array<int, 3>& rgb) {
  const Connection display;
  if (display.get() == nullptr) return false;
  XImage* image = XGetImage(display.get(), WindowId(window), x, y, 1, 1, AllPlanes, ZPixmap);
  if (image == nullptr) return false;
  const unsigned long pixel = XGetPixel(image, 0, 0);
  rgb = {Channel(pixel, image->red_mask), Channel(pixel, image->green_mask), Channel(pixel, image->blue_mask)};
  XDestroyImage(image);
  return true;
}

bool CloseWindow(const std::string& window) {
  const Connection connection;
  Display* display = connection.get();
  if (display == nullptr) return false;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = WindowId(window);
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, WindowId(window), False, NoEventMask, &event);
  return true;
}

bool DisplaySettled() {
  const Connection connection;
  if (connection.get() == nullptr) return false;
  XSync(connection.get(), False);
  return true;
}

}  // namespace nuvek_test
