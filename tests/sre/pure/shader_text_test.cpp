// Shader source preprocessing (15.203) and the built-in texts (15.107, 15.204), without GL.
#include <gtest/gtest.h>

#include <GL/glew.h>

#include <cstdio>
#include <fstream>

#include "sre/Resource.hpp"
#include "sre/Shader.hpp"

using namespace sre;

namespace {
// Fixes the light count at 4 and turns all three flags on, so the whole block below is expected
// unless a test passes constants or another stage.
std::string defines(const std::string& src, std::map<std::string, std::string> constants = {},
                    uint32_t stage = GL_VERTEX_SHADER) {
  return insertPreprocessorDefines(src, constants, stage, 4, true, true, true);
}
// The order is part of the contract: light count, stage, then the flags. Specialization constants,
// when given, go between the stage and SI_FRAMEBUFFER_SRGB.
const std::string block =
    "#define SI_LIGHTS 4\n#define SI_VERTEX 1\n#define SI_FRAMEBUFFER_SRGB 1\n#define SI_TEX_SAMPLER_SRGB 1\n"
    "#define SI_FBO_DEPTH_ATTACHMENT 1\n";
}  // namespace

TEST(ShaderDefines, Table) {
  struct Row {
    const char* name;
    std::string source;
    std::string expected;
  };
  std::vector<Row> rows{
      {"version on line 1", "#version 330\nvoid main(){}\n", "#version 330\n" + block + "#line 1\nvoid main(){}\n"},
      {"two extension lines", "#version 330\n#extension A : enable\n#extension B : enable\nx\n",
       "#version 330\n#extension A : enable\n#extension B : enable\n" + block + "#line 3\nx\n"},
      {"no version", "void main(){}\n", block + "#line 1\nvoid main(){}\n"},
      // A missing #extension (npos) is absent, not "later": the block goes after #version.
      {"version after text", "// c\n#version 330\ny\n", "// c\n#version 330\n" + block + "#line 2\ny\n"},
      {"extension only", "#extension A : enable\nz\n", "#extension A : enable\n" + block + "#line 1\nz\n"},
      {"version without newline", "#version 330", "#version 330\n" + block + "#line 1\n"},
  };
  for (auto& r : rows) EXPECT_EQ(defines(r.source), r.expected) << r.name;
}

TEST(ShaderDefines, ConstantsInNameOrderAndStages) {
  // The map sorts its keys, so S_A comes out before S_B although S_B is listed first.
  std::string out = defines("x", {{"S_B", "2"}, {"S_A", "1"}}, GL_FRAGMENT_SHADER);
  EXPECT_NE(out.find("#define SI_FRAGMENT 1\n#define S_A 1\n#define S_B 2\n#define SI_FRAMEBUFFER_SRGB 1\n"),
            std::string::npos)
      << out;
  // A false flag leaves its define out altogether rather than setting it to 0, and the source
  // keeps its missing final newline.
  std::string none = insertPreprocessorDefines("x", {}, GL_FRAGMENT_SHADER, 2, false, false, false);
  EXPECT_EQ(none, "#define SI_LIGHTS 2\n#define SI_FRAGMENT 1\n#line 1\nx");
}

TEST(ShaderIncludes, LineMarkersAndMissingFiles) {
  // Both texts lack a final newline; the expected output shows that one is added before the next
  // #line marker.
  memoryResources()["inc_a.glsl"] = "A1\nA2";
  memoryResources()["inc_b.glsl"] = "B1";
  std::vector<std::string> errors;
  // The second directive has extra spaces and trailing text and must still be recognised. The nth
  // included text is numbered from n * 10000 + 1, so a compiler message at 20001 points to the
  // first line of the second include. Afterwards #line returns to the directive's own line, here 2
  // and then 4.
  std::string src = "#version 330\n#pragma include \"inc_a.glsl\"\nmid\n#pragma  include  \"inc_b.glsl\" trailing\nend";
  std::string out = processIncludes(src, errors, GL_VERTEX_SHADER);
  EXPECT_EQ(out, "#version 330\n#line 10001\nA1\nA2\n#line 2\nmid\n#line 20001\nB1\n#line 4\nend\n");
  EXPECT_TRUE(errors.empty());
  // A directive that can't be resolved stays in the text. The error carries its line, 7, and after
  // ## the stage passed in, GL_FRAGMENT_SHADER, which is 35632 in decimal.
  std::string missing = "1\n2\n3\n4\n5\n6\n#pragma include \"missing.glsl\"\n8";
  out = processIncludes(missing, errors, GL_FRAGMENT_SHADER);
  EXPECT_EQ(out, missing + "\n");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "0:7 cannot find include file missing.glsl##35632");
  EXPECT_EQ(processIncludes("short", errors, GL_VERTEX_SHADER), "short");
  // The map is shared by the whole program, so entries left here would be seen by later tests that
  // load texts.
  memoryResources().clear();
}

