// The solution file: the model clock and every module's record in their
// fixed order, the window record, and the pen strokes of the layout file;
// with the helpers every module record shares.
#include <cstring>
#include <string>

#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/polygon.h"
#include "engine/areas/aquitards.h"
#include "engine/areas/areas.h"
#include "engine/command/results.h"
#include "engine/command/common.h"
#include "engine/command/entry.h"
#include "engine/command/lineio.h"
#include "engine/command/modelstate.h"
#include "engine/command/sequence.h"
#include "engine/command/start.h"
#include "engine/curvilinear/curvilinear.h"
#include "engine/curvilinear/strings.h"
#include "engine/density/density.h"
#include "engine/elements/doublets.h"
#include "engine/elements/droots.h"
#include "engine/elements/linesinks.h"
#include "engine/elements/superblocks.h"
#include "engine/elements/wells.h"
#include "engine/output/draw.h"
#include "engine/output/records.h"
#include "engine/solver/state.h"
#include "engine/varel/varel.h"
#include "engine/warel/besselwells.h"
#include "engine/warel/warel.h"

namespace nuvek {

NV_CONSTINIT RsState RSSTATE;

// ---------------------------------------------------------------------------
// Helpers of the module records
// ---------------------------------------------------------------------------

void rs::refuse(std::initializer_list<std::string> lines) {
  int i = 0;
  for (const std::string& line : lines) io::messageSet(++i, line);
  IOLINE(STREAM_ERROR, i);
}

void rs::Io::xy(double& x, double& y) {
  std::complex<double> z(x, y);
  c16(&z);
  if (reading() && ok()) {
    x = z.real();
    y = z.imag();
  }
}

void rs::Io::invalid(const char* record) {
  refuse({std::string("+++INVALID ") + record + " RECORD IN SOLUTION FILE; I/O ABORTED+++"});
  status_ = -2;
}

bool rs::Io::count(int& value, int max, const char* record) {
  i4(&value);
  if (!ok()) return false;
  if (value < 0 || value > max) {
    invalid(record);
    return false;
  }
  return true;
}

bool rs::Io::within(int value, int lo, int hi, const char* record) {
  if (value >= lo && value <= hi) return true;
  invalid(record);
  return false;
}

// ---------------------------------------------------------------------------
// The solution file
// ---------------------------------------------------------------------------

namespace {

// The first reserved word of the aquifer record carries the layers whose
// density switch is on while they hold no density point: the density record
// gives every other switch, and the heads of such a layer were solved with
// its switch on. The word holds "VD" in its upper half and the layers as
// bits in its lowest six. A model without such a layer writes the word as
// it was read (zero unless a file brought another value), so that the
// files saved before read as they did and a file read and saved again keeps
// its bytes.
constexpr int kSwitchesTag = 0x56440000;
constexpr int kSwitchesBits = 0x3F;
static_assert(VDMAXLAY <= 6, "a bit for each layer below the tag");

bool carriesSwitches(int word) { return (word & ~kSwitchesBits) == kSwitchesTag && (word & kSwitchesBits) != 0; }

int switchesWord(int read) {
  const int layers = vd::switchesWithoutPoints();
  if (layers != 0) return kSwitchesTag | layers;
  return carriesSwitches(read) ? 0 : read;
}

}  // namespace

void rs::reservedWords(Io& io) {
  int words[20];
  std::memcpy(words, RSSTATE.reserved, sizeof words);
  if (!io.reading()) words[0] = switchesWord(words[0]);
  io.i4(words, 20);
  if (io.reading() && io.ok()) std::memcpy(RSSTATE.reserved, words, sizeof words);
}

namespace {

using Record = void (*)(int& direction, int& unit, int& status);

// The variable-strength area elements reach their record through the
// gateway that hands them the engine's work arrays.
void varelRecord(int& direction, int& unit, int& status) { GUZYRESTART(direction, unit, status); }

// The module records in file order, after the time header.
constexpr Record kRecords[] = {
    RSAQUIFERIO, RSAQUITARDIO, RSPOLYGONIO, RSSUPERBLOCKIO, RSREFERENCEIO, RSGIVENIO,
    RSWELLIO,    RSLINESINKIO, RSAREAIO,    RSBESSELIO,     RSDROOTIO,     RSDOUBLETIO,
    RSCURVEIO,   RSSTRINGIO,   varelRecord, RSWARELIO,      VDRSTIO,
};
static_assert(sizeof kRecords / sizeof kRecords[0] == 17, "seventeen module records follow the time header");

void timeHeader(rs::Io& io) {
  ModelState& m = MODELSTATE;
  io.r8(&m.TIME);
  io.r8(&m.TIME2);
  io.i4(&m.NSTEPS);
  io.i4(&m.ISTEP);
  io.r8(&m.TSTEP);
}

}  // namespace

void RSHEADGUARD(int&, int&, int&, int&) {}

void RSMODELIO(int& direction, int& unit, int& status) {
  if (status == 0) {
    if (direction == RSREAD) seq::resetForRead();
    rs::Io io(direction, unit, status);
    timeHeader(io);
    for (Record record : kRecords) {
      if (status != 0) break;
      record(direction, unit, status);
    }
    if (status == 0) {
      // A model read is a model changed: the next solve checks it afresh.
      // Its strengths are those it was saved with, taken as its solution
      // (the file has no room to say whether they were out of date). A
      // solution written is a result of the command.
      if (direction == RSREAD) {
        if (carriesSwitches(RSSTATE.reserved[0])) vd::switchOn(RSSTATE.reserved[0] & kSwitchesBits);
        SVINVALID();
        nv::solutionUpToDate();
        aq::resetCaches();
      } else {
        nv::resultsWritten();
      }
      return;
    }
  }
  // A write that fails leaves the model as it is: a full disk must not cost
  // the model in memory. A read that fails never leaves a model half read:
  // the read's own reset runs again, without RESE's messages and keeping
  // what a read keeps (the window among it, which the shell's canvas shows),
  // as nothing of the file has been taken.
  if (direction == RSREAD) seq::resetForRead();
}

void RSWINDOWIO(int& direction, int& unit, int& status) {
  if (status != 0) return;
  int head = PLHEADWORDS;
  RSBUFIO(out::plotStateWords(), head, unit, direction, status);
  if (status != 0) return;
  int block = PLBLOCKWORDS;
  RSBUFIO(out::plotBlock(), block, unit, direction, status);
}

// ---------------------------------------------------------------------------
// The layout file
// ---------------------------------------------------------------------------

void RSLAYOUTIO(int& direction, int& unit, int& status) {
  const int layer = MNACTLAYER();
  if (status == 0 && layer == 1) GVLAYOUTIO(direction, unit, status);
  if (status == 0) WLLAYOUTIO(direction, unit, status);
  if (status == 0) LSLAYOUTIO(direction, unit, status, layer);
  if (status == 0) ARLAYOUTIO(direction, unit, status, layer);
  // Well-area elements and Bessel wells draw nothing here.
  if (status == 0) DRLAYOUTIO(direction, unit, status);
  // Doublets draw nothing here.
  if (status == 0) CULAYOUTIO(direction, unit, status, layer);
  if (status == 0) {
    int flag = 0;
    VALAYOUTIO(direction, unit, status, flag);
  }
}

}  // namespace nuvek
