// The view's door and its one queue (see Intake.h).
#include "gui/app/Intake.h"

#include <algorithm>

namespace aem {

namespace {

bool IsKey(const SDL_Event& e) { return e.type == SDL_KEYDOWN || e.type == SDL_KEYUP; }

bool IsInput(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
    case SDL_TEXTEDITING:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL: return true;
    default: return false;
  }
}

template <typename T>
bool Has(const std::vector<T>& v, T x) {
  return std::find(v.begin(), v.end(), x) != v.end();
}

template <typename T>
void Drop(std::vector<T>& v, T x) {
  v.erase(std::remove(v.begin(), v.end(), x), v.end());
}

// A move with no button held to where a press came. The first press the
// door keeps comes after a move that passed it (nothing was kept then), and
// the interface finds what lies under a press where the pointer was a frame
// before it: handed back, the press comes after the pointer is brought back
// to its place, not where the pointer was last seen in the meantime.
SDL_Event MoveTo(const SDL_Event& press) {
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.timestamp = press.button.timestamp;
  move.motion.windowID = press.button.windowID;
  move.motion.which = press.button.which;
  move.motion.x = press.button.x;
  move.motion.y = press.button.y;
  return move;
}

}  // namespace

bool Intake_c::CtrlDown() const {
  for (SDL_Keycode ctrl : {SDLK_LCTRL, SDLK_RCTRL})
    if (Has(m_keptKeys, ctrl) || Has(m_passedKeys, ctrl)) return true;
  return false;
}

bool Intake_c::ShiftDown() const {
  for (SDL_Keycode shift : {SDLK_LSHIFT, SDLK_RSHIFT})
    if (Has(m_keptKeys, shift) || Has(m_passedKeys, shift)) return true;
  return false;
}

bool ExitRoad::Lies(const SDL_Event& e) const {
  if (e.type == SDL_MOUSEMOTION) {
    const float x = static_cast<float>(e.motion.x), y = static_cast<float>(e.motion.y);
    return e.motion.state == 0 && (title.Holds(x, y) || menu.Holds(x, y));
  }
  if (e.type != SDL_MOUSEBUTTONDOWN) return false;
  const float x = static_cast<float>(e.button.x), y = static_cast<float>(e.button.y);
  return title.Holds(x, y) || exit.Holds(x, y);
}

bool Intake_c::Passes(const SDL_Event& e, const DoorScene& scene) const {
  if (!IsInput(e) || scene.boxAwaitsAnswer) return true;
  // The road to the exit, unless more than the pointer's hover waits: what
  // was done first is done first, and done without the menu open.
  if (scene.onExitRoad && OnlyHoverKept()) return true;
  const bool keyboard = e.type == SDL_KEYDOWN || e.type == SDL_TEXTINPUT || e.type == SDL_TEXTEDITING;
  // While the engine waits for a typed line, nothing kept, only a press (and
  // what follows it) waits: keys, moves and the wheel change no model.
  const bool hover = e.type == SDL_MOUSEMOTION && e.motion.state == 0;
  if ((keyboard || hover || e.type == SDL_MOUSEWHEEL) && scene.consoleWaitsForLine && m_kept.empty()) return true;
  if (IsKey(e)) {
    const SDL_Keycode key = e.key.keysym.sym;
    if (key == SDLK_F8) return true;
    if (key == SDLK_BACKSPACE && ((e.key.keysym.mod & KMOD_SHIFT) != 0 || ShiftDown())) return true;
  }
  if (keyboard) return scene.consoleKey && !m_keyboardTaken;
  return scene.consoleWaitsForLine && scene.overConsole;
}

// A key's release follows its press; a button's release follows its press.
bool Intake_c::EndOfKept(const SDL_Event& e, bool& known) const {
  known = false;
  if (e.type == SDL_KEYUP) {
    const SDL_Keycode key = e.key.keysym.sym;
    known = Has(m_keptKeys, key) || Has(m_passedKeys, key);
    return Has(m_keptKeys, key);
  }
  if (e.type == SDL_MOUSEBUTTONUP) {
    known = Has(m_keptButtons, e.button.button) || Has(m_passedButtons, e.button.button);
    return Has(m_keptButtons, e.button.button);
  }
  return false;
}

