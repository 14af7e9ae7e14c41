// The clipboard's owner of the tests, in Xlib: a small window that owns CLIPBOARD and answers
// the requests for UTF8_STRING (and TARGETS) of its requestors.
#include "tests/support/clipboard_owner.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace nuvek_test {

namespace {
// The increments' size: far below what one request could carry, so that a text of a few
// thousand bytes takes several.
constexpr std::size_t kPiece = 1000;
}  // namespace

struct ClipboardOwner::Impl {
  // A transfer in increments under way: the requestor's window and property, and how much of
  // the text it has been given. It ends with an empty increment.
  struct Transfer {
    Window requestor;
    Atom property;
    std::size_t given;
    bool ended;
  };

  std::string text;
  Answer answer;
  Display* display = nullptr;
  Window window = 0;
  Atom clipboard = 0, utf8 = 0, targets = 0, incr = 0;
  std::vector<Transfer> transfers;
  std::atomic<bool> stop{false};
  std::atomic<bool> owns{false};
  std::atomic<int> handed{0};
  std::thread thread;

  void Run() {
    while (!stop) {
      while (XPending(display) > 0) {
        XEvent e;
        XNextEvent(display, &e);
        if (e.type == SelectionRequest) Request(e.xselectionrequest);
        else if (e.type == PropertyNotify && e.xproperty.state == PropertyDelete) Deleted(e.xproperty);
      }
      pollfd p{ConnectionNumber(display), POLLIN, 0};
      poll(&p, 1, 20);
    }
  }

  void Notify(const XSelectionRequestEvent& r, Atom property) {
    XEvent n{};
    n.xselection.type = SelectionNotify;
    n.xselection.requestor = r.requestor;
    n.xselection.selection = r.selection;
    n.xselection.target = r.target;
    n.xselection.property = property;
    n.xselection.time = r.time;
    XSendEvent(display, r.requestor, False, 0, &n);
    XFlush(display);
  }

  void Request(const XSelectionRequestEvent& r) {
    if (answer == Answer::Never) return;
    const Atom property = r.property != None ? r.property : r.target;
    if (r.target == targets) {
      const Atom offered[2] = {targets, utf8};
      XChangeProperty(display, r.requestor, property, XA_ATOM, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(offered), 2);
      Notify(r, property);
    } else if (r.target != utf8) {
      Notify(r, None);
    } else if (answer == Answer::Whole) {
      XChangeProperty(display, r.requestor, property, utf8, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
      Notify(r, property);
      ++handed;
    } else {
      // The requestor's deletion of the INCR property asks for the first increment.
      XSelectInput(display, r.requestor, PropertyChangeMask);
      const long size = static_cast<long>(text.size());
      XChangeProperty(display, r.requestor, property, incr, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(&size), 1);
      transfers.push_back({r.requestor, property, 0, false});
      Notify(r, property);
    }
  }

  void Deleted(const XPropertyEvent& e) {
    for (auto t = transfers.begin(); t != transfers.end(); ++t) {
      if (t->requestor != e.window || t->property != e.atom) continue;
      if (t->ended) {
        transfers.erase(t);
        ++handed;
        return;
      }
      const std::size_t n = std::min(kPiece, text.size() - t->given);
      XChangeProperty(display, t->requestor, t->property, utf8, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(text.data() + t->given), static_cast<int>(n));
      XFlush(display);
      t->given += n;
      t->ended = n == 0;
      return;
    }
  }
};

ClipboardOwner::ClipboardOwner(std::string text, Answer answer) : impl_(std::make_unique<Impl>()) {
  Impl& o = *impl_;
  o.text = std::move(text);
  o.answer = answer;
  // A display refuses a connection now and then when many come quickly.
  for (int i = 0; i < 50 && (o.display = XOpenDisplay(nullptr)) == nullptr; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  if (o.display == nullptr) return;
  o.window = XCreateSimpleWindow(o.display, DefaultRootWindow(o.display), 0, 0, 1, 1, 0, 0, 0);
  o.clipboard = XInternAtom(o.display, "CLIPBOARD", False);
  o.utf8 = XInternAtom(o.display, "UTF8_STRING", False);
  o.targets = XInternAtom(o.display, "TARGETS", False);
  o.incr = XInternAtom(o.display, "INCR", False);
  XSetSelectionOwner(o.display, o.clipboard, o.window, CurrentTime);
  o.owns = XGetSelectionOwner(o.display, o.clipboard) == o.window;
  XFlush(o.display);
  o.thread = std::thread([&o] { o.Run(); });
}

ClipboardOwner::~ClipboardOwner() {
  Impl& o = *impl_;
  if (o.display == nullptr) return;
  o.stop = true;
  o.thread.join();
  XDestroyWindow(o.display, o.window);
  XCloseDisplay(o.display);
}

bool ClipboardOwner::Owns() const { return impl_->owns; }
bool ClipboardOwner::Handed(int n) const {
  for (int i = 0; i < 3000 && impl_->handed < n; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return impl_->handed >= n;
}

}  // namespace nuvek_test
