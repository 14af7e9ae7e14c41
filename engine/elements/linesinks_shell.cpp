// The line-sinks out of the engine: drawing, label records of the layout
// file, the line-sink section of the model file, the tracer's line-element
// table and the segment pick of the shell's tools. None of them changes the
// table.
#include <cmath>
#include <string>

#include "engine/aquifer/aquifer.h"
#include "engine/command/bridge.h"
#include "engine/command/fmt.h"
#include "engine/command/units.h"
#include "engine/elements/linesinks.h"
#include "engine/elements/linesinks_internal.h"
#include "engine/output/draw.h"

namespace nuvek {

namespace {

using scomplex = std::complex<float>;
using dcomplex = std::complex<double>;

const LsTable& T = LSTABLE;

std::string e135(double v) { return fmt::pew(v, 13, 5); }

// The model file's reals of the single-precision table: 1PE13.5, with more
// digits where that would not read back to the float.
std::string real(float v) { return fmt::modelReal(v, 13, 5, true); }
std::string pair(const scomplex& z) { return " " + real(z.real()) + real(z.imag()); }
std::string pair(float a, float b) { return " " + real(a) + real(b); }

// The label as the model file writes it: a blank inside the brackets
// becomes "_", so that reading the line gives the label back (the parser
// takes "_" for a blank and a blank for the end of a word). The empty
// label, which the reader keeps as "[" alone, is written "[]": the blanks
// after a lone "[" would be read as the label's characters.
std::string modelLabel(int n) {
  std::string s = ls::label(n);
  const std::size_t open = s.find('['), close = s.find(']');
  if (open != std::string::npos && close == std::string::npos) return s.substr(0, open) + "[]";
  if (open != std::string::npos)
    for (std::size_t k = open + 1; k < close; ++k)
      if (s[k] == ' ') s[k] = '_';
  return s;
}

std::string valueWithLabel(float v, int n) { return " " + real(v) + " " + modelLabel(n); }

void modelLine(const std::string& text) { GUMODELLINE(text.data(), static_cast<int>(text.size())); }

}  // namespace

void LSDRAW(int& layer) {
  if (!ls::isLayer(layer)) return;
  for (int kind = LSKGIVEN; kind <= LSKMRES; ++kind) {
    for (int i = 1; i <= ls::count(layer, kind); ++i) {
      const int n = ls::number(layer, kind, i) - 1;
      PLDRAW(T.Z1[n].real(), T.Z1[n].imag(), 0);
      PLDRAW(T.Z2[n].real(), T.Z2[n].imag(), 1);
    }
  }
}

void LSLABELS(int& layer, int& unit) {
  if (!ls::isLayer(layer)) return;
  static const char* const headers[LSNKIND] = {
      "\"lin-sink given\" \"\" -2", "\"line-sink head\" \"\" -2", "\"line-sink resistance\" \"\" -2",
      "\"line-sink multi-resis\"  \"\" -2"};
  for (int kind = LSKGIVEN; kind <= LSKMRES; ++kind) {
    const std::string header = headers[kind - 1];
    for (int i = 1; i <= ls::count(layer, kind); ++i) {
      const int n = ls::number(layer, kind, i) - 1;
      const std::string a = e135(T.Z1[n].real()) + e135(T.Z1[n].imag());
      const std::string b = e135(T.Z2[n].real()) + e135(T.Z2[n].imag());
      lu::writeRecord(unit, header.data(), static_cast<int>(header.size()));
      lu::writeRecord(unit, a.data(), static_cast<int>(a.size()));
      lu::writeRecord(unit, b.data(), static_cast<int>(b.size()));
    }
  }
}

void LSWRITEMODEL() {
  if (T.COUNT == 0) return;
  modelLine("linesink");
  static const char* const kinds[LSNKIND] = {"  given", "  head", "  resistance", "  mresistance"};
  for (int kind = LSKGIVEN; kind <= LSKMRES; ++kind) {
    for (int layer = 1; layer <= LSMAXLAY; ++layer) {
      const int count = ls::count(layer, kind);
      if (count == 0) continue;
      modelLine("  layer" + fmt::iw(layer, 3));
      for (int i = 1; i <= count; ++i) {
        const int n = ls::number(layer, kind, i);
        const int j = n - 1;
        modelLine(kinds[kind - 1]);
        modelLine(pair(T.Z1[j]));
        modelLine(pair(T.Z2[j]));
        switch (kind) {
          case LSKGIVEN: modelLine(valueWithLabel(T.SIGMA[j], n)); break;
          case LSKHEAD: modelLine(valueWithLabel(T.HSTAR[j], n)); break;
          case LSKRESI:
            modelLine(pair(T.C1[j], T.HSTAR[j]));
            modelLine(valueWithLabel(T.WIDTH[j], n));
            break;
          default:
            modelLine(pair(T.C1[j], T.C2[j]));
            modelLine(pair(T.HSEP[j], T.HSTAR[j]));
            modelLine(valueWithLabel(T.WIDTH[j], n));
            break;
        }
      }
    }
  }
  modelLine("  return");
}

void LSTRFILL(int& nline, float* x1, float* y1, float* x2, float* y2, float* top, int* kind, int* layer,
              float* length, float* angle, float* width, float* porosity) {
  if (T.COUNT == 0) return;
  for (int L = 1; L <= LSMAXLAY; ++L) {
    for (int k = LSKGIVEN; k <= LSKMRES; ++k) {
      for (int i = 1; i <= ls::count(L, k); ++i) {
        const int n = ls::number(L, k, i) - 1;
        const int e = nline++;
        const scomplex a = T.Z1[n], b = T.Z2[n];
        x1[e] = a.real();
        y1[e] = a.imag();
        x2[e] = b.real();
        y2[e] = b.imag();
        top[e] = AQTOP(L, T.ZC[n]);
        kind[e] = 1;
        layer[e] = L;
        const scomplex d = b - a;
        length[e] = static_cast<float>(std::abs(dcomplex(d.real(), d.imag())));
        angle[e] = std::atan2(d.imag(), d.real());
        width[e] = T.WIDTH[n];
        porosity[e] = 0.0f;
      }
    }
  }
}

int LSNEARSEG(const dcomplex& z, const dcomplex& a, const dcomplex& b, dcomplex& nearest, double& distance,
              const double& tolerance) {
  const double l = std::abs(b - a);
  if (nv::isTrue(GUSAMEDBLE(l, 0.0))) {
    distance = std::abs(z - a);
    if (distance < tolerance) {
      nearest = a;
      return LTRUE;
    }
    return LFALSE;
  }
  const dcomplex Z = (2.0 * z - a - b) / (b - a);
  if (std::fabs(Z.real()) >= 1.0) return LFALSE;
  distance = l * std::fabs(Z.imag()) / 2.0;
  if (distance < tolerance) {
    nearest = (a + b + Z.real() * (b - a)) / 2.0;
    return LTRUE;
  }
  return LFALSE;
}

}  // namespace nuvek
