// The layer values: the shell's window on the layer state the engine keeps
// (the current layer and side, the separating bed, the number of layers),
// asked of the engine every time and never cached; the per-kind changed
// flags through which edited model objects reach the engine; and the
// defaults of new elements.
//
// Boundary n is the top of layer n and the bottom of layer n - 1; separating
// bed s lies between layers s and s + 1.
#pragma once

#include "gui/model/TypeTable.h"

namespace aem {

class Values_c {
 public:
  virtual ~Values_c() = default;

  // The engine's layer state.
  int Layer() const;
  // 1 when the current side is the top of the current layer.
  int TopBoundary() const;
  const char* BoundaryName() const;
  int Boundary() const;
  int INumOfLayers() const;
  int IMaxNumOfLayers() const;
  // The separating bed of the current side: layer - 1 on the top, else the
  // layer; kept in m_sbed.
  int SBed();
  static int SBed(int isTop, int layer);
  // 1 when the bed is the top of the layer, 0 when it is its bottom.
  static int LTop(int sbed, int layer);

  // Make the layer current in the engine (nothing when it is already).
  void PutILayer(int layer);
  // Make the side of the current layer that the boundary names current.
  void PutBoundary(int boundary);

  // Raises the flags of the kind and of the kinds that depend on it;
  // ignored for kind 0 and while the console runs an engine command.
  void SetChanged(int kind);
  // Lowers the flag of a family's kind or of the engine's kinds alone.
  void ClearChanged(int kind);
  // Some flag of the families' kinds is raised.
  bool HasChanges() const;
  bool Changed(int kind) const;

  int m_sbed = 1;
  double m_givenVarelStrength = 0.001;
  double m_resVarelThickness = 5.0, m_resVarelResistance = 1000.0, m_resVarelHead = 20.0;
  double m_leakyVarelResistance = 1000.0, m_leakyVarelPorosity = 0.3;
  int m_curviToolActive = 0;
  int m_doubletOrder = 6;
  double m_doubletOverspec = 4.0;
  int m_curviOrder = 6;
  double m_curviOverspec = 4.0;
  int m_curviSwitch = 0;
  int m_curviToolFlag = 0;

 private:
  // Flags by kind (the engine's kinds are cleared and never read).
  int m_changed[kKindCount] = {};
};

// The registered view's layer values; null without one.
Values_c* TheValues();

}  // namespace aem
