// The model's bounding polygon: a closed polygon around the modelled area
// that the engine hands over, the shell keeps, draws and writes, and the
// engine reads back. Between the two, and in the model file, every node
// travels as a pair of points: the node, then a second point computed from
// it (the square of its complex logarithm; with a mapping the complex
// dilogarithm).
#pragma once

#include <cstdio>

#include "gui/PolygonArray.h"
#include "gui/model/Families.h"

namespace aem {

class BoundingPolygon_c : public PolygonBase_c {
 public:
  BoundingPolygon_c(const Point2d* nodes, int count, const int* nameCodes, int nameLength);

  // "polygon", "  input KEY", each node's pair of lines, "  return".
  void Write(std::FILE* file) override;
  void DrawSelectionState() override;
  int TypeCode() const override { return Code(Type::BoundingPolygon); }
  ContainerNode_c* Container() const override { return nullptr; }

  double SampleDistance() const { return m_sampleDistance; }

  // The second point of a node: (L^2 - t^2, 2 L t), L = ln |z|, t = arg z;
  // mapped: the dilogarithm of z. False for a node at the origin, whose
  // logarithm does not exist.
  static bool SecondPoint(const Point2d& z, bool mapped, Point2d& second);
  // The polygon's nodes are the pairs of a bounding-polygon block: every
  // node at an even place followed by its second point (as the engine's
  // polygon input keeps the block of a model file).
  static bool HoldsNodePairs(const PolygonBase_c& polygon);

 private:
  double m_sampleDistance = 10.0;
};

// The bounding polygon's part of the container's sequence. Read back: a
// polygon of the engine's store whose nodes are the pairs of a
// bounding-polygon block (the block of a model file read as commands)
// becomes the bounding polygon again instead of an ordinary polygon.
const ShellPart& BoundingPolygonPart();

}  // namespace aem
