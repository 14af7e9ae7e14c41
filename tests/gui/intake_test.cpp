// The view's door alone: which events pass and which are kept while the
// engine holds the model, in their order, and the ends of presses that
// follow their presses.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "gui/app/Intake.h"

namespace {

using aem::DoorScene;
using aem::ExitRoad;
using aem::Intake_c;

SDL_Event Key(SDL_Keycode sym, bool down, Uint16 mod = 0) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  return e;
}
SDL_Event Button(Uint8 button, bool down, int x = 10, int y = 20) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}
SDL_Event Motion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}
SDL_Event Drag(int x, int y) {
  SDL_Event e = Motion(x, y);
  e.motion.state = SDL_BUTTON_LMASK;
  return e;
}
SDL_Event Wheel(int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = y;
  return e;
}
SDL_Event Text(const char* text) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  SDL_strlcpy(e.text.text, text, sizeof(e.text.text));
  return e;
}
SDL_Event Window(Uint8 event) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  return e;
}
SDL_Event Quit() {
  SDL_Event e{};
  e.type = SDL_QUIT;
  return e;
}

bool Hear(Intake_c& door, SDL_Event e, const DoorScene& scene) { return door.Hear(e, scene); }

DoorScene Holding() {
  DoorScene s;
  s.engineHoldsModel = true;
  return s;
}

// What passes and what is kept, one event at a time, while the engine holds
// the model and nothing is kept yet.
TEST(IntakeTest, WhileTheEngineHoldsTheModelOnlyWhatTheProgramWaitsOnPasses) {
  struct Case {
    const char* name;
    SDL_Event event;
    DoorScene scene;
    bool kept;
  };
  DoorScene box = Holding();
  box.boxAwaitsAnswer = true;
  DoorScene consoleKey = Holding();
  consoleKey.consoleKey = true;
  DoorScene lineWait = Holding();
  lineWait.consoleWaitsForLine = true;
  DoorScene overConsoleInLineWait = lineWait;
  overConsoleInLineWait.overConsole = true;
  DoorScene overConsoleInWork = Holding();
  overConsoleInWork.overConsole = true;
  const Case cases[] = {
      {"a left press on the map", Button(SDL_BUTTON_LEFT, true), Holding(), true},
      {"a right press", Button(SDL_BUTTON_RIGHT, true), Holding(), true},
      {"a middle press", Button(SDL_BUTTON_MIDDLE, true), Holding(), true},
      {"a move", Motion(5, 5), Holding(), true},
      {"the wheel", Wheel(1), Holding(), true},
      {"Escape for a tool", Key(SDLK_ESCAPE, true), Holding(), true},
      {"a function key (a mode)", Key(SDLK_F1, true), Holding(), true},
      {"Ctrl (a modifier)", Key(SDLK_LCTRL, true), Holding(), true},
      {"text nobody's console takes", Text("a"), Holding(), true},
      {"a key the console's line takes", Key(SDLK_RETURN, true), consoleKey, false},
      {"text the console's line takes", Text("a"), consoleKey, false},
      {"F8, a picture of the screen", Key(SDLK_F8, true), Holding(), false},
      {"Shift+Backspace, the stop", Key(SDLK_BACKSPACE, true, KMOD_LSHIFT), Holding(), false},
      {"Backspace alone", Key(SDLK_BACKSPACE, true), Holding(), true},
      {"the close", Quit(), Holding(), false},
      {"the focus lost", Window(SDL_WINDOWEVENT_FOCUS_LOST), Holding(), false},
      {"a press on a box that waits for an answer", Button(SDL_BUTTON_LEFT, true), box, false},
      {"a key for a box that waits for an answer", Key(SDLK_ESCAPE, true), box, false},
      {"a press on the console while it waits for a line", Button(SDL_BUTTON_LEFT, true), overConsoleInLineWait,
       false},
      {"the wheel over the console while it waits for a line", Wheel(-1), overConsoleInLineWait, false},
      {"a press elsewhere while the console waits for a line", Button(SDL_BUTTON_LEFT, true), lineWait, true},
      {"a press on the console while the engine works", Button(SDL_BUTTON_LEFT, true), overConsoleInWork, true},
      {"a function key while the engine waits for a line", Key(SDLK_F2, true), lineWait, false},
      {"Escape while the engine waits for a line", Key(SDLK_ESCAPE, true), lineWait, false},
      {"Ctrl while the engine waits for a line", Key(SDLK_LCTRL, true), lineWait, false},
      {"a move with no button while the engine waits for a line", Motion(5, 5), lineWait, false},
      {"a drag's move while the engine waits for a line", Drag(5, 5), lineWait, true},
      {"the wheel while the engine waits for a line", Wheel(1), lineWait, false},
  };
  for (const Case& c : cases) {
    Intake_c door;
    SDL_Event e = c.event;
    EXPECT_EQ(Hear(door, e, c.scene), c.kept) << c.name;
    EXPECT_EQ(door.Holds(), c.kept) << c.name;
  }
}

