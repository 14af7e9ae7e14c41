// The engine's program-start state for the tests.
//
// Before every test of a test program (fixture or not) the tables of the
// engine's registry are brought back to their program-start values and
// every logical unit is closed, so that no test depends on what another
// left behind. A listener does it; tests need not call anything.
#pragma once

#include <cstddef>
#include <vector>

namespace nuvek_test {

// Brings every table of the registry but the scratch entries back to its
// program-start values and closes every unit. The start values are copied
// once, when the first test starts; a program that runs a single test keeps
// no copy, and then only the units are closed.
void restoreStartState();
// Whether the start values were copied.
bool startStateKept();
// Copies the start values if no copy was kept yet. Call it first thing in a
// test's set-up: the tables then hold their start values, brought back by
// the restore before the test or, in a program that runs one test, as the
// program started.
void keepStartState();
// The start values of a table of the registry (empty for scratch).
const std::vector<unsigned char>& startBytes(std::size_t table);
// The start values of the engine thread's copy of a per-thread table.
const std::vector<unsigned char>& startThreadBytes(std::size_t table);

// Bytes copied by one restore.
std::size_t startStateBytes();

}  // namespace nuvek_test