void Intake_c::Note(const SDL_Event& e, bool kept) {
  if (e.type == SDL_KEYDOWN && e.key.repeat == 0) {
    const SDL_Keycode key = e.key.keysym.sym;
    Drop(m_keptKeys, key);
    Drop(m_passedKeys, key);
    (kept ? m_keptKeys : m_passedKeys).push_back(key);
  } else if (e.type == SDL_KEYUP) {
    Drop(m_keptKeys, e.key.keysym.sym);
    Drop(m_passedKeys, e.key.keysym.sym);
  } else if (e.type == SDL_MOUSEBUTTONDOWN) {
    Drop(m_keptButtons, e.button.button);
    Drop(m_passedButtons, e.button.button);
    (kept ? m_keptButtons : m_passedButtons).push_back(e.button.button);
  } else if (e.type == SDL_MOUSEBUTTONUP) {
    Drop(m_keptButtons, e.button.button);
    Drop(m_passedButtons, e.button.button);
  }
}

bool Intake_c::Hear(SDL_Event& e, const DoorScene& scene) {
  // The stop is Backspace with Shift down, also a Shift the door keeps: it
  // passes, and says so itself.
  if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_BACKSPACE && ShiftDown())
    e.key.keysym.mod = static_cast<Uint16>(e.key.keysym.mod | KMOD_SHIFT);
  bool known = false;
  const bool endOfKept = EndOfKept(e, known);
  bool kept = false;
  if (known) {
    kept = endOfKept;
  } else if (scene.engineHoldsModel || !m_kept.empty()) {
    // The moves of a drag whose press passed go where the press went.
    const bool dragging = e.type == SDL_MOUSEMOTION && !m_passedButtons.empty() && !scene.boxAwaitsAnswer;
    kept = !dragging && !Passes(e, scene);
  }
  Note(e, kept);
  // A kept press carries the Ctrl held as it came: the keys may be let go
  // before it is done.
  if (kept && e.type == SDL_MOUSEBUTTONDOWN && CtrlDown()) e.button.padding1 = kCtrlHeld;
  if (kept && e.type == SDL_MOUSEBUTTONDOWN && NeedsMoveTo(e)) m_kept.push_back(MoveTo(e));
  if (kept) m_kept.push_back(e);
  if (kept) NotePointer(e);
  // The last press decides where the keyboard is, as at rest: a kept one
  // takes it from the console's line (and lets a waiting engine go, unless
  // a module's refusal holds it there), one that passes to the console's
  // window gives it back.
  if (e.type == SDL_MOUSEBUTTONDOWN && kept) {
    m_keyboardTaken = true;
    if (!scene.moduleRefuses) m_focusingPress = true;
  } else if (e.type == SDL_MOUSEBUTTONDOWN && scene.overConsole) {
    m_keyboardTaken = m_focusingPress = false;
  }
  return kept;
}

// A kept press comes after a move to its place where the pointer, as the
// handed-back events bring it, would be elsewhere: the first press kept
// (the move there passed), and one made after moves on the road to the exit
// passed behind kept ones.
bool Intake_c::NeedsMoveTo(const SDL_Event& press) const {
  if (m_kept.empty()) return true;
  return m_pointerKept && (m_keptX != press.button.x || m_keptY != press.button.y);
}

void Intake_c::NotePointer(const SDL_Event& e) {
  if (e.type == SDL_MOUSEMOTION) {
    m_keptX = e.motion.x;
    m_keptY = e.motion.y;
  } else if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) {
    m_keptX = e.button.x;
    m_keptY = e.button.y;
  } else {
    return;
  }
  m_pointerKept = true;
}

bool Intake_c::OnlyHoverKept() const {
  return std::all_of(m_kept.begin(), m_kept.end(),
                     [](const SDL_Event& e) { return e.type == SDL_MOUSEMOTION && e.motion.state == 0; });
}

bool Intake_c::HoldsPress() const {
  return std::any_of(m_kept.begin(), m_kept.end(), [](const SDL_Event& e) { return e.type == SDL_MOUSEBUTTONDOWN; });
}

std::vector<SDL_Event> Intake_c::TakeAll() {
  std::vector<SDL_Event> kept = std::move(m_kept);
  m_kept.clear();
  m_focusingPress = m_keyboardTaken = m_pointerKept = false;
  // Their releases are handed back with them or will come after them: from
  // now on they are the live road's.
  m_passedKeys.insert(m_passedKeys.end(), m_keptKeys.begin(), m_keptKeys.end());
  m_passedButtons.insert(m_passedButtons.end(), m_keptButtons.begin(), m_keptButtons.end());
  m_keptKeys.clear();
  m_keptButtons.clear();
  return kept;
}

}  // namespace aem
