// The clipboard's text, read from the X11 clipboard's owner where another program owns it.
//
// SDL's own read takes the text only when the owner hands it over at once. Many programs
// hand a large text over in increments (the INCR protocol: Tk does so above 4,000 bytes),
// and there SDL's read gives nothing, and no error. So the clipboard's owner is asked here,
// on a connection of the reader's own to the same display (opened at the first read and
// kept, since a display can refuse one of many quick connections), so that no event of SDL's
// queue is taken. While the reader waits, SDL's events are pumped into its queue (they keep
// their order there): the owner may be SDL itself (the window's own copy), and SDL answers
// only when it pumps. SDL's read stays for a clipboard without an owner.
//
// Xlib is loaded when the first read needs it, as SDL loads it, so that the rendering layer
// links nothing beyond SDL: where it cannot be loaded, SDL's read serves.
#include "sre/SDLRenderer.hpp"

#include <SDL_syswm.h>
#include <dlfcn.h>
#include <poll.h>

#include <chrono>
#include <memory>
#include <string>

namespace sre {

namespace {

// The Xlib calls of the reader, from the library loaded once; all null when it cannot be.
struct Xlib {
  decltype(&::XOpenDisplay) OpenDisplay = nullptr;
  decltype(&::XCloseDisplay) CloseDisplay = nullptr;
  decltype(&::XCreateSimpleWindow) CreateSimpleWindow = nullptr;
  decltype(&::XDestroyWindow) DestroyWindow = nullptr;
  decltype(&::XSelectInput) SelectInput = nullptr;
  decltype(&::XPending) Pending = nullptr;
  decltype(&::XNextEvent) NextEvent = nullptr;
  decltype(&::XGetWindowProperty) GetWindowProperty = nullptr;
  decltype(&::XDeleteProperty) DeleteProperty = nullptr;
  decltype(&::XFree) Free = nullptr;
  decltype(&::XInternAtom) InternAtom = nullptr;
  decltype(&::XSync) Sync = nullptr;
  decltype(&::XFlush) Flush = nullptr;
  decltype(&::XConvertSelection) ConvertSelection = nullptr;
  decltype(&::XGetSelectionOwner) GetSelectionOwner = nullptr;
  decltype(&::XDisplayString) displayString = nullptr;
  bool loaded = false;
};

template <class F>
bool load(void* library, const char* name, F& f) {
  f = reinterpret_cast<F>(dlsym(library, name));
  return f != nullptr;
}

const Xlib& xlib() {
  static const Xlib x = [] {
    Xlib calls;
    void* library = dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
    if (library == nullptr) return calls;
    calls.loaded = load(library, "XOpenDisplay", calls.OpenDisplay) &&
                   load(library, "XCloseDisplay", calls.CloseDisplay) &&
                   load(library, "XCreateSimpleWindow", calls.CreateSimpleWindow) &&
                   load(library, "XDestroyWindow", calls.DestroyWindow) &&
                   load(library, "XSelectInput", calls.SelectInput) && load(library, "XPending", calls.Pending) &&
                   load(library, "XNextEvent", calls.NextEvent) &&
                   load(library, "XGetWindowProperty", calls.GetWindowProperty) &&
                   load(library, "XDeleteProperty", calls.DeleteProperty) && load(library, "XFree", calls.Free) &&
                   load(library, "XInternAtom", calls.InternAtom) && load(library, "XSync", calls.Sync) &&
                   load(library, "XFlush", calls.Flush) &&
                   load(library, "XConvertSelection", calls.ConvertSelection) &&
                   load(library, "XGetSelectionOwner", calls.GetSelectionOwner) &&
                   load(library, "XDisplayString", calls.displayString);
    return calls;
  }();
  return x;
}

// How long the owner may leave a read without an answer before it is given up; each answer
// (the first reply, every increment) gives it this long again.
constexpr std::chrono::milliseconds kOwnerSilence(3000);

}  // namespace

// The reader's connection, and its window that receives the owner's text.
class SDLRenderer::ClipboardConnection {
 public:
  // A display refuses a connection now and then when many come quickly: the reader tries
  // again for a second.
  explicit ClipboardConnection(const char* name) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while ((display = xlib().OpenDisplay(name)) == nullptr && std::chrono::steady_clock::now() < until) SDL_Delay(20);
    if (display == nullptr) return;
    window = xlib().CreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    xlib().SelectInput(display, window, PropertyChangeMask);
  }
  ~ClipboardConnection() {
    if (display == nullptr) return;
    xlib().DestroyWindow(display, window);
    xlib().CloseDisplay(display);
  }
  ClipboardConnection(const ClipboardConnection&) = delete;
  ClipboardConnection& operator=(const ClipboardConnection&) = delete;
  Display* display = nullptr;
  Window window = 0;
};

namespace {

// The next event of the type for the window; the others are dropped (the window selects
// nothing but its property changes). False once the owner has been silent too long.
bool nextEvent(Display* d, Window w, int type, XEvent& event) {
  const auto deadline = std::chrono::steady_clock::now() + kOwnerSilence;
  while (true) {
    while (xlib().Pending(d) > 0) {
      xlib().NextEvent(d, &event);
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
  if (xlib().GetWindowProperty(d, w, property, 0, 0x1FFFFFFF, True, AnyPropertyType, &type, &format, &items, &after,
                         &data) != Success)
    return false;
  bytes.clear();
  if (data != nullptr && format == 8) bytes.assign(reinterpret_cast<const char*>(data), items);
  if (data != nullptr) xlib().Free(data);
  return true;
}

// The owner's text as UTF-8, asked for into a property of the connection's own window: at
// once, or in increments that end with an empty one. What an earlier read left (a late
// answer, the rest of increments given up on) is dropped first.
bool readSelection(Display* d, Window w, Atom selection, std::string& text) {
  const Atom utf8 = xlib().InternAtom(d, "UTF8_STRING", False);
  const Atom incr = xlib().InternAtom(d, "INCR", False);
  const Atom property = xlib().InternAtom(d, "NUVEK_CLIPBOARD", False);
  xlib().DeleteProperty(d, w, property);
  xlib().Sync(d, True);
  xlib().ConvertSelection(d, selection, utf8, property, w, CurrentTime);
  xlib().Flush(d);
  XEvent event;
  if (!nextEvent(d, w, SelectionNotify, event) || event.xselection.property == None) return false;
  Atom type = None;
  std::string piece;
  if (!takeProperty(d, w, property, type, piece)) return false;
  if (type != incr) {
    text = std::move(piece);
    return type == utf8;
  }
  text.clear();
  while (true) {
    if (!nextEvent(d, w, PropertyNotify, event)) return false;
    if (event.xproperty.atom != property || event.xproperty.state != PropertyNewValue) continue;
    if (!takeProperty(d, w, property, type, piece)) return false;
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
  if (x11 && xlib().loaded) {
    Display* sdl = info.info.x11.display;
    const Atom clipboard = xlib().InternAtom(sdl, "CLIPBOARD", False);
    if (xlib().GetSelectionOwner(sdl, clipboard) != None) {
      if (!m_clipboardConnection || m_clipboardConnection->display == nullptr)
        m_clipboardConnection = std::make_shared<ClipboardConnection>(xlib().displayString(sdl));
      const ClipboardConnection& c = *m_clipboardConnection;
      return c.display != nullptr && readSelection(c.display, c.window, clipboard, text);
    }
  }
  // No owner, or no X11: SDL's read.
  char* sdl = SDL_GetClipboardText();
  if (sdl != nullptr) text = sdl;
  SDL_free(sdl);
  return true;
}

}  // namespace sre