TEST(ShaderConstants, FoundInStageTexts) {
  // Names are found even inside a longer word, as in xS_TWO_SIDED, and a repeated name is kept
  // once.
  auto names = findSpecializationConstants("#ifdef S_VERTEX_COLOR\nxS_TWO_SIDED\nS_A S_A\n");
  EXPECT_EQ(names, (std::set<std::string>{"S_A", "S_TWO_SIDED", "S_VERTEX_COLOR"}));
}

TEST(ShaderES, Rewrites) {
  std::string frag = "#version 330\nout vec4 fragColor;\nin vec2 vUV;\nuniform sampler2D tex;\nuniform samplerCube cube;\n"
                     "void main(){ fragColor = texture(tex, vUV) + texture( cube ,vec3(0)); }\n";
  // For version 100 the declared sampler type picks the call: sampler2D gives texture2D,
  // samplerCube gives textureCube, even with spaces around the name. The output variable becomes
  // the built-in gl_FragColor, so its declaration has to be commented out.
  std::string es100 = Shader::translateToGLSLES(frag, false, 100);
  EXPECT_EQ(es100.rfind("#version 100\n#ifdef GL_FRAGMENT_PRECISION_HIGH", 0), 0u) << es100;
  EXPECT_NE(es100.find("texture2D(tex, vUV)"), std::string::npos) << es100;
  EXPECT_NE(es100.find("textureCube(cube,vec3(0))"), std::string::npos) << es100;
  EXPECT_NE(es100.find("gl_FragColor = "), std::string::npos);
  EXPECT_NE(es100.find("\n// out vec4 gl_FragColor;"), std::string::npos) << es100;
  EXPECT_NE(es100.find("\nvarying vec2 vUV;"), std::string::npos);
  std::string es300 = Shader::translateToGLSLES(frag, false, 300);
  EXPECT_EQ(es300.rfind("#version 300 es\n#ifdef GL_FRAGMENT_PRECISION_HIGH", 0), 0u);
  EXPECT_NE(es300.find("texture(tex, vUV)"), std::string::npos);
  std::string vert = "#version 330\nin vec3 position;\nout vec2 vUV;\nvoid main(){}\n";
  // With true for a vertex shader, inputs become attribute instead of varying. The exact match
  // also shows that no precision block is added.
  EXPECT_EQ(Shader::translateToGLSLES(vert, true, 100),
            "#version 100\nattribute vec3 position;\nvarying vec2 vUV;\nvoid main(){}\n");
  EXPECT_EQ(Shader::translateToGLSLES(vert, true, 300), "#version 300 es\nin vec3 position;\nout vec2 vUV;\nvoid main(){}\n");
}

TEST(BuiltInShaders, Table) {
  const auto& table = builtInShaderSources();
  EXPECT_EQ(table.size(), 30u);
  std::string unlit = loadText("unlit_vert.glsl", ResourceFlags::BuiltIn);
  EXPECT_EQ(unlit.rfind("#version 330", 0), 0u);
  EXPECT_NE(unlit.find("#pragma include \"global_uniforms_incl.glsl\""), std::string::npos);
  EXPECT_EQ(loadText("standard_phong_vert.glsl"), loadText("standard_blinn_phong_vert.glsl"));
  EXPECT_EQ(loadText("no such key"), "");
  for (auto& e : table) {
    bool include = e.first.find("_incl.glsl") != std::string::npos;
    // Include texts are pasted below a #version line that is already there, so they must not start
    // with one of their own; the other texts must.
    EXPECT_EQ(e.second.rfind("#version 330", 0) == 0, !include) << e.first;
  }
}

// Memory wins over a file, and a file wins over the built-in text. Asking for BuiltIn alone skips
// the file even while it exists.
TEST(BuiltInShaders, LookupOrder) {
  const char* key = "unlit_vert.glsl";
  { std::ofstream(key) << "from file"; }
  EXPECT_EQ(loadText(key, ResourceFlags::All), "from file");
  EXPECT_EQ(loadText(key, ResourceFlags::BuiltIn).rfind("#version 330", 0), 0u);
  memoryResources()[key] = "from memory";
  EXPECT_EQ(loadText(key, ResourceFlags::All), "from memory");
  // Both overrides use the key of a real built-in shader, so leaving either behind would change
  // what later loads of it return.
  memoryResources().clear();
  std::remove(key);
}

TEST(ShaderSplit, Pieces) {
  EXPECT_TRUE(split("", '\n').empty());
  // A final separator adds no empty piece, while two separators in a row do.
  EXPECT_EQ(split("a\nb\n", '\n'), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(split("a\n\nb", '\n'), (std::vector<std::string>{"a", "", "b"}));
}
