// The solution, grid and layout files: the buffered binary record stream,
// the file transfer and the IO command. The routines other modules call of
// the record modules.
#pragma once

#include <complex>
#include <cstdint>
#include <initializer_list>
#include <string>

namespace nuvek {

// A transfer routine of the file transfer: array, dimension, direction, the
// unit of the stream the transfer has begun, status.
using GridTransfer = void (*)(float* grid, int& ngrid, int& direction, int& unit, int& status);

// Files.
void RSFILEXFER(GridTransfer transfer, float* array, int& dim, int& direction, int& status, int& prefixKind);
void IO(float* grid, int& ngrid, int& direction);

// ---------------------------------------------------------------------------
// The buffered record stream: items of any size packed as 16-bit words into
// one block of 12,800 words, written and read as records of 25,600 bytes of a
// sequential unformatted file. One stream at a time. Direction 41 (")")
// writes, 73 ("I") reads. Once the status is non-zero every later transfer of
// the stream moves nothing.
// ---------------------------------------------------------------------------

constexpr int RSBLOCKBYTES = 25600;
constexpr int RSBLOCKWORDS = 12800;
constexpr int RSWRITE = 41;
constexpr int RSREAD = 73;
constexpr int RSBUSY = -13;  // a stream was begun while another was open

struct BufferBlock {
  std::uint16_t block[RSBLOCKWORDS] = {};
  int position = 0;      // words of the block already used
  int inProgress = 0;    // logical: a stream is open
};
extern BufferBlock BUFFERBLOCK;

void RSBUFBEGIN(int& direction, int& unit, int& status);
void RSBUFEND(int& direction, int& unit, int& status);

// The transfers: (array, count, unit, direction, status), by item size.
void RSBUFC16(std::complex<double>* items, int& n, int& unit, int& direction, int& status);
void RSBUFC16B(std::complex<double>* items, int& n, int& unit, int& direction, int& status);
void RSBUFR8(double* items, int& n, int& unit, int& direction, int& status);
void RSBUFD(double* items, int& n, int& unit, int& direction, int& status);
void RSBUFC8(std::complex<float>* items, int& n, int& unit, int& direction, int& status);
void RSBUFC8B(std::complex<float>* items, int& n, int& unit, int& direction, int& status);
void RSBUFR4A(void* items, int& n, int& unit, int& direction, int& status);
void RSBUFR4B(void* items, int& n, int& unit, int& direction, int& status);
void RSBUFR4C(void* items, int& n, int& unit, int& direction, int& status);
void RSBUFR(float* items, int& n, int& unit, int& direction, int& status);
void RSBUFI4(int* items, int& n, int& unit, int& direction, int& status);
void RSBUFIO(void* items, int& n, int& unit, int& direction, int& status);

// ---------------------------------------------------------------------------
// The solution file: the model clock, every module's record in a fixed
// order, then the window record (or the grid record). The layout file: the
// model's geometry in the active layer as pen strokes.
// ---------------------------------------------------------------------------

// The file identification check of the transient save (status 101 or 102:
// do not write). No identification is configured: it never refuses.
void RSHEADGUARD(int& direction, int& unit, int& status, int& flag);
// The whole model inside a stream the caller has begun. A read that fails
// leaves the model reset, never half read; a write that fails leaves the
// model as it is.
void RSMODELIO(int& direction, int& unit, int& status);
// The 78 words of the window and plot state; nothing when status is set.
void RSWINDOWIO(int& direction, int& unit, int& status);
// The pen strokes of the layout file (written only).
void RSLAYOUTIO(int& direction, int& unit, int& status);

// Reserved words of the aquifer record: zeros until a file is read, then the
// values it held, written back as they were read; the first one carries the
// density switches that the density record does not give
// (rs::reservedWords).
struct RsState {
  int reserved[20] = {};
};
extern RsState RSSTATE;

// Stroke codes of the layout file.
constexpr int RSMOVE = 0;
constexpr int RSDRAW = 1;
constexpr int RSWELL = -1;
constexpr int RSPOND = -2;

// ---------------------------------------------------------------------------
// Helpers of the module records: one object per record call, moving items
// of each type in the record's direction and refusing counts.
// ---------------------------------------------------------------------------

namespace rs {

class Io {
 public:
  Io(int& direction, int& unit, int& status) : dir_(direction), unit_(unit), status_(status) {}
  bool reading() const { return dir_ == RSREAD; }
  bool ok() const { return status_ == 0; }
  int& status() { return status_; }
  int& direction() { return dir_; }
  int& unit() { return unit_; }

  void i4(int* a, int n = 1) { RSBUFI4(a, n, unit_, dir_, status_); }
  void l4(int* a, int n = 1) { RSBUFR4B(a, n, unit_, dir_, status_); }
  void r4(float* a, int n = 1) { RSBUFR(a, n, unit_, dir_, status_); }
  void r8(double* a, int n = 1) { RSBUFR8(a, n, unit_, dir_, status_); }
  void c8(std::complex<float>* a, int n = 1) { RSBUFC8(a, n, unit_, dir_, status_); }
  void c16(std::complex<double>* a, int n = 1) { RSBUFC16(a, n, unit_, dir_, status_); }
  // n items of four characters.
  void chars(char* a, int n) { RSBUFR4A(a, n, unit_, dir_, status_); }
  // n labels of 16 characters.
  void labels(char (*a)[16], int n) { chars(&a[0][0], 4 * n); }
  // A pair of doubles held apart (x, y), moved as one complex item.
  void xy(double& x, double& y);
  // One stroke of the layout file: its code and its point.
  void stroke(int code, std::complex<float>& z) {
    i4(&code);
    c8(&z);
  }

  // A count moved and checked against 0..max at once. Above max: the
  // record's own lines and `code`; below 0: one line naming the record.
  // False (status set) when refused or when the transfer failed.
  template <class Lines>
  bool count(int& value, int max, const char* record, Lines&& tooMany, int code = -2) {
    i4(&value);
    if (!ok()) return false;
    if (value > max) {
      tooMany(value);
      status_ = code;
      return false;
    }
    if (value < 0) {
      invalid(record);
      return false;
    }
    return true;
  }
  // A count that has no message of its own: refused with the one line.
  bool count(int& value, int max, const char* record);
  // A value read that names no entry of its table (an index, a layer): the
  // one-line refusal; true when the value lies in lo..hi.
  bool within(int value, int lo, int hi, const char* record);
  // Writes "+++INVALID <record> RECORD IN SOLUTION FILE; I/O ABORTED+++" and
  // sets the status to -2.
  void invalid(const char* record);

 private:
  int& dir_;
  int& unit_;
  int& status_;
};

// The message lines of a refusal, written to the ERROR stream at once.
void refuse(std::initializer_list<std::string> lines);

// The twenty reserved words of the aquifer record (RSSTATE).
void reservedWords(Io& io);

}  // namespace rs

}  // namespace nuvek