TEST(IntakeTest, AtRestEverythingPasses) {
  Intake_c door;
  for (SDL_Event e : {Button(SDL_BUTTON_LEFT, true), Motion(1, 2), Button(SDL_BUTTON_LEFT, false), Wheel(1),
                      Key(SDLK_ESCAPE, true), Key(SDLK_ESCAPE, false), Text("x")})
    EXPECT_FALSE(Hear(door, e, DoorScene{}));
  EXPECT_FALSE(door.Holds());
}

// Once an event is kept, what follows it waits behind it, also once the
// engine is at rest, until the queue is taken; what the program waits on
// still passes. The queue keeps each event as it came, in its order.
TEST(IntakeTest, WhatFollowsAKeptEventWaitsBehindItInItsOrder) {
  Intake_c door;
  DoorScene rest;
  DoorScene consoleKey = rest;
  consoleKey.consoleKey = true;
  std::vector<SDL_Event> kept = {Key(SDLK_LCTRL, true), Button(SDL_BUTTON_LEFT, true, 30, 40), Motion(35, 45),
                                       Motion(50, 60), Key(SDLK_LCTRL, false), Button(SDL_BUTTON_LEFT, false, 50, 60)};
  EXPECT_TRUE(Hear(door, kept[0], Holding()));
  SDL_Event w = Text("w");
  EXPECT_FALSE(Hear(door, w, consoleKey)) << "the console's line still passes";
  EXPECT_TRUE(Hear(door, kept[1], Holding()));
  EXPECT_TRUE(Hear(door, kept[2], rest)) << "the engine at rest, the queue not yet taken";
  DoorScene lineWait = Holding();
  lineWait.consoleWaitsForLine = true;
  SDL_Event f2 = Key(SDLK_F2, true);
  EXPECT_TRUE(Hear(door, f2, lineWait)) << "a key of the window waits behind what is kept";
  SDL_Event f8 = Key(SDLK_F8, true), f8Up = Key(SDLK_F8, false);
  EXPECT_FALSE(Hear(door, f8, rest));
  EXPECT_FALSE(Hear(door, f8Up, rest)) << "the release of a press that passed passes";
  EXPECT_TRUE(Hear(door, kept[3], rest));
  EXPECT_TRUE(Hear(door, kept[4], rest));
  EXPECT_TRUE(Hear(door, kept[5], rest));
  std::vector<SDL_Event> taken = door.TakeAll();
  ASSERT_EQ(taken.size(), kept.size() + 1);
  ASSERT_EQ(taken[3].type, static_cast<Uint32>(SDL_KEYDOWN));
  EXPECT_EQ(taken[3].key.keysym.sym, SDLK_F2);
  taken.erase(taken.begin() + 3);
  // The press carries the Ctrl held as it came, whatever the keys are by the
  // time it is done.
  kept[1].button.padding1 = Intake_c::kCtrlHeld;
  for (std::size_t i = 0; i < kept.size(); ++i) {
    EXPECT_EQ(taken[i].type, kept[i].type) << i;
    EXPECT_EQ(SDL_memcmp(&taken[i], &kept[i], sizeof(SDL_Event)), 0) << i << ": kept as it came";
  }
  EXPECT_FALSE(door.Holds());
  // Handed back, the same events go through the door again, at rest.
  for (SDL_Event e : taken) EXPECT_FALSE(Hear(door, e, rest));
}

