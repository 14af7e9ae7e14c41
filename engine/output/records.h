// The solution, grid and layout files: the buffered binary record stream,
// the file transfer and the IO command. The routines other modules call of
// the record modules.
#pragma once

#include <complex>
#include <cstdint>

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

// The records the solver's transient save writes: the file identification
// check (status 101 or 102: do not write), the whole model and the window
// record.
void RSHEADGUARD(int& direction, int& unit, int& status, int& flag);
void RSMODELIO(int& direction, int& unit, int& status);
void RSWINDOWIO(int& direction, int& unit, int& status);
