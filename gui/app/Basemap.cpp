// The base map: a PNG placed by its ".pgw" world file on a rectangle below
// every drawing, its brightness per mode, the toggle, the transform window
// and the Advanced settings menu.
#include "gui/app/Basemap.h"

#include <imgui.h>

#include <fstream>
#include <sstream>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "gui/GraphicsWindow.h"
#include "gui/NuvekConsole.h"
#include "gui/NuvekView.h"
#include "gui/dialogs/DialogRefusals.h"
#include "gui/ftran/FortranRoutines.h"
#include "gui/model/ShellSettings.h"
#include "gui/tools/Toolkit.h"
#include "gui/ui/ImGuiUtil.h"
#include "sre/Material.hpp"
#include "sre/Mesh.hpp"
#include "sre/RenderPass.hpp"
#include "sre/Shader.hpp"
#include "sre/Texture.hpp"

namespace aem {

namespace fs = std::filesystem;

namespace {

// A bare file name has no parent path, so the current folder is named instead: "site.png" gives
// the working directory, "maps/site.png" gives "maps". The error texts can then name a folder in
// either case.
std::string FolderText(const fs::path& path) {
  const fs::path folder = path.parent_path();
  return folder.empty() ? fs::current_path().string() : folder.string();
}

// Percent becomes a fraction shared by the three channels: 80 gives 0.8. Nothing here stops at 1,
// so 150 gives 1.5; the callers limit what was typed through LimitBrightness.
sre::Color Grey(int percent, float alpha) {
  const float v = static_cast<float>(percent) / 100.0f;
  return sre::Color(v, v, v, alpha);
}

// Seven digits follow the point, so 0.5 is written as 5.0000000e-01.
std::string Scientific(float value) {
  std::ostringstream o;
  o.setf(std::ios::scientific);
  o.precision(7);
  o.width(11);
  o << value;
  return o.str();
}

}  // namespace

int LimitBrightness(int percent) { return percent < 0 ? 0 : percent > 150 ? 150 : percent; }

// When the x and y scales differ, neither point lands exactly and the error is shared. Carrying
// (0,0) to (0,0) and (100,100) to (200,400) gives sx 2, sy 4 and scale 3, then translation (-50,
// 50): point 1 lands on (-50, 50) and point 2 on (250, 350). Both differences of the current
// points are divisors, so the points must differ in x and in y. The translation's z keeps its
// default of 0.
BasemapTransform TransformFromPoints(float x1, float y1, float x2, float y2, float x1p, float y1p, float x2p,
                                     float y2p) {
  const float sx = (x1p - x2p) / (x1 - x2);
  const float sy = (y1p - y2p) / (y1 - y2);
  BasemapTransform t;
  t.scale = (sx + sy) * 0.5f;
  t.translation.x = ((x1p - t.scale * x1) + (x2p - t.scale * x2)) * 0.5f;
  t.translation.y = ((y1p - t.scale * y1) + (y2p - t.scale * y2)) * 0.5f;
  return t;
}

// Starting from the loaded values makes a repeated call give the same result instead of adding up.
// With scale 2 and translation (10, 20, 0), a loaded location of (100, 50, -0.3) becomes (210,
// 120, -0.6): the whole vector is scaled, z included, while the z of the scaling is kept.
void ApplyBasemapTransform(const BasemapTransform& t, const glm::vec3& loadedLocation, const glm::vec3& loadedScaling,
                           glm::vec3& location, glm::vec3& scaling) {
  scaling = glm::vec3(t.scale * loadedScaling.x, t.scale * loadedScaling.y, loadedScaling.z);
  location = loadedLocation * t.scale + t.translation;
}

// ---------------------------------------------------------------------------
// The world file and the loading
// ---------------------------------------------------------------------------

bool NuvekView::ReadWorldFile(const fs::path& path, double* pixelSize, double* upperLeft, std::string& errorText) {
  std::ifstream in(path);
  if (!in) {
    errorText = "The file '" + path.filename().string() + "' could not be opened from\n\n" + FolderText(path) +
                "\n\nA '.pgw' file specifying pixel dimensions and the upper-left coordinate of the map is "
                "required to read in a basemap.\n";
    return false;
  }
  double rotation[2] = {};
  // The comma expression stores the message and then returns false; the same form serves the reads
  // below.
  if (!(in >> pixelSize[0])) return errorText = "Error getting x pixel dimension from .pgw file", false;
  if (!(in >> rotation[0] >> rotation[1])) return errorText = "Error reading rotations from .pgw file", false;
  // The rectangle is placed by a translation and a scaling alone, so a rotated image could not be
  // drawn in its true position.
  if (rotation[0] != 0.0 || rotation[1] != 0.0) {
    errorText = "A non-zero rotation is specified in the basemap .pgw file, which is not supported by NUVEK.";
    return false;
  }
  if (!(in >> pixelSize[1])) return errorText = "Error getting y pixel dimension from .pgw file", false;
  if (!(in >> upperLeft[0])) return errorText = "Error getting x coordinate from .pgw file", false;
  if (!(in >> upperLeft[1])) return errorText = "Error getting y coordinate from .pgw file", false;
  // A pixel without width or height gives the image no area: the drawing
  // window could not show it.
  if (!(pixelSize[0] > 0.0) || pixelSize[1] == 0.0) {
    // A negative y size is accepted, since LoadBasemap uses its absolute value.
    errorText = "The pixel dimensions in the basemap .pgw file must be a positive x size and a non-zero y size.";
    return false;
  }
  return true;
}

// Both files are checked before m_basemap is touched, so a failed check leaves an earlier map as
// it was. Each return must be preceded by EndPleaseWait, to match the call at the top.
bool NuvekView::LoadBasemap(const fs::path& path, std::string& errorText) {
  ShowPleaseWait("      Loading Basemap...      ");
  // The stream is a temporary opened only as a test, and it closes again at once.
  if (!std::ifstream(path)) {
    const std::string folder = FolderText(path);
    errorText = "The file '" + path.filename().string() + "' could not be opened from\n\n" + folder + "\n";
    // The '~' is expanded by a shell, not by file streams, so such a path fails even where the
    // folder exists.
    if (!folder.empty() && folder[0] == '~') errorText += "\nNote that the character '~' cannot be used in the path.\n";
    EndPleaseWait();
    return false;
  }
  fs::path world = path;
  world.replace_extension(".pgw");
  double pixel[2] = {}, corner[2] = {};
  if (!ReadWorldFile(world, pixel, corner, errorText)) {
    EndPleaseWait();
    return false;
  }
  // A world file gives the centre of the upper-left pixel. Half a pixel left and up leads to the
  // image's outer corner: with pixels of size 2, centre (101, 199) becomes corner (100, 200).
  corner[0] -= pixel[0] / 2.0;
  corner[1] += std::abs(pixel[1]) / 2.0;
  m_basemap.texture =
      sre::Texture::create().withFile(path.string()).withFilterSampling(true).withGenerateMipmaps(true).build();
  const float w = static_cast<float>(m_basemap.texture->getWidth()),
              h = static_cast<float>(m_basemap.texture->getHeight());
  // A 1000 by 500 image with pixels of size 2 and its corner at (100, 200) has half sizes 1000 and
  // 500 and centre (1100, -300). The canvas then runs from (100, -800) to (2100, 200).
  const float halfHeight = h * static_cast<float>(std::abs(pixel[1])) / 2.0f;
  const float centreY = static_cast<float>(corner[1]) - halfHeight;
  const float halfWidth = w * static_cast<float>(pixel[0]) / 2.0f;
  const float centreX = static_cast<float>(corner[0]) + halfWidth;
  TheGraphicsWindow()->Canvas().Set(centreX - halfWidth, centreY - halfHeight, centreX + halfWidth,
                                    centreY + halfHeight);
  m_canvas.fitCamera = true;
  // The colours are rebuilt from the stored percentages, so a brightness chosen earlier also holds
  // for the new map.
  m_basemap.inputModeColor = Grey(m_basemap.state.inputBrightness, 1.0f);
  m_basemap.resultsModeColor = Grey(m_basemap.state.resultsBrightness, 1.0f);
  m_basemap.material = sre::Shader::getUnlitWithAlpha()->createMaterial();
  m_basemap.material->setTexture(m_basemap.texture);
  m_basemap.material->setColor(IsResultsMode() ? m_basemap.resultsModeColor : m_basemap.inputModeColor);
  // The quad reaches from -1 to 1 on both axes, which is why the scaling below holds half the
  // width and half the height.
  m_basemap.canvas = sre::Mesh::create().withQuad(1.0f).build();
  // The loaded copies are the fixed reference for ApplyBasemapTransform. A new map starts at its
  // own place: a transform still held in the state acts only when it is applied again.
  m_basemap.state.location = m_basemap.state.loadedLocation = glm::vec3(centreX, centreY, -0.3f);
  m_basemap.state.scaling = m_basemap.state.loadedScaling = glm::vec3(halfWidth, halfHeight, 1.0f);
  m_basemap.loaded = true;
  EndPleaseWait();
  return true;
}

// The two outputs are written only when the result is true.
bool NuvekView::BasemapShown(glm::mat4& transform, sre::Color& color) const {
  if (!m_basemap.loaded || !m_basemap.show || nuvek->InSection() || !m_basemap.canvas) return false;
  color = IsResultsMode() ? m_basemap.resultsModeColor : m_basemap.inputModeColor;
  // The scaling acts first, then the translation. With the other order the location itself would
  // be multiplied by the half sizes.
  transform = glm::scale(glm::translate(glm::mat4(1.0f), m_basemap.state.location), m_basemap.state.scaling);
  return true;
}

void NuvekView::DrawBasemap(sre::RenderPass& pass) {
  glm::mat4 transform(1.0f);
  sre::Color color;
  if (!BasemapShown(transform, color)) return;
  // Setting the colour at each draw makes a change of mode show without any other call.
  m_basemap.material->setColor(color);
  pass.draw(m_basemap.canvas, transform, m_basemap.material);
}

// Without a map the call does nothing. In section mode, where BasemapShown hides the map anyway,
// the flag stays unchanged and the user is told.
void NuvekView::ToggleBasemap() {
  if (!m_basemap.loaded) return;
  if (nuvek->InSection()) {
    ShowUserMessage("The basemap cannot be toggled in section mode.", "Error", false, true, true, nullptr);
    return;
  }
  m_basemap.show = !m_basemap.show;
}

// A map must have been loaded, since only LoadBasemap makes the canvas. The result is always true,
// as the step has no failure to report.
bool NuvekView::TransformBaseMapApply() {
  AEM_CHECK(m_basemap.canvas != nullptr);
  BasemapState& b = m_basemap.state;
  ApplyBasemapTransform(b.transform, b.loadedLocation, b.loadedScaling, b.location, b.scaling);
  return true;
}

// ---------------------------------------------------------------------------
// The transform window and the Advanced menu
// ---------------------------------------------------------------------------

namespace {

// The points' fields, named by their labels without the blank that aligns
// some of them.
const char* const kPointFields[] = {"x1", "y1", "x1p", "y1p", "x2", "y2", "x2p", "y2p"};

// "x1 " becomes "x1", which must match the entry in kPointFields for the dialog to forget that
// field's note.
std::string TrimmedName(const char* label) {
  std::string name(label);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

// A row of two fields.
void PointRow(const FieldNoteFn& console, FieldNote& note, const char* title, const char* xLabel, float* x,
              const char* yLabel, float* y) {
  ImGui::TextUnformatted(title);
  ImGui::PushItemWidth(ImGuiCharsWidth(15.7f));
  NotedNumber(console, xLabel, x, note, {}, TrimmedName(xLabel).c_str());
  ImGui::SameLine();
  NotedNumber(console, yLabel, y, note, {}, TrimmedName(yLabel).c_str());
  ImGui::PopItemWidth();
}

void ShowPointsPart(const FieldNoteFn& console, FieldNote& note, BasemapState& b) {
  PointRow(console, note, "Point 1 current map coordinates:", "x1 ", &b.x1, "y1 ", &b.y1);
  PointRow(console, note, "Point 1 desired map coordinates:", "x1p", &b.x1p, "y1p", &b.y1p);
  PointRow(console, note, "Point 2 current map coordinates:", "x2 ", &b.x2, "y2 ", &b.y2);
  PointRow(console, note, "Point 2 desired map coordinates:", "x2p", &b.x2p, "y2p", &b.y2p);
  // Computed anew on each frame from the fields just drawn, so the figures follow the typing.
  const BasemapTransform t = TransformFromPoints(b.x1, b.y1, b.x2, b.y2, b.x1p, b.y1p, b.x2p, b.y2p);
  ImGui::TextUnformatted("Calculated Scale Factor:");
  ImGui::TextUnformatted(Scientific(t.scale).c_str());
  ImGui::TextUnformatted("Calculated Translation:");
  ImGui::TextUnformatted((Scientific(t.translation.x) + ", " + Scientific(t.translation.y)).c_str());
  ImGui::Checkbox("Copy calculated values to transform", &b.copyCalculated);
  // While the box is ticked this copy is made on every frame, so a scale or translation typed
  // below is overwritten on the next one. Unticking leaves the last copy in place.
  if (b.copyCalculated) b.transform = t;
}

const char* const kNote[] = {"Note: the scale factor and trans-\n",   "lation do not operate independently:\n",
                             "the original coordinates are multi-\n", "plied by the scale factor before\n",
                             "the translation is added. If you\n",    "apply this transformation to the\n",
                             "basemap '.pgw' file, you will need\n",  "to multiply the upper-left coordinate\n",
                             "by the scale factor before adding the\n", "translation."};

}  // namespace

// The fields edit only the stored transform; the map itself moves when the button row calls
// TransformBaseMapApply.
void NuvekView::ShowTransformBasemapDialog(bool* open) {
  BasemapState& b = m_basemap.state;
  FieldNote& note = m_dialogsState.transformBasemap.note;
  const ImGuiStyle& style = ImGui::GetStyle();
  // A note beside a field widens the window, so that its words are seen
  // whole.
  const float width = 2.0f * ImGuiCharsWidth(15.7f) + 2.0f * style.ItemInnerSpacing.x + style.ItemSpacing.x +
                      2.0f * style.WindowPadding.x + 2.0f * ImGui::CalcTextSize("x1p").x + note.Width();
  // Only the width is really limited; the huge height leaves the automatic sizing free.
  ImGui::SetNextWindowSizeConstraints(ImVec2(0.0f, 0.0f), ImVec2(width, 1.0e6f));
  ImGuiCenterNextWindow(&m_basemap.placeTransform);
  if (!ImGui::Begin("Transform Basemap", open, ImGuiWindowFlags_AlwaysAutoResize)) {
    // ImGui requires End after every Begin, even when Begin returns false.
    ImGui::End();
    return;
  }
  ImGui::Checkbox("Calculate Transformation from Points", &b.fromPoints);
  const FieldNoteFn console = LineSink();
  // The note is shared with the fields below and counts in the window's width, so notes on point
  // fields that are no longer shown are dropped.
  if (b.fromPoints) ShowPointsPart(console, note, b);
  else
    for (const char* field : kPointFields) note.Forget(field);
  ImGui::Separator();
  ImGui::TextUnformatted("Scale Factor:");
  ImGui::PushItemWidth(ImGuiCharsWidth(15.7f));
  // ImGui does not display what follows "##", so the name for the note is passed separately.
  NotedNumber(console, "##ScaleFac", &b.transform.scale, note, {}, "Scale Factor");
  ImGui::TextUnformatted("Translation:");
  NotedNumber(console, "x", &b.transform.translation.x, note);
  ImGui::SameLine();
  NotedNumber(console, "y", &b.transform.translation.y, note);
  ImGui::PopItemWidth();
  // ApplyBasemapTransform adds the whole vector, so a zero here keeps the translation within the
  // map's plane.
  b.transform.translation.z = 0.0f;
  ImGui::Checkbox("Show note on transformation", &b.showNote);
  if (b.showNote) {
    std::string text;
    for (const char* piece : kNote) text += piece;
    ImGui::TextUnformatted(text.c_str());
  }
  ImGui::Separator();
  NotedApplyOkCloseRow(
      open, [this] { return TransformBaseMapApply(); }, [this] { return TakeEscape(); }, note);
  ImGui::End();
}

void NuvekView::ShowAdvancedSettingsMenu() {
  BasemapState& b = m_basemap.state;
  const bool inputKit = m_modes.currentToolkit == m_modes.inputToolkit;
  ImGui::PushItemWidth(ImGuiCharsWidth(11.1f));
  if (ImGuiInputCount("Input Mode Basemap Brigthness", &b.inputBrightness)) {
    b.inputBrightness = LimitBrightness(b.inputBrightness);
    m_basemap.inputModeColor = Grey(b.inputBrightness, m_basemap.inputModeColor.a);
    // The material exists only once a map is loaded. The colour of the mode not in use is just
    // stored, and BasemapShown picks it up later.
    if (inputKit && m_basemap.loaded) m_basemap.material->setColor(m_basemap.inputModeColor);
  }
  if (ImGuiInputCount("Results Mode Basemap Brigthness", &b.resultsBrightness)) {
    b.resultsBrightness = LimitBrightness(b.resultsBrightness);
    m_basemap.resultsModeColor = Grey(b.resultsBrightness, m_basemap.resultsModeColor.a);
    if (!inputKit && m_basemap.loaded) m_basemap.material->setColor(m_basemap.resultsModeColor);
  }
  ImGui::PopItemWidth();
  ImGui::MenuItem("Auto-Hide Basemap for Results Mode", nullptr, &m_settings.autoHideBasemap);
  ImGui::Separator();
  // The setting is passed by value, so ImGui does not flip it; the code does, because turning it
  // on must also set skipBlitOnce and turning it off must not.
  if (ImGui::MenuItem("Smooth Lines", nullptr, m_settings.smoothLines)) {
    if (m_settings.smoothLines) m_settings.smoothLines = false;
    else m_settings.smoothLines = m_canvas.skipBlitOnce = true;
  }
  // Only the lowest bit of the answer counts as the flag. The menu flips this local copy, which is
  // handed back only on a click.
  bool overwrite = (FTRANiogetoverwrite() & 1) != 0;
  if (ImGui::MenuItem("Overwrite Files without Asking", nullptr, &overwrite)) FTRANiosetoverwrite(&overwrite);
  ImGui::Separator();
  ImGui::MenuItem("Automatically Grid After Solve", nullptr, &m_shellSettings.autoGridAfterSolve);
  // The pointer lets ImGui flip the setting itself; the item returns true only on the frame of the
  // click, so the step below runs once per change.
  if (ImGui::MenuItem("Automatically Plot After Grid", nullptr, &m_shellSettings.autoPlotAfterGrid))
    m_windows.placeShortcutsLater = 2;
}

}  // namespace aem