// The last press decides where the keyboard is, as at rest. A kept press
// takes it from the console's line (the keys after it wait behind it) and
// lets an engine that waits for a line go, unless the engine waits in a
// module that refuses to return, which no click ends; a press that passes
// to the console's window gives the keyboard back. The first press kept
// comes with a move to its place: the move that brought the pointer there
// passed the door, and what lies under a press is found from where the
// pointer was a frame before.
TEST(IntakeTest, AKeptPressTakesTheKeyboardUntilAPressOnTheConsole) {
  DoorScene lineWait = Holding();
  lineWait.consoleWaitsForLine = true;
  DoorScene consoleKey = lineWait;
  consoleKey.consoleKey = true;
  DoorScene overConsole = lineWait;
  overConsole.overConsole = true;
  DoorScene refusal = lineWait;
  refusal.moduleRefuses = true;
  struct Case {
    const char* name;
    DoorScene pressScene;  // where the kept press is made
    bool letsEngineGo;
  };
  for (const Case& c : {Case{"a module's wait", lineWait, true}, Case{"a refusal to return", refusal, false}}) {
    SCOPED_TRACE(c.name);
    Intake_c door;
    EXPECT_FALSE(door.HoldsFocusingPress());
    EXPECT_TRUE(Hear(door, Button(SDL_BUTTON_LEFT, true, 30, 40), c.pressScene));
    EXPECT_EQ(door.HoldsFocusingPress(), c.letsEngineGo);
    EXPECT_TRUE(Hear(door, Button(SDL_BUTTON_LEFT, false, 30, 40), c.pressScene));
    EXPECT_TRUE(Hear(door, Text("e"), consoleKey)) << "a key the console would take waits behind the press";
    EXPECT_FALSE(Hear(door, Button(SDL_BUTTON_LEFT, true, 600, 500), overConsole)) << "a press on the console";
    EXPECT_FALSE(Hear(door, Button(SDL_BUTTON_LEFT, false, 600, 500), overConsole));
    EXPECT_FALSE(door.HoldsFocusingPress()) << "the console has the keyboard again";
    EXPECT_FALSE(Hear(door, Text("f"), consoleKey)) << "the console's line passes again";
    const std::vector<SDL_Event> taken = door.TakeAll();
    ASSERT_EQ(taken.size(), 4u);
    EXPECT_EQ(taken[0].type, static_cast<Uint32>(SDL_MOUSEMOTION)) << "the move to the first press's place";
    EXPECT_EQ(taken[0].motion.x, 30);
    EXPECT_EQ(taken[0].motion.y, 40);
    EXPECT_EQ(taken[0].motion.state, 0u) << "no button held";
    EXPECT_EQ(taken[1].type, static_cast<Uint32>(SDL_MOUSEBUTTONDOWN));
    EXPECT_EQ(taken[3].type, static_cast<Uint32>(SDL_TEXTINPUT));
  }
  // Taken, the queue leaves the keyboard where the events handed back put it.
  Intake_c door;
  EXPECT_TRUE(Hear(door, Button(SDL_BUTTON_RIGHT, true), lineWait));
  door.TakeAll();
  EXPECT_FALSE(door.HoldsFocusingPress());
  EXPECT_FALSE(Hear(door, Text("g"), consoleKey));
}

// A release follows its press: one whose press was kept is kept, even where
// it alone would pass; one whose press passed passes, even where it alone
// would be kept.
TEST(IntakeTest, TheEndOfAPressGoesWhereThePressWent) {
  {
    Intake_c door;
    EXPECT_FALSE(Hear(door, Button(SDL_BUTTON_LEFT, true), DoorScene{})) << "a drag begun at rest";
    EXPECT_FALSE(Hear(door, Key(SDLK_LSHIFT, true), DoorScene{}));
    EXPECT_FALSE(Hear(door, Button(SDL_BUTTON_LEFT, false), Holding())) << "its release passes";
    EXPECT_FALSE(Hear(door, Key(SDLK_LSHIFT, false), Holding())) << "a key's release passes";
    EXPECT_FALSE(door.Holds());
  }
  {
    Intake_c door;
    DoorScene box = Holding();
    box.boxAwaitsAnswer = true;
    EXPECT_TRUE(Hear(door, Button(SDL_BUTTON_RIGHT, true), Holding()));
    EXPECT_TRUE(Hear(door, Button(SDL_BUTTON_RIGHT, false), box)) << "a kept press's release is kept";
    EXPECT_TRUE(Hear(door, Key(SDLK_a, true), Holding()));
    DoorScene consoleKey = Holding();
    consoleKey.consoleKey = true;
    EXPECT_TRUE(Hear(door, Key(SDLK_a, false), consoleKey));
  }
  {
    // A press on the console's line while it waits: the drag's moves follow
    // it wherever the pointer goes, until the release.
    Intake_c door;
    DoorScene overConsole = Holding();
    overConsole.consoleWaitsForLine = true;
    overConsole.overConsole = true;
    EXPECT_FALSE(Hear(door, Button(SDL_BUTTON_LEFT, true), overConsole));
    EXPECT_FALSE(Hear(door, Motion(500, 500), Holding())) << "the drag's move off the console";
    EXPECT_FALSE(Hear(door, Button(SDL_BUTTON_LEFT, false), Holding()));
    EXPECT_TRUE(Hear(door, Motion(510, 500), Holding())) << "a move after the release is kept again";
  }
}

