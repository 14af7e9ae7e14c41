// Worker threads for loops over independent points; see workers.h.
#include "engine/command/workers.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/command/modelstate.h"
#include "engine/command/registry.h"
#include "engine/command/start.h"

namespace nuvek {

NV_CONSTINIT nv::WorkerSettings nv::WORKERS;
NV_CONSTINIT thread_local nv::WorkerState nv::workerState;

namespace {

// More threads than this gain nothing on the machines the program runs on
// and only cost their start-up.
constexpr int kMaxThreads = 64;

}  // namespace

int nv::allowedCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
  // A mask larger than the set holds (more than 1024 processors), or none.
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

int nv::workerThreads(int count) {
  int n = WORKERS.THREADS;
  if (n <= 0) n = allowedCores();
  return std::clamp(std::min(n, count), 1, kMaxThreads);
}

void nv::forEachItem(int count, const std::function<void(int)>& work, const std::function<void()>& done) {
  const int n = workerThreads(count);
  if (n <= 1 || workerState.active) {
    for (int i = 0; i < count; ++i) {
      work(i);
      done();
    }
    return;
  }
  // A copy of the engine thread's per-thread tables as they are now, which
  // every worker starts from (the engine thread goes on changing its own).
  std::vector<std::vector<unsigned char>> seeds(kThreadTableCount);
  for (std::size_t k = 0; k < kThreadTableCount; ++k) {
    const auto* p = static_cast<const unsigned char*>(kThreadTables[k].address());
    seeds[k].assign(p, p + kThreadTables[k].size);
  }
  std::atomic<int> next{0};
  std::atomic<int> finished{0};
  std::vector<unsigned> evaluations(static_cast<std::size_t>(n), 0u);
  auto run = [&] {
    for (int i = next.fetch_add(1, std::memory_order_relaxed); i < count;
         i = next.fetch_add(1, std::memory_order_relaxed)) {
      work(i);
      finished.fetch_add(1, std::memory_order_release);
    }
  };
  std::vector<std::thread> threads;
  threads.reserve(static_cast<std::size_t>(n - 1));
  for (int t = 1; t < n; ++t) {
    try {
      threads.emplace_back([&, t] {
        for (std::size_t k = 0; k < kThreadTableCount; ++k)
          std::memcpy(kThreadTables[k].address(), seeds[k].data(), kThreadTables[k].size);
        workerState.active = 1;
        workerState.evaluations = 0;
        run();
        evaluations[static_cast<std::size_t>(t)] = workerState.evaluations;
      });
    } catch (const std::system_error&) {
      break;  // the items left are taken by the threads that did start
    }
  }
  int reported = 0;
  auto report = [&] {
    for (const int f = finished.load(std::memory_order_acquire); reported < f; ++reported) done();
  };
  for (int i = next.fetch_add(1, std::memory_order_relaxed); i < count;
       i = next.fetch_add(1, std::memory_order_relaxed)) {
    work(i);
    finished.fetch_add(1, std::memory_order_release);
    report();
  }
  for (std::thread& thread : threads) thread.join();
  report();
  unsigned total = 0;
  for (unsigned e : evaluations) total += e;
  MODELSTATE.EVALCOUNT = static_cast<int>(static_cast<unsigned>(MODELSTATE.EVALCOUNT) + total);
}

}  // namespace nuvek
