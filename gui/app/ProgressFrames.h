// The pace of the frames drawn while the engine reports progress of long
// work. A progress tick (an equation row of a solve, a column of a grid)
// costs far less than a frame of the window, so a tick draws a frame only
// when about 50 ms have passed since the last one ended: at most one frame
// per 50 ms, and, while ticks come at most 50 ms apart, at least one per
// 100 ms of work, which keeps the "Calculating..." box and the console
// moving. The clock can be replaced, so that the pace is tested without
// waiting.
#pragma once

#include <functional>

namespace aem {

class ProgressFrames_c {
 public:
  // Seconds on a clock that never goes back.
  using Clock = std::function<double()>;
  static constexpr double kInterval = 0.050;

  ProgressFrames_c();
  // A null clock puts the steady clock back.
  void SetClock(Clock clock);
  // Whether a tick now draws a frame.
  bool Due() const;
  // A frame has just been drawn (a progress frame, or the frames that put
  // the box up before the work): the next one is due kInterval from now.
  void FrameDrawn();

 private:
  Clock m_clock;
  bool m_drawn = false;
  double m_lastFrame = 0.0;
};

}  // namespace aem