// Where the road to Project > Exit lies: the title and, open, the menu's
// window for the moves; the title and the Exit item for a press.
TEST(IntakeTest, TheRoadToTheExitIsTheProjectTitleAndTheOpenMenusExit) {
  ExitRoad closed;
  closed.title = {0, 0, 60, 20};
  ExitRoad open = closed;
  open.menu = {0, 20, 200, 300};
  open.exit = {4, 270, 196, 290};
  SDL_Event held = Drag(30, 10);
  struct Case {
    const char* name;
    const ExitRoad& road;
    SDL_Event event;
    bool lies;
  };
  const Case cases[] = {
      {"a move over the title", closed, Motion(30, 10), true},
      {"a press on the title", closed, Button(SDL_BUTTON_LEFT, true, 30, 10), true},
      {"a move past the title's right end", closed, Motion(60, 10), false},
      {"a move below the bar, the menu closed", closed, Motion(30, 100), false},
      {"a press where Exit lies, the menu closed", closed, Button(SDL_BUTTON_LEFT, true, 100, 280), false},
      {"a move over the open menu", open, Motion(100, 100), true},
      {"a press on the open menu's Exit", open, Button(SDL_BUTTON_LEFT, true, 100, 280), true},
      {"a press on another item of the open menu", open, Button(SDL_BUTTON_LEFT, true, 100, 100), false},
      {"a drag's move over the title", open, held, false},
      {"the wheel", open, Wheel(1), false},
      {"a release on the title (it follows its press)", open, Button(SDL_BUTTON_LEFT, false, 30, 10), false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.road.Lies(c.event), c.lies) << c.name;
}

// While the engine works before its box, what lies on the road to the exit
// passes, also behind kept moves, so that Project > Exit can be chosen and
// kept as a close is.
TEST(IntakeTest, TheRoadToTheExitPassesUnlessMoreThanTheHoverWaits) {
  DoorScene road = Holding();
  road.onExitRoad = true;
  {
    Intake_c door;
    EXPECT_TRUE(Hear(door, Motion(300, 300), Holding())) << "a move over the map";
    EXPECT_FALSE(Hear(door, Motion(30, 10), road)) << "a move onto the title";
    EXPECT_FALSE(Hear(door, Button(SDL_BUTTON_LEFT, true, 30, 10), road)) << "the press that opens the menu";
    EXPECT_FALSE(Hear(door, Button(SDL_BUTTON_LEFT, false, 30, 10), Holding())) << "its release";
    EXPECT_TRUE(Hear(door, Button(SDL_BUTTON_LEFT, true, 100, 100), Holding())) << "a press on another item";
    const std::vector<SDL_Event> taken = door.TakeAll();
    ASSERT_EQ(taken.size(), 3u) << "the move, and the other item's press with a move to its place";
    EXPECT_EQ(taken[1].type, static_cast<Uint32>(SDL_MOUSEMOTION));
    EXPECT_EQ(taken[1].motion.x, 100);
    EXPECT_EQ(taken[1].motion.y, 100);
    EXPECT_EQ(taken[2].type, static_cast<Uint32>(SDL_MOUSEBUTTONDOWN));
  }
  // What acts otherwise under an open menu waits, and the road behind it:
  // the menu opens after it, as at rest.
  struct Before {
    const char* name;
    std::vector<SDL_Event> events;
  };
  const Before befores[] = {
      {"a click on the map", {Button(SDL_BUTTON_LEFT, true, 300, 300), Button(SDL_BUTTON_LEFT, false, 300, 300)}},
      {"a step of the wheel", {Wheel(1)}},
      {"a key for a tool", {Key(SDLK_ESCAPE, true), Key(SDLK_ESCAPE, false)}},
  };
  for (const Before& b : befores) {
    Intake_c door;
    for (const SDL_Event& e : b.events) EXPECT_TRUE(Hear(door, e, Holding())) << b.name;
    EXPECT_TRUE(Hear(door, Button(SDL_BUTTON_LEFT, true, 30, 10), road)) << "the menu waits behind " << b.name;
  }
}

// The stop is Backspace with Shift down: also where the door keeps the
// Shift (it came behind something kept), the Backspace passes, marked with
// Shift, so that what hears it knows it for the stop.
TEST(IntakeTest, TheStopPassesAlsoWhenItsShiftIsKept) {
  Intake_c door;
  EXPECT_TRUE(Hear(door, Motion(3, 3), Holding()));
  EXPECT_TRUE(Hear(door, Key(SDLK_LSHIFT, true), Holding()));
  SDL_Event backspace = Key(SDLK_BACKSPACE, true);
  EXPECT_FALSE(door.Hear(backspace, Holding()));
  EXPECT_NE(backspace.key.keysym.mod & KMOD_SHIFT, 0);
  EXPECT_TRUE(Hear(door, Key(SDLK_LSHIFT, false), Holding())) << "the kept Shift's release is kept";
  SDL_Event alone = Key(SDLK_BACKSPACE, true);
  EXPECT_TRUE(door.Hear(alone, Holding())) << "Backspace alone is kept";
  EXPECT_EQ(alone.key.keysym.mod & KMOD_SHIFT, 0);
}

}  // namespace
