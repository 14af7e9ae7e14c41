// Worker threads for loops over independent points (the nodes of a grid).
//
// The engine is driven from one thread. A loop whose items are independent
// may hand them to worker threads that all join before the loop returns;
// everything else (progress ticks, messages, the shell) stays on the
// engine's thread. What field evaluation keeps between calls (its one-entry
// caches and the evaluation counter) is per thread: the per-thread tables
// of the registry (kThreadTables), which each worker copies from the engine
// thread's when it starts, so that it sees the caches exactly as a serial
// run would have them. Every item computes the same value on any thread,
// so results equal the serial run's bit for bit.
#pragma once

#include <functional>

namespace nuvek {

namespace nv {

// The number of threads a loop may use, the engine's own included: 0 takes
// one per core the process may run on (its affinity mask), 1 runs every
// loop serially.
struct WorkerSettings {
  int THREADS = 0;
};
extern WorkerSettings WORKERS;

// Per thread: whether this thread is a worker, and the field evaluations it
// made, which the engine thread adds to the model's counter at the join.
struct WorkerState {
  int active = 0;
  unsigned evaluations = 0;
};
extern thread_local WorkerState workerState;

// Runs work(item) for item = 0 .. count-1, on the workers and the calling
// thread, in any order; calls done() on the calling thread once per finished
// item, the last ones before returning. Falls back to fewer threads (at
// worst to a serial run) when the system refuses a thread.
void forEachItem(int count, const std::function<void(int)>& work, const std::function<void()>& done);

// The threads a loop of count items would use.
int workerThreads(int count);

// The processors of the process's affinity mask.
int allowedCores();

}  // namespace nv

}  // namespace nuvek
