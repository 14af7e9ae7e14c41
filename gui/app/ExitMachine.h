// The program's exit as one state machine: its phases, the events that
// move it, and what each event does in each phase, in one table
// (ExitMachine.cpp). The view tells the machine what happened and does what
// the machine answers; whatever the order of the events and whichever wait
// hears them, the exit either rests (none, answered No) or goes on to its
// end. Nothing here knows the window: the machine is tested headless over
// sequences of events.
#pragma once

namespace aem {

enum class ExitPhase {
  None,        // no exit asked for
  Asked,       // the user's exit waits for "Are you sure you want to exit Nuvek?",
               // asked where the exit is heard
  AnsweredNo,  // the question was answered No: the program goes on
  GoingAhead,  // the exit asks nothing more: the waits end, the frame loop carries it out
  Forced,      // as GoingAhead, and nobody is to answer what is open
  CarriedOut   // the recording and the captured frames are written: the loop stops
};
constexpr int kExitPhases = 6;

enum class ExitEvent {
  Close,           // the window's close button
  ProjectExit,     // Project > Exit
  ShiftBackspace,  // Shift+Backspace
  Signal,          // SIGTERM or SIGINT
  EngineStop,      // the engine's STOP or its fatal road: ends, asking nothing
  Yes,             // the exit question answered Yes (or for nobody, a hidden run's events over)
  No,              // the exit question answered No
  Done             // the exit's work is done
};
constexpr int kExitEvents = 8;

// What the program is like when an event comes.
struct ExitContext {
  // The user's exits ask first.
  bool confirm = true;
  // Shift+Backspace stops the program (a hidden or a recording run).
  bool stopKeyStops = false;
  // A box is open in a window a person sees: the close button only rings
  // the bell until the box is answered.
  bool boxSeen = false;
};

// What the view does for an event, besides moving to the next phase.
enum ExitEffect : unsigned {
  kExitNothing = 0,
  // The bell: the close was refused.
  kExitBell = 1u << 0,
  // "Logged attempt to stop program -- blocked to allow debugging".
  kExitSayBlocked = 1u << 1,
  // "Stopping program with Backpace + Shift" (at most once in a run).
  kExitSayStop = 1u << 2,
  // The exit question still pending goes unanswered.
  kExitWithdraw = 1u << 3,
  // The waits that run end, and the engine climbs out of its call.
  kExitClimbOut = 1u << 4,
  // The boxes and questions pending go unseen: nobody is to answer them.
  kExitDropPending = 1u << 5
};

class ExitMachine_c {
 public:
  // Moves the machine for the event and says what the view is to do.
  unsigned Hear(ExitEvent event, const ExitContext& context);
  ExitPhase Phase() const { return m_phase; }
  // An exit is asked for and not turned down.
  bool Requested() const;
  // The exit will not ask (any more): the engine may leave a module as a
  // program that ends does, and the frame loop carries the exit out.
  bool GoesAhead() const;
  bool Forced() const { return m_phase == ExitPhase::Forced; }
  bool CarriedOut() const { return m_phase == ExitPhase::CarriedOut; }
  // The user's typed lines reach the engine.
  bool TakesLines() const { return !Requested(); }

 private:
  ExitPhase m_phase = ExitPhase::None;
};

}  // namespace aem
