// The pace of the frames drawn while the engine reports progress of long
// work. A progress tick (an equation row of a solve, a column of a grid)
// costs far less than a frame of the window, and a frame costs as much as a
// good part of a short solve, so a tick draws a frame only as late as the
// pace allows: never sooner than 50 ms after the last frame ended, and,
// while the ticks come at most 50 ms apart, before 100 ms of work have gone
// by since then. A tick draws when the next one, as far off as this one was
// from the one before, would come after those 100 ms. The window thus
// shows the "Calculating..." box and the console's dots moving ten times a
// second, and long work pays about one frame per 100 ms. A frame that takes
// longer than those 50 ms (a slow renderer, a processor shared with other
// work) stretches both bounds: the work then gets at least as long as the
// last frame took, and a frame at the latest after twice as long, so that
// frames never take more than about half of the time: their cost grows with
// the load as the work's does, and a fixed wait would leave the work an ever
// smaller part of the time. The clock can be replaced, so that the pace is
// tested without waiting.
#pragma once

#include <functional>

namespace aem {

class ProgressFrames_c {
 public:
  // Seconds on a clock that never goes back.
  using Clock = std::function<double()>;
  // No frame sooner than this after the last one ended.
  static constexpr double kLeast = 0.050;
  // The most work between two frames, while ticks come often enough.
  static constexpr double kMost = 0.100;

  ProgressFrames_c();
  // A null clock puts the steady clock back.
  void SetClock(Clock clock);
  // A progress tick: whether it draws a frame now.
  bool Tick();
  // Work begins, or a frame has just been drawn (a progress frame, or the
  // frames that put a box up before the work): the pace counts from now.
  void FrameDrawn();

 private:
  Clock m_clock;
  bool m_drawn = false;
  double m_lastFrame = 0.0;
  // When the frame that a tick asked for began (below zero: no tick asked
  // for the last frame), and how long the last such frame took.
  double m_frameStart = -1.0;
  double m_frameCost = 0.0;
  // The last tick since the last frame, or that frame's end.
  double m_lastTick = 0.0;
};

}  // namespace aem
