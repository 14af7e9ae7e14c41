// Progress display.
#include "engine/command/progress.h"

#include <cstring>
#include <string>

#include "engine/command/bridge.h"
#include "engine/command/command_internal.h"
#include "engine/command/fmt.h"

namespace nuvek {

// Prints a progress display through the console, one character at a time, from counters kept in
// cmd::progress. IOPROGSTART resets them and must run before the first IOPROGTICK.
NV_CONSTINIT cmd::Progress cmd::progress;

namespace {

void setField(int t) { std::memcpy(cmd::progress.field, fmt::iw(t, 4).data(), 4); }

void putField() {
  for (char c : cmd::progress.field) IOPUTCHAR(c);
  IOPUTCHAR(' ');
}

}  // namespace

void IOPROGSTART(int& cancel) {
  cancel = GUCANCEL();
  cmd::progress.dots = 0;
  cmd::progress.ticks = 0;
  std::memset(cmd::progress.field, ' ', 4);
  IOPUTEOL();
}

// A row holds n dots, headed by the ticks before it: with n = 50, tick 51 raises dots to 51, so it
// starts a row headed 50.
void IOPROGTICK(int n) {
  if (cmd::progress.ticks == 0) IOPUTEOL();
  GUYIELD();
  const int t = cmd::progress.ticks;
  setField(t);
  if (cmd::progress.dots == 0) putField();
  cmd::progress.dots += 1;
  cmd::progress.ticks += 1;
  if (cmd::progress.dots > n) {
    cmd::progress.dots = 1;
    IOPUTEOL();
    setField(t);
    putField();
  }
  IOPUTCHAR('.');
}

void IOPUTCHAR(char c) {
  GUCONCHAR(static_cast<unsigned char>(c));
  cmd::progress.chars += 1;
}

void IOPUTEOL() {
  GUCONCHAR(13);
  cmd::progress.chars = 0;
}

}  // namespace nuvek
