// The clipboard's text, read from the X11 clipboard's owner where another program owns it.
//
// SDL's own read takes the text only when the owner hands it over at once. Many programs
// hand a large text over in increments (the INCR protocol: Tk does so above 4,000 bytes),
// and there SDL's read gives nothing, and no error. So the clipboard's owner is asked here,
// on a connection of the reader's own to the same display, so that no event of SDL's queue
// is taken. While the reader waits, SDL's events are pumped into its queue (they keep their
// order there): the owner may be SDL itself (the window's own copy), and SDL answers only
// when it pumps. SDL's read stays for a clipboard without an owner.
#include "sre/SDLRenderer.hpp"

#include <SDL_syswm.h>
#include <poll.h>

#include <chrono>
#include <string>

namespace sre {

namespace {

// How long the owner may leave a read without an answer before it is given up; each answer
// (the first reply, every increment) gives it this long again.
constexpr std::chrono::milliseconds kOwnerSilence(3000);

class Connection {
 public:
  explicit Connection(const char* name) : display(XOpenDisplay(name)) {}
  ~Connection() {
    if (display == nullptr) return;
    if (window != 0) XDestroyWindow(display, window);
    XCloseDisplay(display);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  Display* display;
  Window window = 0;
};

// The next event of the type for the window; the others are dropped (the window selects
// nothing but its property changes). False once the owner has been silent too long.
bool nextEvent(Display* d, Window w, int type, XEvent& event) {
  const auto deadline = std::chrono::steady_clock::now() + kOwnerSilence;
  while (true) {
    while (XPending(d) > 0) {
      XNextEvent(d, &event);
      if (event.type == type && event.xany.window == w) return true;
    }
    if (std::chrono::steady_clock::now() >= deadline) return false;
    SDL_PumpEvents();
    pollfd p{ConnectionNumber(d), POLLIN, 0};
    poll(&p, 1, 5);
  }
}

// The property's value, taken whole and deleted (which asks an owner that hands its text
// over in increments for the next one), and its type.
bool takeProperty(Display* d, Window w, Atom property, Atom& type, std::string& bytes) {
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(d, w, property, 0, 0x1FFFFFFF, True, AnyPropertyType, &type, &format, &items, &after,
                         &data) != Success)
    return false;
  bytes.clear();
  if (data != nullptr && format == 8) bytes.assign(reinterpret_cast<const char*>(data), items);
  if (data != nullptr) XFree(data);
  return true;
}

// The owner's text as UTF-8, asked for into a property of the connection's own window: at
// once, or in increments that end with an empty one.
bool readSelection(Connection& c, Atom selection, std::string& text) {
  Display* d = c.display;
  const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
  const Atom incr = XInternAtom(d, "INCR", False);
  const Atom property = XInternAtom(d, "NUVEK_CLIPBOARD", False);
  XConvertSelection(d, selection, utf8, property, c.window, CurrentTime);
  XFlush(d);
  XEvent event;
  if (!nextEvent(d, c.window, SelectionNotify, event) || event.xselection.property == None) return false;
  Atom type = None;
  std::string piece;
  if (!takeProperty(d, c.window, property, type, piece)) return false;
  if (type != incr) {
    text = std::move(piece);
    return type == utf8;
  }
  text.clear();
  while (true) {
    if (!nextEvent(d, c.window, PropertyNotify, event)) return false;
    if (event.xproperty.atom != property || event.xproperty.state != PropertyNewValue) continue;
    if (!takeProperty(d, c.window, property, type, piece)) return false;
    if (piece.empty()) return true;
    text += piece;
  }
}

}  // namespace

bool SDLRenderer::getClipboardText(std::string& text) {
  text.clear();
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  const bool x11 = m_window != nullptr && SDL_GetWindowWMInfo(m_window, &info) == SDL_TRUE &&
                   info.subsystem == SDL_SYSWM_X11;
  if (x11) {
    Display* sdl = info.info.x11.display;
    const Atom clipboard = XInternAtom(sdl, "CLIPBOARD", False);
    if (XGetSelectionOwner(sdl, clipboard) != None) {
      Connection c(XDisplayString(sdl));
      if (c.display == nullptr) return false;
      c.window = XCreateSimpleWindow(c.display, DefaultRootWindow(c.display), 0, 0, 1, 1, 0, 0, 0);
      XSelectInput(c.display, c.window, PropertyChangeMask);
      return readSelection(c, clipboard, text);
    }
  }
  // No owner, or no X11: SDL's read.
  char* sdl = SDL_GetClipboardText();
  if (sdl != nullptr) text = sdl;
  SDL_free(sdl);
  return true;
}

}  // namespace sre
