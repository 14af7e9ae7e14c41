// The program's progress and the watchdog that ends a program making none.
//
// Work that moves the program on marks progress (each frame the event loop runs, each
// captured image written); a watchdog that runs in a signal handler (the program's alarm)
// looks at the count at every tick of its clock and tells whether the program still moves.
// Everything here is async-signal-safe: plain integers and a lock-free atomic counter.
#pragma once

#include <atomic>

namespace sre {

// One step of work done.
void markProgress();
// The steps done since the program started (it wraps round, which a watchdog ignores:
// it only compares counts).
unsigned progressCount();

// Ends a program that makes no progress: at each tick of its clock it is handed the
// progress count, and answers false once the count has stood still for `stillTicks` ticks
// in a row. Work, however slow, that moves once within that stretch goes on.
class ProgressWatchdog {
 public:
  explicit constexpr ProgressWatchdog(int stillTicks) : m_stillTicks(stillTicks) {}
  // The watch begins with the count as it is now.
  void start(unsigned progress);
  // One tick: whether the program still moves.
  bool tick(unsigned progress);

 private:
  const int m_stillTicks;
  unsigned m_lastProgress = 0;
  int m_still = 0;
};

}  // namespace sre
