/*
 * Paces progress frames by clock: Tick stamps the start of a frame it grants, and FrameDrawn turns
 * that stamp into the cost that stretches the next wait.
 */
#include "gui/app/ProgressFrames.h"

#include <algorithm>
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
  m_frameStart = -1.0;
  m_frameCost = 0.0;
}

bool ProgressFrames_c::Tick() {
  const double now = m_clock();
  bool due = !m_drawn;
  if (m_drawn) {
    const double step = now - m_lastTick;
    m_lastTick = now;
    const double since = now - m_lastFrame;
    // Ticks 30 ms apart after a cheap frame: at 60 ms the next is due at 90, so none draws; at 90
    // it is due at 120, so this one does.
    due = since >= std::max(kLeast, m_frameCost) && since + step >= std::max(kMost, 2.0 * m_frameCost);
  }
  if (due) m_frameStart = now;
  return due;
}

void ProgressFrames_c::FrameDrawn() {
  m_lastFrame = m_clock();
  m_frameCost = m_frameStart >= 0.0 ? m_lastFrame - m_frameStart : 0.0;
  m_frameStart = -1.0;
  m_drawn = true;
  m_lastTick = m_lastFrame;
}

}  // namespace aem
