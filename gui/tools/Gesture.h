// The gesture of the map as one state machine: a press of the left button
// over the map, the moves while it is held and its one end. A gesture
// belongs to the current tool (its drag, or the click of a tool that acts
// at the press) or, with Ctrl held at the press, to the view (its pan). It
// ends once: at the release of the button, whatever key is held and
// wherever the pointer is (the tool's release, the checking door of its
// change), or at an interruption, which puts back what the press found
// (the tool's PutBack) before anything else touches the model. A tool that
// builds a shape over several clicks ("+P", "+S") has that shape open
// between its gestures: it is no gesture, and stays across a change of the
// tool, the toolkit or the model (its next click continues it); Escape
// closes it (the tool's DropShape), and so do the tool's own ends of it.
// Which event ends what, in which phase, is one table (Gesture.cpp); the
// view tells the gesture every event and interruption (Gesture_c), and the
// gesture calls the tool.
//
// What the user does while the engine holds the model never reaches the
// gesture then: it waits at the view's door (gui/app/Intake.h) and comes
// here once the window has read back what the engine changed.
#pragma once

#include <functional>
#include <vector>

namespace aem {

class Host_c;
class Tool_c;
class Toolkit_c;

enum class GesturePhase {
  Idle,     // no button held over the map (a tool's shape may be open)
  Pressed,  // the current tool's gesture: from its press to its end
  Panning   // the view's pan: Ctrl held at the press
};
constexpr int kGesturePhases = 3;

enum class GestureEvent {
  Press,    // the left button pressed over the map
  Move,     // the pointer moved over the map
  Release,  // the left button let go, with any key held, over the map or any window, menu or box
  Escape,
  ToolChange,      // the current tool changes, or the toolkit (the mode)
  FocusLost,       // the window lost the keyboard's focus
  Minimised,       // the window was minimised
  MenuOpened,      // a menu or the context menu opened
  BoxOpened,       // a message box or a question
  DialogOpened,    // a properties dialog, or a dialog of the program
  ObjectsDeleted,  // objects are about to be deleted
  FileOpened,      // a model file is about to be read
  Saved,           // the model is about to be written
  EngineCommand,   // a command typed or queued is about to run (RESE, a read, any other)
  ModelReadBack    // the engine's model is about to be read back (after a line the engine took in a module)
};
constexpr int kGestureEvents = 15;

// What the program is like when an event comes.
struct GestureContext {
  // Ctrl is held.
  bool ctrl = false;
  // The current toolkit has a current tool.
  bool tool = false;
  // The current tool has a shape open between its clicks.
  bool building = false;
};

// What the gesture does for an event, besides moving to the next phase; in
// this order: the old gesture ends, the new one begins, the pointer moves.
enum GestureEffect : unsigned {
  kGestureNothing = 0,
  // The tool puts back what its press found.
  kGesturePutBack = 1u << 0,
  // The tool's release at the pointer: its checking door.
  kGestureFinish = 1u << 1,
  // The pan stops where it is (the move cursor goes).
  kGesturePanEnd = 1u << 2,
  // The current tool's press.
  kGestureToolPress = 1u << 3,
  // The pan begins (the move cursor shows).
  kGesturePanStart = 1u << 4,
  // The tool's move with the button held.
  kGestureToolMove = 1u << 5,
  // The map follows the pointer.
  kGesturePanMove = 1u << 6,
  // The tool's move with no button held (a rubber band follows it).
  kGestureHover = 1u << 7,
  // The Escape is taken: it ended the gesture, and nothing else hears it.
  kGestureTakeEscape = 1u << 8,
  // The current tool's shape open between its clicks goes (after the put
  // back of a gesture of the same tool).
  kGestureDropShape = 1u << 9
};

class GestureMachine_c {
 public:
  // Moves the machine for the event and says what is to be done.
  unsigned Hear(GestureEvent event, const GestureContext& context);
  GesturePhase Phase() const { return m_phase; }

 private:
  GesturePhase m_phase = GesturePhase::Idle;
};

// The gesture as the view drives it: it hears the map's events and every
// interruption, asks the machine, and calls the tool and the host. A tool
// is called only from here while a gesture is on, never twice at once:
// what comes while the tool works (the frames of a box it waits for, of
// the engine it runs) waits until it returns, and the boxes, menus and
// dialogs the tool itself opens are its own, not interruptions.
class Gesture_c {
 public:
  // `toolkit` gives the current toolkit (null for none).
  Gesture_c(Host_c& host, std::function<Toolkit_c*()> toolkit);
  Gesture_c(const Gesture_c&) = delete;
  Gesture_c& operator=(const Gesture_c&) = delete;

  // The map's events, at the point under the pointer in model coordinates.
  void Press(double x, double y, bool ctrl);
  void Move(double x, double y, bool ctrl);
  void Release(double x, double y);
  // Any other event of the table; true when it put back a tool's gesture.
  bool Interrupt(GestureEvent event);

  // The tools go (the program ends): the gesture forgets its tool and
  // what waited for it, ending nothing.
  void Forget();

  GesturePhase Phase() const { return m_machine.Phase(); }
  // The tool whose gesture is on (null outside one).
  const Tool_c* Owner() const { return m_tool; }

 private:
  struct Heard {
    GestureEvent event;
    double x, y;
    bool ctrl;
    // The current tool when the event came: an event that waited is heard
    // by the tool it came to.
    Tool_c* tool = nullptr;
  };
  // What the machine said the event does (nothing while the tool works).
  unsigned Hear(const Heard& heard);
  // The event waits: the tool works.
  bool Waits(const Heard& heard) const;
  // Hears what waited, in its order, once the tool has returned.
  void HearWaiting();
  void Wait(const Heard& heard);
  // The machine's move for the event, and its effects.
  unsigned Take(const Heard& heard);
  void Do(unsigned effects, const Heard& heard);
  Tool_c* CurrentTool() const;
  // Calls the tool; what comes meanwhile waits (Hear).
  void CallTool(const std::function<void()>& call);

  Host_c& m_host;
  std::function<Toolkit_c*()> m_toolkit;
  GestureMachine_c m_machine;
  Tool_c* m_tool = nullptr;
  int m_inTool = 0;
  std::vector<Heard> m_waiting;
};

}  // namespace aem
