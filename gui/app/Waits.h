// Which waits for the user may open where, and what the user's exit and the
// box of long work do at each moment of that work: one table for the whole
// program. A wait runs frames inside its caller until what it waits for
// happens; it may open only where that can happen, so that no wait ever
// waits for itself.
//
//   wait                    may open
//   ----------------------  ------------------------------------------------
//   a typed line (Line)     not inside a frame's drawing, not inside another
//                           wait, not while an exit goes ahead (unless it is
//                           the exit's own wait). A box of long work leaves
//                           the keys to the console: a line can come under it.
//   the user's answer to    as a typed line, and not while a box of long work
//   the boxes and questions is pending: only the work's end closes that box,
//   (Answer)                and the work is paused below the wait.
//   the exit question       not in a frame drawn from the engine's work (a
//   (ExitQuestion)          progress tick, its drawing) and not while a box of
//                           long work is pending: the exit asked for is kept,
//                           and asked the moment the engine is at rest.
//
// The moments of long work (WorkMoment) as an event meets them: at rest;
// before the box (the engine works, or its box is pending, and the box is
// not on the screen); under the box (a box that only shows work is on the
// screen, its work going on or just ended).
//
//   at each moment          at rest      before the box     under the box
//   ----------------------  -----------  -----------------  ----------------
//   the user's exit: the    asked        kept, asked the    refused with the
//   close button, Project   (the exit    moment the engine  bell (the box a
//   > Exit (UserExitAt)     question's   is at rest         person sees is
//                           row)                            answered first)
//   the box of long work    -            opens, but not     stays until its
//   (WorkBoxMayOpen)                     over a menu or     work ends
//                                        the file browser
//                                        and not before a
//                                        pointer's press
//                                        that came first
//                                        is heard
//
// At any moment the user's exit is refused with the bell while a person
// sees a box of any kind (a message, a question, the box of long work): a
// hidden run has nobody to see one.
//
// The frames that keep drawing while the engine works pass the pointer and
// the keys to nothing of the model: the view's door keeps them (Intake.h)
// until the engine is at rest. The road to the user's exits passes it: the
// close, and before the box the Project menu's title and its Exit, so that
// the menu clicked as the work starts opens (the box waits behind it) and
// its Exit follows this table as the close does. Shift+Backspace (where it stops) and
// SIGTERM go ahead at every moment: they ask nothing, and the work ends at
// its next progress tick.
//
// Where a wait may not open, its caller goes on: a box or question stays
// queued and is answered on a later frame, the engine gets no line, the
// exit question waits to be asked.
#pragma once

namespace aem {

enum class UserWait {
  Line,         // the console's wait for a typed line, the engine inside its call
  Answer,       // the view's wait until the pending boxes and questions are answered
  ExitQuestion  // "Are you sure you want to exit Nuvek?" asked at all
};

// Where the program stands when a wait would open or an event comes.
struct WaitScene {
  // A frame's drawing is under way (the drawing window's hold flag).
  bool drawing = false;
  // Another wait runs: the rendering layer runs one sub-loop at a time.
  bool anotherWait = false;
  // An exit goes ahead, and this wait is not the exit's own.
  bool exitUnderWay = false;
  // The frame is drawn from inside the engine's long work (its progress
  // tick or its drawing): the work is paused until the frame returns.
  bool engineWorks = false;
  // A "Please Wait" box whose work goes on is pending: it closes only when
  // that work ends.
  bool workBoxPending = false;
  // A box that only shows work is on the screen (its popup is open).
  bool workBoxOnScreen = false;
  // A box a person sees is open: a modal popup of a shown window.
  bool boxSeen = false;
  // A menu, the context menu or the file browser is shown.
  bool popupShown = false;
  // A press of the pointer came that the interface has not heard yet.
  bool pressUnheard = false;
};

bool WaitMayOpen(UserWait wait, const WaitScene& scene);

enum class WorkMoment { AtRest, BeforeTheBox, UnderTheBox };
WorkMoment MomentOf(const WaitScene& scene);
// The moment as the program tells it: "at rest", "before the box", "under the box".
const char* MomentName(WorkMoment moment);

// What the user's exit (the close button, Project > Exit) does where it comes.
enum class UserExit {
  Ask,   // asked now: the exit question may open
  Keep,  // kept, and asked once the engine is at rest
  Bell   // refused with the bell: a box a person sees is answered first
};
UserExit UserExitAt(const WaitScene& scene);

// Whether the box of long work may open its popup now.
bool WorkBoxMayOpen(const WaitScene& scene);

// Two moments of long work that a test makes happen: in testing mode a file
// of the name in the working directory stops the program (SIGSTOP) as the
// moment comes, once, the file removed (NuvekView::StopHereForTest). Before
// the box: at a progress tick, its frame yet to draw, the work's box not on
// the screen. As the work ends: the work done, the frame that closes its
// box yet to come.
inline constexpr char kStopBeforeTheBox[] = "stop before the box";
inline constexpr char kStopAsTheWorkEnds[] = "stop as the work ends";

}  // namespace aem
