// The model container: the shell's whole model of input mode. It owns every
// model object, filed by its family (the family parts of Families.h keep
// their own lists in stores the container owns), and the selection list of
// the objects under edit. Every frame the view lets it send the families
// whose changed flag is raised to the engine (ToNUVEK) and, when an engine
// command changed the model, read the engine's tables back (FromNUVEK). It
// draws the whole model, un-highlights and deletes the user's selection.
//
// Neither transfer runs while a frame runs inside an engine call (the
// engine's yields, the console's sub-loop): the next top-level frame does
// it.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "gui/model/Families.h"
#include "gui/model/Point2d.h"
#include "gui/store/InfArray.h"

namespace aem {

class AEMObject_c;
class Geometry_c;
class BoundingPolygon_c;
struct ModelFileResult;

class ArrayContainer_c {
 public:
  ArrayContainer_c();
  // Draws the whole model (Algorithms of the container).
  virtual void Draw();
  // Deletes every object of every family.
  virtual ~ArrayContainer_c();
  ArrayContainer_c(const ArrayContainer_c&) = delete;
  ArrayContainer_c& operator=(const ArrayContainer_c&) = delete;

  // ---- Transfers ----
  // Sends every family whose changed flag is raised, in the parts' order;
  // the parts' checks run on every call.
  void ToNUVEK();
  // Reads back every family whose engine module reports a change, then sets
  // the modules' marks to 0 and lowers the changed flags they stand for.
  // With keepMarks (the engine waits for a line in the middle of a command)
  // the marks stay for the read-back after the command: its later lines may
  // change the same families without raising their marks again. The changed
  // flags are lowered all the same, so that the engine's refresh of a family
  // in the middle of the command does not send it the shell's copy.
  void FromNUVEK(bool keepMarks = false);
  // A read-back that left the shell's objects unlike the engine's tables
  // asks for the kind to be sent again: its changed flag is raised once the
  // engine's marks have lowered the flags after the read-back.
  void SendAgainAfterReadBack(int kind) { m_sendAgain.push_back(kind); }
  // Some engine module holds a non-zero mark.
  bool EngineDataChanged() const;
  // One part's check and transfer when it changed (the engine's refresh
  // callbacks, in the middle of its commands: a part that did not change
  // is neither checked nor sent, so that nothing of the window, a check's
  // box or its mended selection, comes between the lines of a module's
  // input).
  void SendPart(Part part);
  // The parts' model checks (before each typed command, without messages).
  void RunChecks(int report);
  void BuildLayerLists();
  void RefreshLayer();

  // ---- Drawing ----
  void DrawHighlighted();
  void DrawSelection();

  // ---- The selection list: objects under edit ----
  void Select(AEMObject_c* object);
  void Deselect(AEMObject_c* object);
  // In the list, or the draft (shown as selected).
  bool IsSelected(const AEMObject_c* object) const;
  // The list's model objects, never the draft: what acts on the selection
  // (the choice of a new element's polygon, the removal of the selected
  // polygons) cannot take a tool's open shape for a model object.
  int NumSelected() const { return m_numSelected; }
  AEMObject_c* Selected(int i) const;
  // An object being deleted leaves the list (or stops being the draft)
  // without being drawn.
  void Forget(const AEMObject_c* object);

  // ---- The draft: a shape a tool builds over several clicks ----
  // The object that holds a tool's open shape ("+P"'s outline in the spare
  // polygon slot): no model object until the click that finishes it. It is
  // drawn and snapped to as a selected object, but it stands in no list
  // that the model's actions read; null when no shape is open.
  void PutDraft(AEMObject_c* draft);
  AEMObject_c* Draft() const { return m_draft; }

  // ---- The user's selection (highlighted objects) ----
  void UnselectAll();
  void PrepareDeleteSelected();
  void DeleteSelected();
  void HighlightElement(AEMObject_c* element);
  // Deletes the object through its family; false when no family holds it.
  bool DeleteObject(AEMObject_c* object);

  // ---- Families ----
  FamilyStore* Store(Part part) const { return m_stores[static_cast<int>(part)].get(); }
  int Count(Part part) const;
  // An object as a tool keeps it across frames, and the object again (null
  // when it has gone).
  ObjectRef RefOf(const AEMObject_c* object) const;
  AEMObject_c* Resolve(const ObjectRef& ref) const;
  // One pass of the edit tool's pick over the parts in their pick order;
  // true when a part stops the pick.
  bool Pick(int pass, const Point2d& point, double tolerance, PickResult& result);

  // The step at which segments are sampled against polygons.
  double SampleStep() const { return 10.0; }
  // The curvilinear element the new-string tool is building.
  void PutActiveCurviElement(Geometry_c* element) { m_activeCurviElement = element; }

  // The bounding polygon (null when none). The engine exchanges it as
  // points in pairs (each node, then its second point), the codes of its
  // name and a value: on the way out 1 when the nodes are mapped, on the
  // way in the flag that forces a polygon in.
  BoundingPolygon_c* GetBoundingPolygon() const { return m_boundingPolygon.get(); }
  bool HasBoundingPolygon() const { return m_boundingPolygon != nullptr; }
  void BoundingPolygonToEngine(double* points, int* count, int* codes, int* length, int* value) const;
  // Replaces the polygon by the nodes of the points; count 0 removes it. A
  // node at the origin (which has no second point) discards the polygon
  // with a message, keeping the current one.
  BoundingPolygon_c* PutBoundingPolygon(const double* points, int count, const int* codes, int length, int force);
  void DeleteBoundingPolygon();
  // The two settings that choose the second point of a node (dilogarithm)
  // and refuse unforced polygons; no action of the shell sets them.
  bool m_boundMapped = false, m_boundStrict = false;

  // ---- The model file (ModelFile.cpp) ----
  // The whole model, or the highlighted objects only.
  ModelFileResult WriteModel(const std::string& path);
  ModelFileResult WriteSelectedModel(const std::string& path);
  // The "given" block: ponds, rain and uniform flow, when the model has any.
  void WriteGivenBlock(std::FILE* file);
  // The engine's variable-density settings, when some layer has density
  // points.
  void WriteDensitySettings(std::FILE* file);

  // The model file being written (null while none is).
  std::FILE* ModelFile() const { return m_file; }
  void PutModelFile(std::FILE* file) { m_file = file; }

  unsigned ToCount() const { return m_toCount; }
  unsigned FromCount() const { return m_fromCount; }

 private:
  bool PartChanged(const ShellPart& part) const;
  void SendIfChanged(const ShellPart& part);
  void LowerChangedFlags(bool zeroMarks);
  void DrawEngineMap(int pen);
  bool TransfersBlocked() const;
  bool ReadBackBlocked() const;

  Geometry_c* m_activeCurviElement = nullptr;
  AEMObject_c* m_draft = nullptr;
  std::FILE* m_file = nullptr;
  bool m_transferBusy = false;
  unsigned m_toCount = 0, m_fromCount = 0;
  std::vector<int> m_sendAgain;
  InfArray<AEMObject_c*> m_selection{10, nullptr};
  int m_numSelected = 0;
  std::unique_ptr<FamilyStore> m_stores[kNumParts];
  std::unique_ptr<BoundingPolygon_c> m_boundingPolygon;
};

// The registered view's container; null without one.
ArrayContainer_c* TheArrayContainer();

}  // namespace aem
