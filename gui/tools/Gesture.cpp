// The gesture's table, and the door through which the view drives it.
#include "gui/tools/Gesture.h"

#include <utility>

#include "gui/host/Host.h"
#include "gui/tools/Toolkit.h"

namespace aem {

namespace {

// The events as the table counts them, once the context has said what a
// press, a move or an Escape means where it came.
enum Column {
  kPressPan,        // a press with Ctrl held
  kPressTool,       // a press with a current tool
  kPressNone,       // a press with no tool
  kMoveHover,       // a move that the current tool hears (no Ctrl held)
  kMoveQuiet,       // a move that no tool hears
  kRelease,         // the left button let go
  kEscape,          // Escape
  kEscapeBuilding,  // Escape while the tool has a shape open
  kStop,            // the tool or the model changes
  kPause,           // the program turns to something else
  kColumns
};

struct Move {
  GesturePhase next;
  unsigned effects;
};

using P = GesturePhase;
constexpr unsigned kBack = kGesturePutBack;
constexpr unsigned kEnd = kGesturePanEnd;
constexpr unsigned kEsc = kGestureTakeEscape;
constexpr unsigned kDrop = kGestureDropShape;

// Rows in the order of GesturePhase, columns in the order of Column. A
// press while a gesture is on means its release was lost: that gesture is
// put back (a pan stops) before the new one begins. Only the release takes
// a tool's gesture; everything else puts back what its press found. A
// tool's open shape is no gesture: it stays across everything but Escape,
// which closes it whatever else it ends (with no gesture and no shape,
// Escape puts the tool down: the toolkit hears it).
constexpr Move kTable[kGesturePhases][kColumns] = {
    // Idle
    {{P::Panning, kGesturePanStart},
     {P::Pressed, kGestureToolPress},
     {P::Idle, 0},
     {P::Idle, kGestureHover},
     {P::Idle, 0},
     {P::Idle, 0},
     {P::Idle, 0},
     {P::Idle, kDrop | kEsc},
     {P::Idle, 0},
     {P::Idle, 0}},
    // Pressed
    {{P::Panning, kBack | kGesturePanStart},
     {P::Pressed, kBack | kGestureToolPress},
     {P::Idle, kBack},
     {P::Pressed, kGestureToolMove},
     {P::Pressed, kGestureToolMove},
     {P::Idle, kGestureFinish},
     {P::Idle, kBack | kEsc},
     {P::Idle, kBack | kDrop | kEsc},
     {P::Idle, kBack},
     {P::Idle, kBack}},
    // Panning: the pan stops where it is; it changes no model object.
    {{P::Panning, kEnd | kGesturePanStart},
     {P::Pressed, kEnd | kGestureToolPress},
     {P::Idle, kEnd},
     {P::Panning, kGesturePanMove},
     {P::Panning, kGesturePanMove},
     {P::Idle, kEnd},
     {P::Idle, kEnd | kEsc},
     {P::Idle, kEnd | kDrop | kEsc},
     {P::Idle, kEnd},
     {P::Idle, kEnd}},
};

Column ColumnOf(GestureEvent event, const GestureContext& context) {
  switch (event) {
    case GestureEvent::Press: return context.ctrl ? kPressPan : context.tool ? kPressTool : kPressNone;
    case GestureEvent::Move: return context.tool && !context.ctrl ? kMoveHover : kMoveQuiet;
    case GestureEvent::Release: return kRelease;
    case GestureEvent::Escape: return context.building ? kEscapeBuilding : kEscape;
    case GestureEvent::ToolChange:
    case GestureEvent::ObjectsDeleted:
    case GestureEvent::FileOpened:
    case GestureEvent::EngineCommand:
    case GestureEvent::ModelReadBack: return kStop;
    case GestureEvent::FocusLost:
    case GestureEvent::Minimised:
    case GestureEvent::MenuOpened:
    case GestureEvent::BoxOpened:
    case GestureEvent::DialogOpened:
    case GestureEvent::Saved: return kPause;
  }
  return kPause;
}

// What a tool opens itself while it works (a box it asks, the dialog of
// the object it added) and the moves meanwhile are not the user's.
bool ToolsOwn(GestureEvent event) {
  return event == GestureEvent::Move || event == GestureEvent::MenuOpened || event == GestureEvent::BoxOpened ||
         event == GestureEvent::DialogOpened;
}

}  // namespace

unsigned GestureMachine_c::Hear(GestureEvent event, const GestureContext& context) {
  const Move& move = kTable[static_cast<int>(m_phase)][ColumnOf(event, context)];
  m_phase = move.next;
  return move.effects;
}

Gesture_c::Gesture_c(Host_c& host, std::function<Toolkit_c*()> toolkit) : m_host(host), m_toolkit(std::move(toolkit)) {}

void Gesture_c::Press(double x, double y, bool ctrl) { Hear({GestureEvent::Press, x, y, ctrl, CurrentTool()}); }
void Gesture_c::Move(double x, double y, bool ctrl) { Hear({GestureEvent::Move, x, y, ctrl, CurrentTool()}); }
void Gesture_c::Release(double x, double y) { Hear({GestureEvent::Release, x, y, false, CurrentTool()}); }
bool Gesture_c::Interrupt(GestureEvent event) {
  return (Hear({event, 0.0, 0.0, false, CurrentTool()}) & kGesturePutBack) != 0;
}

void Gesture_c::Forget() {
  m_machine = GestureMachine_c();
  m_tool = nullptr;
  m_waiting.clear();
}

Tool_c* Gesture_c::CurrentTool() const {
  Toolkit_c* kit = m_toolkit ? m_toolkit() : nullptr;
  return kit != nullptr ? kit->CurTool() : nullptr;
}

// What comes after an event that waits waits behind it.
bool Gesture_c::Waits(const Heard&) const { return m_inTool > 0 || !m_waiting.empty(); }

unsigned Gesture_c::Hear(const Heard& heard) {
  if (Waits(heard)) {
    if (m_inTool == 0 || !ToolsOwn(heard.event)) Wait(heard);
    return kGestureNothing;
  }
  const unsigned effects = Take(heard);
  // What came while the tool worked, in its order, once this event is done.
  HearWaiting();
  return effects;
}

// An interruption heard again and again (a menu open over several frames)
// waits once.
void Gesture_c::Wait(const Heard& heard) {
  const bool pointer = heard.event == GestureEvent::Press || heard.event == GestureEvent::Move ||
                       heard.event == GestureEvent::Release;
  if (!pointer && !m_waiting.empty() && m_waiting.back().event == heard.event) return;
  m_waiting.push_back(heard);
}

unsigned Gesture_c::Take(const Heard& heard) {
  const Tool_c* tool = heard.tool;
  const GestureContext context{heard.ctrl, tool != nullptr, tool != nullptr && tool->Building()};
  const unsigned effects = m_machine.Hear(heard.event, context);
  Do(effects, heard);
  return effects;
}

void Gesture_c::HearWaiting() {
  while (m_inTool == 0 && !m_waiting.empty()) {
    const Heard next = m_waiting.front();
    m_waiting.erase(m_waiting.begin());
    Take(next);
  }
}

void Gesture_c::Do(unsigned effects, const Heard& h) {
  if ((effects & (kGesturePutBack | kGestureFinish)) != 0) {
    Tool_c* tool = m_tool;
    m_tool = nullptr;
    if (tool != nullptr && (effects & kGesturePutBack) != 0) CallTool([tool] { tool->PutBack(); });
    if (tool != nullptr && (effects & kGestureFinish) != 0) CallTool([tool, &h] { tool->MouseUp(h.x, h.y); });
  }
  if ((effects & kGestureDropShape) != 0)
    if (Tool_c* tool = h.tool) CallTool([tool] { tool->DropShape(); });
  if ((effects & kGesturePanEnd) != 0) m_host.ShowMoveCursor(false);
  if ((effects & kGestureToolPress) != 0) {
    m_tool = h.tool;
    if (Tool_c* tool = m_tool) CallTool([tool, &h] { tool->MouseDown(h.x, h.y); });
  }
  if ((effects & kGesturePanStart) != 0) m_host.ShowMoveCursor(true);
  if ((effects & kGestureToolMove) != 0 && m_tool != nullptr) {
    Tool_c* tool = m_tool;
    CallTool([tool, &h] { tool->MouseMoved(h.x, h.y, true); });
  }
  if ((effects & kGesturePanMove) != 0) m_host.PanView(h.x, h.y);
  if ((effects & kGestureHover) != 0)
    if (Tool_c* tool = h.tool) CallTool([tool, &h] { tool->MouseMoved(h.x, h.y, false); });
  if ((effects & kGestureTakeEscape) != 0) static_cast<void>(m_host.TakeEscape());
}

void Gesture_c::CallTool(const std::function<void()>& call) {
  ++m_inTool;
  call();
  --m_inTool;
}

}  // namespace aem
