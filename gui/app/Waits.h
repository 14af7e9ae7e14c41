// Which waits for the user may open where: one table for the whole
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

// Where the program stands when a wait would open.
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
};

bool WaitMayOpen(UserWait wait, const WaitScene& scene);

}  // namespace aem
