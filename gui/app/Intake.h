// The view's door: what the user does while the engine holds the model waits
// here, before any widget, tool or callback sees it, and is done afterwards
// exactly as it would have been done at rest.
//
// While the engine holds the model (it runs a command, works, waits in a
// module for a typed line, has a line or stored commands about to run, or
// has changes the window has not read back), every input event of the window
// is kept, in its order and as it came (its position, buttons and keys),
// unless it is for what the program waits on at that moment:
//
//   passes the door                        why
//   -------------------------------------  ----------------------------------
//   the window's own events (the close,    the exits keep their own table;
//   focus, size), and every event that is  nothing of the model changes
//   no key, text or pointer
//   F8 (a picture of the screen) and       they change no model, camera or
//   Shift+Backspace (the stop, also with   tool
//   a Shift the door keeps)
//   everything, while a box or question    the box takes what it needs
//   waits on the screen for an answer
//   a key or text the console's line       the console's line: it waits in
//   takes, while it holds the keyboard     the console's own queue
//   (no kept press took it away since)
//   every key, text, move with no button   the keyboard is the line's; keys
//   held and wheel step while the engine   of the window, the hover and the
//   waits for a typed line, nothing kept   camera change no model (a press
//                                          kept later carries its Ctrl)
//   the pointer over the console's window  the console's line and its lines
//   while the engine waits for a line      (a press, a drag, the wheel)
//   the release of a key or button whose   what heard the press hears its end
//   press passed, and a drag's moves
//   the road to Project > Exit while the   an exit keeps its own table: kept
//   engine works before its box, nothing  as a close is, and asked once the
//   but moves kept: a move over the        engine rests (the box waits while
//   Project menu's title or its open       the menu is open)
//   window, a press on the title or on
//   its Exit item
//
// Everything else is kept: presses and releases of every button, moves, the
// wheel, keys for tools, toolkits and windows (the modifiers among them),
// clicks on toolkit buttons and menus; the release of a key or button whose
// press was kept is kept with it. Once the queue holds an event, what comes
// after it is kept behind it, also once the engine is at rest, until the
// view hands the queue back to the window's loop (the engine at rest, its
// changes read back), which takes it a frame at a time through the road a
// live event takes. A press kept while the engine waits for a typed line
// (or before it comes to wait for one) takes the console's focus, as it
// would at rest: the engine climbs out, and the press acts once it is out.
// A module that refuses to return keeps the engine until typed lines mend
// its data: what is kept there waits for them. The first press kept comes
// with a move to its place (the move that brought the pointer there passed),
// and so does one kept where the pointer came by moves on the road to the
// exit (they passed behind kept ones), so that, handed back, it lands on
// what lies under it then.
#pragma once

#include <SDL.h>

#include <vector>

namespace aem {

// Where the program stands as an event comes to the door.
struct DoorScene {
  // The engine holds the model (see above).
  bool engineHoldsModel = false;
  // A box or question that waits for the user's answer is on the screen.
  bool boxAwaitsAnswer = false;
  // The engine waits for a line typed into the console.
  bool consoleWaitsForLine = false;
  // The event's pointer is over the console's window, on top there.
  bool overConsole = false;
  // The key or text is one that the console's line takes now.
  bool consoleKey = false;
  // The engine waits in a module that refuses to return until typed lines
  // mend its data: a click elsewhere does not let it go.
  bool moduleRefuses = false;
  // The engine works and its box is not on the screen, and the event lies
  // on the road to Project > Exit (ExitRoad::Lies).
  bool onExitRoad = false;
};

// Where the road to Project > Exit lies in the window, as the last frame
// drew the main menu bar: the Project menu's title, and while that menu is
// open its window and its Exit item. A box with no area holds no point.
struct ExitRoad {
  struct Box {
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    bool Holds(float x, float y) const { return x >= left && x < right && y >= top && y < bottom; }
  };
  Box title, menu, exit;
  // A move with no button held over the title or the open menu, a press
  // over the title or the Exit item.
  bool Lies(const SDL_Event& e) const;
};

class Intake_c {
 public:
  // A kept press's mark (in its padding) that Ctrl was held as it came.
  static constexpr Uint8 kCtrlHeld = 1;
  // The event comes to the door: true when it is kept (it goes no further
  // now).
  bool Hear(SDL_Event& e, const DoorScene& scene);
  // The kept events, in their order; the door holds nothing afterwards.
  std::vector<SDL_Event> TakeAll();
  bool Holds() const { return !m_kept.empty(); }
  // A press of a pointer button that takes the console's focus is among the
  // kept events: one kept while no module refused to return (a press made
  // in a refusal leaves the engine where it is, as it would at rest), with
  // no press on the console's window after it.
  bool HoldsFocusingPress() const { return m_focusingPress; }
  // A press of a pointer button is among the kept events.
  bool HoldsPress() const;

 private:
  // Whether the event passes, by the table above, ends of presses aside.
  bool Passes(const SDL_Event& e, const DoorScene& scene) const;
  // Shift, Ctrl is down in the stream the door has seen (kept or not).
  bool ShiftDown() const;
  bool CtrlDown() const;
  // Notes a key's or a button's press, kept or not, and says whether the
  // event is the release of one whose press was kept (or not).
  bool EndOfKept(const SDL_Event& e, bool& known) const;
  void Note(const SDL_Event& e, bool kept);
  bool NeedsMoveTo(const SDL_Event& press) const;
  // The kept events are moves with no button held, or none.
  bool OnlyHoverKept() const;
  // Notes where a kept event leaves the pointer.
  void NotePointer(const SDL_Event& e);

  std::vector<SDL_Event> m_kept;
  // A kept press lets a waiting engine go; one took the keyboard from the
  // console's line.
  bool m_focusingPress = false, m_keyboardTaken = false;
  // The keys and buttons pressed and not yet released whose press was kept,
  // and those whose press passed the door.
  std::vector<SDL_Keycode> m_keptKeys, m_passedKeys;
  std::vector<Uint8> m_keptButtons, m_passedButtons;
  // Where the last kept event of the pointer left it, when one was kept.
  bool m_pointerKept = false;
  Sint32 m_keptX = 0, m_keptY = 0;
};

}  // namespace aem
