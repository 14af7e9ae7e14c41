// Shader source preprocessing.
// GCC 12 at -O1 with the sanitizers warns inside libstdc++'s <regex> (a std::function in its
// automaton "may be used uninitialized"): a false positive in the library, not in this file.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <GL/glew.h>

#include <algorithm>
#include <regex>
#include <sstream>

#include "sre/Log.hpp"
#include "sre/Renderer.hpp"
#include "sre/Resource.hpp"
#include "sre/Shader.hpp"

namespace sre {

// Cuts at each delimiter and keeps empty pieces between two of them, but a delimiter at the very
// end adds no piece: "a\n\nb\n" gives "a", "" and "b". Empty text gives an empty vector.
std::vector<std::string> split(const std::string& text, char delimiter) {
  std::vector<std::string> pieces;
  std::istringstream in(text);
  std::string piece;
  while (std::getline(in, piece, delimiter)) pieces.push_back(piece);
  return pieces;
}

// Copies the source line by line and puts the loaded text in place of each include line. It makes
// a single pass, so include lines inside the loaded text are not expanded. A failed include does
// not stop the work: it adds an entry to errors, and the caller must look there.
std::string processIncludes(const std::string& source, std::vector<std::string>& errors, uint32_t shaderType) {
  // A source shorter than the 15 characters of the directive cannot contain it. Sources without
  // includes come back unchanged, whereas the loop below ends every line with a newline.
  if (source.size() < 15 || source.find("#pragma include") == std::string::npos) return source;
  static const std::regex includeRegex("#pragma\\s+include\\s+\"([^\"]*)\"", std::regex::ECMAScript);
  std::ostringstream out;
  int includes = 0;
  int lineNumber = 0;
  for (const std::string& line : split(source, '\n')) {
    ++lineNumber;
    std::smatch m;
    if (!std::regex_search(line, m, includeRegex)) {
      out << line << "\n";
      continue;
    }
    std::string includeName = m[1].str();
    std::string text = loadText(includeName, ResourceFlags::All);
    if (!text.empty()) {
      // Each include gets its own range of line numbers, so a compiler message can be traced to
      // it: the first starts at 10001, the second at 20001. Only includes that were loaded advance
      // the counter.
      out << "#line " << (includes * 10000 + 10001) << "\n";
      ++includes;
      out << text << "\n";
      out << "#line " << lineNumber << "\n";
    } else {
      errors.push_back("0:" + std::to_string(lineNumber) + " cannot find include file " + includeName + "##" +
                       std::to_string(shaderType));
      out << line << "\n";
    }
  }
  return out.str();
}

// Works from its arguments alone, without asking the renderer. The block of defines cannot simply
// go first, because GLSL allows nothing but comments and white space before #version.
std::string insertPreprocessorDefines(const std::string& source, const std::map<std::string, std::string>& constants,
                                      uint32_t shaderType, int maxSceneLights, bool framebufferSRGB,
                                      bool texSamplerSRGB, bool fboDepthAttachment) {
  std::string defines = "#define SI_LIGHTS " + std::to_string(maxSceneLights) + "\n";
  switch (shaderType) {
    case GL_FRAGMENT_SHADER: defines += "#define SI_FRAGMENT 1\n"; break;
    case GL_VERTEX_SHADER: defines += "#define SI_VERTEX 1\n"; break;
    case GL_GEOMETRY_SHADER: defines += "#define SI_GEOMETRY 1\n"; break;
    case GL_TESS_EVALUATION_SHADER: defines += "#define SI_TESS_EVAL 1\n"; break;
    case GL_TESS_CONTROL_SHADER: defines += "#define SI_TESS_CTRL 1\n"; break;
    // An unknown type is only logged; the result then has the other defines but none for the
    // stage.
    default: SRE_LOG_WARNING("Unknown shader type"); break;
  }
  for (auto& c : constants) defines += "#define " + c.first + " " + c.second + "\n";
  if (framebufferSRGB) defines += "#define SI_FRAMEBUFFER_SRGB 1\n";
  if (texSamplerSRGB) defines += "#define SI_TEX_SAMPLER_SRGB 1\n";
  if (fboDepthAttachment) defines += "#define SI_FBO_DEPTH_ATTACHMENT 1\n";

  // The later of the last #version and the last #extension; a missing one (npos) is absent,
  // not "later" (taking the later position would otherwise always pick npos).
  size_t versionPos = source.rfind("#version");
  size_t extensionPos = source.rfind("#extension");
  size_t pos = std::string::npos;
  if (versionPos != std::string::npos) pos = versionPos;
  if (extensionPos != std::string::npos && (pos == std::string::npos || extensionPos > pos)) pos = extensionPos;
  // With neither directive present, the defines may open the source.
  if (pos == std::string::npos) return defines + "#line 1\n" + source;
  size_t newline = source.find('\n', pos);
  if (newline == std::string::npos) {
    // The directive is the last line, without a newline: the block goes after it.
    size_t lines = static_cast<size_t>(std::count(source.begin(), source.end(), '\n'));
    return source + "\n" + defines + "#line " + std::to_string(lines + 1) + "\n";
  }
  size_t count = static_cast<size_t>(std::count(source.begin(), source.begin() + static_cast<long>(newline), '\n'));
  defines += "#line " + std::to_string(count + 1) + "\n";
  return source.substr(0, newline + 1) + defines + source.substr(newline + 1);
}

// Matches plain text, comments included, and the set drops repeats: a name used five times is
// returned once.
std::set<std::string> findSpecializationConstants(const std::string& source) {
  std::set<std::string> names;
  static const std::regex re("(S_[A-Z_0-9]+)", std::regex::ECMAScript);
  for (auto it = std::sregex_iterator(source.begin(), source.end(), re); it != std::sregex_iterator(); ++it) {
    names.insert((*it)[1].str());
  }
  return names;
}

// Fills in the renderer's state and calls the free function; the sre:: prefix is needed because
// this member hides that name. Without a Renderer, SI_LIGHTS becomes 0.
std::string Shader::insertPreprocessorDefines(std::string source, const std::map<std::string, std::string>& constants,
                                              uint32_t shaderType) {
  const RenderInfo& info = renderInfo();
  int lights = Renderer::instance ? Renderer::instance->getMaxSceneLights() : 0;
  return sre::insertPreprocessorDefines(source, constants, shaderType, lights, info.useFramebufferSRGB,
                                        info.supportTextureSamplerSRGB, info.supportFBODepthAttachment);
}

// Includes are expanded first, so an #extension line inside an included text also counts when the
// defines are placed. The ES translation comes last and therefore covers included text and defines
// as well.
std::string Shader::precompile(std::string source, std::vector<std::string>& errors, uint32_t shaderType) {
  source = processIncludes(source, errors, shaderType);
  source = insertPreprocessorDefines(source, specializationConstants, shaderType);
  const RenderInfo& info = renderInfo();
  if (info.graphicsAPIVersionES) {
    source = translateToGLSLES(source, shaderType == GL_VERTEX_SHADER, info.graphicsAPIVersionMajor < 3 ? 100 : 300);
  }
  return source;
}

// A shader with a parent reports the parent's constants instead of its own. The sources are
// scanned as loaded, before includes are expanded.
std::set<std::string> Shader::getAllSpecializationConstants() {
  if (parentShader) return parentShader->getAllSpecializationConstants();
  std::set<std::string> names;
  for (auto& s : shaderSources) {
    auto found = findSpecializationConstants(loadText(s.second, ResourceFlags::All));
    names.insert(found.begin(), found.end());
  }
  return names;
}

// Rewrites desktop GLSL by text replacement, without parsing it. Only "#version 330" is
// recognised, which is the 12 characters replaced below; it becomes "#version 300 es" or "#version
// 100".
std::string Shader::translateToGLSLES(std::string source, bool vertexShader, int version) {
  size_t v = source.find("#version 330");
  if (v != std::string::npos) {
    source.replace(v, 12, "#version " + std::to_string(version) + (version > 100 ? " es" : ""));
  }
  // GLSL ES has no default float precision in fragment shaders, so one is declared here, after the
  // last #extension line. The text begins with its own newline, and the newline found in the
  // source ends its final #line.
  if (!vertexShader) {
    static const char* precision =
        "\n#ifdef GL_FRAGMENT_PRECISION_HIGH    \n   precision highp float;            \n   precision highp int;"
        "            \n   precision highp int;            \n#else                                \n   precision "
        "mediump float;          \n   precision mediump int;          \n#endif                               \n"
        "#line 2";
    size_t insertPos = std::string::npos;
    size_t ext = source.rfind("#extension");
    if (ext != std::string::npos) {
      insertPos = source.find('\n', ext);
    } else {
      insertPos = source.find('\n');
    }
    if (insertPos == std::string::npos) {
      SRE_LOG_ERROR("insertPrecisionPos invalid");
      insertPos = 0;
    }
    source.insert(insertPos, precision);
  }
  // GLSL ES 1.00 has no in and out globals. The patterns demand a preceding line break, so
  // parameters such as "(in vec3 p)" stay untouched.
  if (version == 100) {
    if (vertexShader) {
      source = std::regex_replace(source, std::regex("\\n\\s*out\\b"), "\nvarying");
      source = std::regex_replace(source, std::regex("\\n\\s*in\\b"), "\nattribute");
    } else {
      // The rename runs before out declarations are commented out, so "out vec4 fragColor;" ends
      // as "// out vec4 gl_FragColor;", and gl_FragColor is built in.
      source = std::regex_replace(source, std::regex("\\bfragColor\\b"), "gl_FragColor");
      source = std::regex_replace(source, std::regex("\\n\\s*out\\b"), "\n// out");
      source = std::regex_replace(source, std::regex("\\n\\s*in\\b"), "\nvarying");
    }
    // GLSL ES 1.00 names the lookup function after the sampler type. "uniform sampler2D tex;"
    // stores tex with "2D", and "texture(tex, uv)" then becomes "texture2D(tex, uv)". A
    // declaration must begin its line and hold a single name to be found.
    std::map<std::string, std::string> samplers;
    static const std::regex samplerRe("\\s*uniform\\s+sampler([\\w]*)\\s+([\\w_]*)\\s*;.*");
    for (const std::string& line : split(source, '\n')) {
      std::smatch m;
      if (std::regex_match(line, m, samplerRe)) samplers[m[2].str()] = m[1].str();
    }
    for (auto& s : samplers) {
      source = std::regex_replace(source, std::regex("texture\\s*\\(\\s*" + s.first + "\\s*,"),
                                  "texture" + s.second + "(" + s.first + ",");
    }
  }
  return source;
}

}  // namespace sre
