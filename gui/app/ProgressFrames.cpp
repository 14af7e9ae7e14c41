#include "gui/app/ProgressFrames.h"

#include <chrono>
#include <utility>

namespace aem {

namespace {

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

ProgressFrames_c::ProgressFrames_c() : m_clock(SteadySeconds) {}

void ProgressFrames_c::SetClock(Clock clock) {
  m_clock = clock ? std::move(clock) : Clock(SteadySeconds);
  m_drawn = false;
}

bool ProgressFrames_c::Tick() {
  if (!m_drawn) return true;
  const double now = m_clock();
  const double step = now - m_lastTick;
  m_lastTick = now;
  const double since = now - m_lastFrame;
  return since >= kLeast && since + step >= kMost;
}

void ProgressFrames_c::FrameDrawn() {
  m_drawn = true;
  m_lastFrame = m_clock();
  m_lastTick = m_lastFrame;
}

}  // namespace aem
