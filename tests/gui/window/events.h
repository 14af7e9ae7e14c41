// The events file of a playback, written line by line in the recorder's
// documented format: the header, the layout block without a layout, the
// first pointer position, then one group of lines per frame.
#pragma once

#include <SDL.h>

#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace window_test {

class Events {
 public:
  Events() {
    lines_ = {"# File containing imgui.ini file and recorded SDL events for playback",
              "#",
              "# No imgui.ini file loaded, using default window placement -- imgui.ini size:",
              "0",
              "#",
              "# Recorded SDL events:",
              "# Format: frame_number event_data #comment",
              "0 1024 0 2 0 0 100 100 0 0 #motion (released)"};
    Idle(10);
  }
  // Frames without input.
  Events& Idle(int frames) {
    for (int i = 0; i < frames; ++i) lines_.push_back(std::to_string(frame_++) + " #no event");
    return *this;
  }
  // Text typed into the focused field, in one frame.
  Events& Text(const std::string& text) {
    std::string quoted;
    for (char c : text) {
      if (c == '"' || c == '\\') quoted += '\\';
      quoted += c;
    }
    lines_.push_back(std::to_string(frame_++) + " 771 0 1 \"" + quoted + "\" #text " + text);
    return *this;
  }
  // A line typed into the focused field key by key, as a person types, and
  // entered; what follows comes in the frame after Return's release.
  Events& Type(const std::string& text) {
    for (char c : text) Press(c).Release(c);
    return Key(SDLK_RETURN, SDL_SCANCODE_RETURN);
  }
  // The key of a character pressed, with the text it types, in one frame (as
  // the system sends them); and its release.
  Events& Press(char c) {
    const int frame = frame_;
    KeyLine(SDL_KEYDOWN, KeyOf(c), CodeOf(c));
    frame_ = frame;
    return Text(std::string(1, c));
  }
  Events& Release(char c) { return Up(KeyOf(c), CodeOf(c)); }
  // Tab: the keyboard focus to the window's next field.
  Events& Tab() { return Key(SDLK_TAB, SDL_SCANCODE_TAB).Idle(1); }
  // A key pressed and released, in two frames.
  Events& Key(SDL_Keycode sym, SDL_Scancode code) {
    Down(sym, code);
    Up(sym, code);
    return *this;
  }
  Events& Down(SDL_Keycode sym, SDL_Scancode code) { return KeyLine(SDL_KEYDOWN, sym, code); }
  Events& Up(SDL_Keycode sym, SDL_Scancode code) { return KeyLine(SDL_KEYUP, sym, code); }
  // Keys pressed and released one after the other, all in one frame (as a
  // quick typist or a slow frame delivers them).
  Events& Taps(const std::vector<std::pair<SDL_Keycode, SDL_Scancode>>& keys) {
    const int frame = frame_;
    for (const auto& [sym, code] : keys) {
      KeyLine(SDL_KEYDOWN, sym, code);
      frame_ = frame;
      KeyLine(SDL_KEYUP, sym, code);
      frame_ = frame;
    }
    frame_ = frame + 1;
    return *this;
  }
  // A key tapped with Ctrl held (and Shift as well), or with Shift held;
  // each press and release a frame.
  Events& Ctrl(SDL_Keycode sym, SDL_Scancode code, bool shift = false) {
    Down(SDLK_LCTRL, SDL_SCANCODE_LCTRL);
    if (shift) Down(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT);
    Key(sym, code);
    if (shift) Up(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT);
    return Up(SDLK_LCTRL, SDL_SCANCODE_LCTRL);
  }
  Events& Ctrl(char c) { return Ctrl(KeyOf(c), CodeOf(c)); }
  Events& Shift(SDL_Keycode sym, SDL_Scancode code) {
    Down(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT);
    Key(sym, code);
    return Up(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT);
  }
  // Text typed key by key, with no Return.
  Events& Keys(const std::string& text) {
    for (char c : text) Press(c).Release(c);
    return *this;
  }
  Events& F(int n) {
    return Key(SDLK_F1 + n - 1, static_cast<SDL_Scancode>(SDL_SCANCODE_F1 + n - 1)).Idle(4);
  }
  Events& ShiftBackspace() {
    Down(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT);
    Key(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE);
    Up(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT);
    return Idle(4);
  }
  // The window resized to w x h pixels.
  Events& Resize(int w, int h) {
    lines_.push_back(std::to_string(frame_++) + " 512 0 1 6 0 0 0 " + std::to_string(w) + " " + std::to_string(h) +
                     " #window event (size changed)");
    return Idle(4);
  }
  // The pointer moved to (x, y), window pixels from the top left.
  Events& Move(int x, int y, bool leftHeld = false) {
    lines_.push_back(std::to_string(frame_++) + " 1024 0 2 0 " + (leftHeld ? "1 " : "0 ") + std::to_string(x) + " " +
                     std::to_string(y) + " 0 0 #motion");
    return *this;
  }
  // A mouse button (1 left, 3 right) pressed or released at (x, y): the
  // first click of a run, or the one the window counted (2: a double
  // click), at the event's time (milliseconds).
  Events& Button(int x, int y, bool down, int button = 1, int clicks = 1, unsigned time = 0) {
    lines_.push_back(std::to_string(frame_++) + (down ? " 1025 " : " 1026 ") + std::to_string(time) + " 2 0 " +
                     std::to_string(button) + (down ? " 1 " : " 0 ") + std::to_string(clicks) + " 0 " +
                     std::to_string(x) + " " + std::to_string(y) + " #button");
    return *this;
  }
  // The events that `events` adds, all in one frame (as a busy machine's
  // slow frame gathers them).
  Events& OneFrame(const std::function<void(Events&)>& events) {
    const std::size_t from = lines_.size();
    const int frame = frame_;
    events(*this);
    for (std::size_t i = from; i < lines_.size(); ++i)
      lines_[i] = std::to_string(frame) + lines_[i].substr(lines_[i].find(' '));
    frame_ = frame + 1;
    return *this;
  }
  // The pointer rests at (x, y) for a frame, then the left button is held
  // there for the given number of frames and released.
  Events& Hold(int x, int y, int frames) {
    Move(x, y).Idle(1).Button(x, y, true).Idle(frames - 1).Button(x, y, false);
    return Idle(4);
  }
  Events& Click(int x, int y) { return Hold(x, y, 1); }
  // The window minimised (its frames draw nothing until it is restored).
  Events& Minimize() {
    lines_.push_back(std::to_string(frame_++) + " 512 0 1 7 0 0 0 0 0 #window event (minimized)");
    return Idle(4);
  }
  // The window restored to w x h pixels.
  Events& Restore(int w, int h) {
    lines_.push_back(std::to_string(frame_++) + " 512 0 1 9 0 0 0 " + std::to_string(w) + " " + std::to_string(h) +
                     " #window event (restored)");
    return Idle(4);
  }
  // The window's close button.
  Events& Quit() {
    lines_.push_back(std::to_string(frame_++) + " 256 0 #quit (end program)");
    return Idle(4);
  }
  // The key that types a character (its capital with Shift, which these
  // events leave out), and the key's place on the keyboard.
  static SDL_Keycode KeyOf(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<SDL_Keycode>(c - 'A' + 'a') : static_cast<SDL_Keycode>(c);
  }
  static SDL_Scancode CodeOf(char c) {
    const SDL_Keycode k = KeyOf(c);
    if (k >= 'a' && k <= 'z') return static_cast<SDL_Scancode>(SDL_SCANCODE_A + (k - 'a'));
    if (k >= '1' && k <= '9') return static_cast<SDL_Scancode>(SDL_SCANCODE_1 + (k - '1'));
    switch (k) {
      case '0': return SDL_SCANCODE_0;
      case ' ': return SDL_SCANCODE_SPACE;
      case '-': return SDL_SCANCODE_MINUS;
      case '.': return SDL_SCANCODE_PERIOD;
      case ',': return SDL_SCANCODE_COMMA;
      case '/': return SDL_SCANCODE_SLASH;
      default: return SDL_SCANCODE_UNKNOWN;
    }
  }

  void Write(const std::string& path) const {
    std::ofstream f(path);
    for (const std::string& l : lines_) f << l << '\n';
  }

 private:
  Events& KeyLine(Uint32 type, SDL_Keycode sym, SDL_Scancode code) {
    const bool down = type == SDL_KEYDOWN;
    const char c = static_cast<char>(sym & 0xFF);
    lines_.push_back(std::to_string(frame_++) + " " + std::to_string(type) + " 0 1 " + (down ? "1" : "0") +
                     " 0 0 0 " + std::to_string(static_cast<int>(code)) + " " +
                     std::to_string(static_cast<unsigned>(sym)) + " 0 #key " + (down ? "pressed" : "released") +
                     " '" + (c >= 32 && c < 127 ? std::string(1, c) : std::string("?")) + "' ");
    return *this;
  }

  int frame_ = 1;
  std::vector<std::string> lines_;
};

}  // namespace window_test
