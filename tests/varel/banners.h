// The VAREL menu's banners as the console shows them, in both modes.
#pragma once

#include <string>
#include <vector>

#include "engine/command/fmt.h"

using namespace nuvek;

namespace varel_test {

// One string per console line, in printing order. Callers use the whole list to look for the
// banner and element 0, the title, to count how often it was shown. Spacing and brackets are part
// of the compared text.
inline std::vector<std::string> approximateBanner(int layer) {
  // The layer number fills four columns, so layer 1 reads "Layer=   1".
  return {"\\\\\\  Module=VAREL ELEMENT; Layer=" + fmt::iw(layer, 4) + " Level=1, Routine:INPUT APPROXIMATE ///",
          "<LAYER>(NR)<TOP><BOTTOM><LKUP>(<ON>/<OFF>)[<LRES>/<RRES>]<HELP>",
          "<GIVEN>[<POLY>/<CONSTANT>[<POLY>]]<LEAK>[POLY]<RESISTANCE>[POLY]<MRES>[POLY]",
          "<STORAGEVAREL>[POLY]<PUTAT><POLYGON>[/KEY]",
          "<APTERMS>(N)<OVERFOLD>(N)<FAR>(FACTOR)<FTERMS>(N)NODETOL>[TOL]",
          "<THICKNESS>(H)<POROSITY>(n)<HELP><RESET><RETURN>",
          "<DRAW>[<GIVEN>/<RESIS>/<MRES>/<LEAK>/<STORAGE>/<ON>/<OFF>]",
          "[<TOP>/<BOT>/<ALL>][<ON>/<OFF>]"};
}

// The title is spaced and punctuated differently from the approximate one, so a test can tell the
// modes apart by that line alone. This menu lists ROOT, ZMFAR and CFAR, but not APTERMS or
// OVERFOLD.
inline std::vector<std::string> exactBanner(int layer) {
  return {"\\\\\\  Module=VAREL ELEMENT; Layer=" + fmt::iw(layer, 4) + "       Level=1   Routine:INPUT      ///",
          "<LAYER>(NR)<TOP><BOTTOM><LKUP>(<ON>/<OFF>)[<LRES>/<RRES>]<ROOT>(Y1,Y2)",
          "<GIVEN>[<POLY>/<CONSTANT>[<POLY>]]<LEAK>[POLY]<RESISTANCE>[<POLY]<MRES>[POLY]",
          "<STORAGEVAREL>[POLY]<PUTAT><POLYGON>[/KEY]",
          "<THICKNESS>(H)<POROSITY>(n)<HELP><FAR>(R)<ZMFAR>(R)",
          "<CFAR>(NDIST)<TERMSLI2S>(N)<RESET><RETURN><FTERMS>(N)<FCTERMS>(N)<DZYTOL>(R)",
          "<DRAW>[<GIVEN>/<RESIS>/<MRES>/<LEAK>/<STORAGE>/<ON>/<OFF>]",
          "[<TOP>/<BOT>/<ALL>][<ON>/<OFF>]",
          "<FZMTERMS>(N)<NODETOL>[TOL]",
          "<APPROXIMATE><EXACT>"};
}

}  // namespace varel_test
