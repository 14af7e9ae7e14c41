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

bool ProgressFrames_c::Due() const { return !m_drawn || m_clock() - m_lastFrame >= kInterval; }

void ProgressFrames_c::FrameDrawn() {
  m_drawn = true;
  m_lastFrame = m_clock();
}

}  // namespace aem
