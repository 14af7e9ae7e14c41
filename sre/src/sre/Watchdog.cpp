// The progress count and the watchdog over it.
#include "sre/Watchdog.hpp"

namespace sre {

namespace {

// Read from signal handlers, which may run on any thread.
static_assert(std::atomic<unsigned>::is_always_lock_free, "the progress count must be lock-free");
std::atomic<unsigned> progressSteps{0};

}  // namespace

void markProgress() { progressSteps.fetch_add(1, std::memory_order_relaxed); }

unsigned progressCount() { return progressSteps.load(std::memory_order_relaxed); }

void ProgressWatchdog::start(unsigned progress) {
  m_lastProgress = progress;
  m_still = 0;
}

bool ProgressWatchdog::tick(unsigned progress) {
  if (progress != m_lastProgress) {
    m_lastProgress = progress;
    m_still = 0;
    return true;
  }
  ++m_still;
  return m_still < m_stillTicks;
}

}  // namespace sre
