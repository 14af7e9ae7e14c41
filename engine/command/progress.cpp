// Progress display.
#include "engine/command/progress.h"

#include <cstring>
#include <string>

#include "engine/command/bridge.h"
#include "engine/command/command_internal.h"
#include "engine/command/fmt.h"

namespace nuvek {

NV_CONSTINIT cmd::Progress cmd::progress;

namespace {

cmd::Progress& g_progress = cmd::progress;

void setField(int t) { std::memcpy(g_progress.field, fmt::iw(t, 4).data(), 4); }

void putField() {
  for (char c : g_progress.field) IOPUTCHAR(c);
  IOPUTCHAR(' ');
}

}  // namespace

void IOPROGSTART(int& cancel) {
  cancel = GUCANCEL();
  g_progress.dots = 0;
  g_progress.ticks = 0;
  std::memset(g_progress.field, ' ', 4);
  IOPUTEOL();
}

void IOPROGTICK(int n) {
  if (g_progress.ticks == 0) IOPUTEOL();
  GUYIELD();
  const int t = g_progress.ticks;
  setField(t);
  if (g_progress.dots == 0) putField();
  g_progress.dots += 1;
  g_progress.ticks += 1;
  if (g_progress.dots > n) {
    g_progress.dots = 1;
    IOPUTEOL();
    setField(t);
    putField();
  }
  IOPUTCHAR('.');
}

void IOPUTCHAR(char c) {
  GUCONCHAR(static_cast<unsigned char>(c));
  g_progress.chars += 1;
}

void IOPUTEOL() {
  GUCONCHAR(13);
  g_progress.chars = 0;
}

}  // namespace nuvek
