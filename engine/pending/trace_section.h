// Placeholder of the section view and section points of the SECTION command
// (pathline tracing and sections), until that module is built: the values the
// aquifer's section curves read, with their defaults.
#pragma once

constexpr int SCMAXPOINTS = 5000;  // points of a section

struct ScSettings {
  float VFAC;                // vertical factor: every ordinate is drawn as value x VFAC
  int NSECT1;                // number of points along the section
  float SECTX[SCMAXPOINTS];  // distance of point j from the first end
};
extern ScSettings SCSETTINGS;
