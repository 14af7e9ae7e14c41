// Built-in shader texts and the resource lookup.
#include <fstream>
#include <iterator>
#include <sstream>

#include "sre/Resource.hpp"

namespace sre {

namespace {

// Above version 100 SRE_GLOBAL is empty and the members sit in one std140 block; GLSL ES 1.00 has
// no blocks, so there it expands to uniform and each member stands alone. SI_LIGHTS must be
// defined before this text. The buffer filled on the CPU side must keep this order: two mat4 take
// 128 bytes, three vec4 bring it to 176, then come the two light arrays. With SI_LIGHTS 4,
// g_lightPosType starts at byte 240 and the block ends at 304. The g_model matrices stay plain
// uniforms in both forms.
const char* globalUniforms = R"(#if __VERSION__ > 100
#define SRE_GLOBAL
layout(std140) uniform g_global_uniforms {
#else
#define SRE_GLOBAL uniform
#endif
    SRE_GLOBAL mat4 g_view;
    SRE_GLOBAL mat4 g_projection;
    SRE_GLOBAL vec4 g_viewport;
    SRE_GLOBAL vec4 g_cameraPos;
    SRE_GLOBAL vec4 g_ambientLight;
    SRE_GLOBAL vec4 g_lightColorRange[SI_LIGHTS];
    SRE_GLOBAL vec4 g_lightPosType[SI_LIGHTS];
#if __VERSION__ > 100
};
#endif
uniform mat4 g_model;
uniform mat3 g_model_it;
uniform mat3 g_model_view_it;)";

// Lighting is done on linear values, so texels are converted on the way in and the result on the
// way out. If the define says the sampler or framebuffer converts by itself, the function returns
// its input; a wrong define would convert twice or not at all. Without the defines 0.5 becomes
// about 0.218 in toLinear and 0.5 again in toOutput. Alpha is left alone.
const char* sreUtils = R"(vec4 toLinear(vec4 col) {
#ifndef SI_TEX_SAMPLER_SRGB
    float gamma = 2.2;
    return vec4(pow(col.xyz, vec3(gamma)), col.a);
#else
    return col;
#endif
}

vec4 toOutput(vec4 colorLinear) {
#ifndef SI_FRAMEBUFFER_SRGB
    float gamma = 2.2;
    return vec4(pow(colorLinear.xyz, vec3(1.0 / gamma)), colorLinear.a);
#else
    return colorLinear;
#endif
}

vec4 toOutput(vec3 colorLinear, float alpha) {
#ifndef SI_FRAMEBUFFER_SRGB
    float gamma = 2.2;
    return vec4(pow(colorLinear, vec3(1.0 / gamma)), alpha);
#else
    return vec4(colorLinear, alpha);
#endif
})";

// GLSL wants #version before any other statement, so defines have to be inserted after the first
// line. S_VERTEX_COLOR must be set alike in both stages, or the fragment stage reads a vColor that
// the vertex stage does not write.
const char* unlitVert = R"(#version 330
in vec3 position;
in vec3 normal;
in vec4 uv;
#ifdef S_VERTEX_COLOR
in vec4 vertex_color;
out vec4 vColor;
#endif
out vec2 vUV;

#pragma include "global_uniforms_incl.glsl"

void main(void) {
    gl_Position = g_projection * g_view * g_model * vec4(position, 1.0);
    vUV = uv.xy;
#ifdef S_VERTEX_COLOR
    vColor = vertex_color;
#endif
})";

// The factors are multiplied in linear space and converted once at the end. The color uniform and
// the vertex colour are used as given, without toLinear().
const char* unlitFrag = R"(#version 330
out vec4 fragColor;
in vec2 vUV;
#ifdef S_VERTEX_COLOR
in vec4 vColor;
#endif

uniform vec4 color;
uniform sampler2D tex;

#pragma include "sre_utils_incl.glsl"

void main(void) {
    fragColor = color * toLinear(texture(tex, vUV));
#ifdef S_VERTEX_COLOR
    fragColor = fragColor * vColor;
#endif
    fragColor = toOutput(fragColor);
})";

// Must be included after the global uniforms, whose light arrays it reads. The w of g_lightPosType
// picks the kind: 0 is directional with xyz pointing towards the light, 1 is a point light at xyz,
// and another value switches the slot off. A range of 0 or less means no falloff; with range 10
// and distance 5 the attenuation is 0.5 to the power 1.5, about 0.35. The specular exponent is
// specularity.a, and 0 turns the highlight off. The max() with 1e-6 avoids a division by zero at
// the light's own position.
const char* lightIncl = R"(uniform vec4 specularity;

void lightDirectionAndAttenuation(vec4 lightPosType, float lightRange, vec3 pos, out vec3 lightDirection,
                                  out float attenuation) {
    if (lightPosType.w == 0.0) {
        lightDirection = normalize(lightPosType.xyz);
        attenuation = 1.0;
    } else if (lightPosType.w == 1.0) {
        vec3 lightVector = lightPosType.xyz - pos;
        float len = length(lightVector);
        lightDirection = lightVector / max(len, 1e-6);
        if (lightRange <= 0.0) {
            attenuation = 1.0;
        } else if (len >= lightRange) {
            attenuation = 0.0;
        } else {
            attenuation = pow(1.0 - len / lightRange, 1.5);
        }
    } else {
        lightDirection = vec3(0.0);
        attenuation = 0.0;
    }
}

vec3 computeLight(vec3 wsPos, vec3 wsCameraPos, vec3 normal, bool blinn) {
    vec3 lightColor = vec3(0.0);
    vec3 viewDir = normalize(wsCameraPos - wsPos);
    for (int i = 0; i < SI_LIGHTS; i++) {
        vec3 lightDirection;
        float att;
        lightDirectionAndAttenuation(g_lightPosType[i], g_lightColorRange[i].w, wsPos, lightDirection, att);
        if (att <= 0.0) continue;
        float diffuse = max(dot(lightDirection, normal), 0.0);
        lightColor += att * diffuse * g_lightColorRange[i].xyz;
        if (diffuse > 0.0 && specularity.a > 0.0) {
            float s = blinn ? max(dot(normalize(lightDirection + viewDir), normal), 0.0)
                            : max(dot(reflect(-lightDirection, normal), viewDir), 0.0);
            lightColor += att * pow(s, specularity.a) * specularity.rgb * g_lightColorRange[i].xyz;
        }
    }
    return lightColor;
})";

// SI_VERTEX selects the half for the stage, since gl_FrontFacing exists in the fragment stage
// alone. The sign in tangent.w sets which way the bitangent points, as mirrored texture
// coordinates need. A texel of (0.5, 0.5, 1) unpacks to (0, 0, 1) and gives back the mesh normal.
const char* normalmapIncl = R"(#ifdef SI_VERTEX
mat3 computeTBN(mat3 model_it, vec3 normal, vec4 tangent) {
    vec3 n = normalize(model_it * normal);
    vec3 t = normalize(model_it * tangent.xyz);
    vec3 b = cross(n, t) * tangent.w;
    return mat3(t, b, n);
}
#else
vec3 shadingNormal(mat3 tbn, vec3 tangentSpaceNormal) {
    vec3 n = normalize(tbn * (tangentSpaceNormal * 2.0 - 1.0));
#ifdef S_TWO_SIDED
    if (!gl_FrontFacing) n = -n;
#endif
    return n;
}
#endif)";

// Serves the PBR, Blinn-Phong and Phong shaders. Position and normal are passed on in world space,
// the space of g_cameraPos and the lights.
const char* standardVert = R"(#version 330
in vec3 position;
in vec3 normal;
in vec4 uv;
#ifdef S_VERTEX_COLOR
in vec4 vertex_color;
out vec4 vColor;
#endif
out vec3 vNormal;
out vec2 vUV;
out vec3 vWsPos;

#pragma include "global_uniforms_incl.glsl"

void main(void) {
    vec4 wsPos = g_model * vec4(position, 1.0);
    vNormal = normalize(g_model_it * normal);
    vUV = uv.xy;
    vWsPos = wsPos.xyz;
    gl_Position = g_projection * g_view * wsPos;
#ifdef S_VERTEX_COLOR
    vColor = vertex_color;
#endif
})";

// Assembles the fragment text from pieces: blinn chooses the highlight formula, and pbr adds the
// metallicRoughness uniform with the line that uses it. Both pbr pieces hang on the same flag,
// because the second does not compile without the first.
std::string standardFrag(bool blinn, bool pbr) {
  std::string s = R"(#version 330
out vec4 fragColor;
in vec3 vNormal;
in vec2 vUV;
in vec3 vWsPos;
#ifdef S_VERTEX_COLOR
in vec4 vColor;
#endif
uniform vec4 color;
uniform sampler2D tex;
)";
  if (pbr) s += "uniform vec4 metallicRoughness;\n";
  // The include order matters: light_incl.glsl uses names declared in global_uniforms_incl.glsl.
  // The normal is normalised again because interpolation between vertices shortens it.
  s += R"(
#pragma include "global_uniforms_incl.glsl"
#pragma include "light_incl.glsl"
#pragma include "sre_utils_incl.glsl"

void main(void) {
    vec4 c = color * toLinear(texture(tex, vUV));
#ifdef S_VERTEX_COLOR
    c = c * vColor;
#endif
    vec3 n = normalize(vNormal);
    vec3 light = g_ambientLight.xyz + computeLight(vWsPos, g_cameraPos.xyz, n, )";
  // Completes the computeLight( call that the previous piece leaves open.
  s += blinn ? "true" : "false";
  s += ");\n";
  // Darkens the light as x grows: factor 1.0 at 0, 0.75 at 0.5 and 0.5 at 1.
  if (pbr) s += "    light *= mix(1.0, 0.5, metallicRoughness.x);\n";
  s += "    fragColor = toOutput(c.rgb * light, c.a);\n}";
  return s;
}

// Reads vertex_color without an S_VERTEX_COLOR test, so the mesh has to supply it.
const char* spriteVert = R"(#version 330
in vec3 position;
in vec4 uv;
in vec4 vertex_color;
out vec2 vUV;
out vec4 vColor;

#pragma include "global_uniforms_incl.glsl"

void main(void) {
    gl_Position = g_projection * g_view * g_model * vec4(position, 1.0);
    vUV = uv.xy;
    vColor = vertex_color;
})";

const char* spriteFrag = R"(#version 330
out vec4 fragColor;
in vec2 vUV;
in vec4 vColor;
uniform sampler2D tex;

#pragma include "sre_utils_incl.glsl"

void main(void) {
    fragColor = toOutput(toLinear(texture(tex, vUV)) * vColor);
})";

// g_projection[2][3] is -1 in a perspective matrix and 0 in an orthographic one, so the size
// shrinks with distance just for perspective. Size 10 in a viewport 1200 high gives 20 pixels, or
// 5 at distance 4. The uv attribute packs the offset in xy, the scale in z and the angle in
// radians in w; vUVMat combines them, written column by column.
const char* particlesVert = R"(#version 330
in vec3 position;
in float particleSize;
in vec4 uv;
in vec4 vertex_color;
out mat3 vUVMat;
out vec4 vColor;

#pragma include "global_uniforms_incl.glsl"

void main(void) {
    vec4 eyePos = g_view * g_model * vec4(position, 1.0);
    gl_Position = g_projection * eyePos;
    bool perspective = g_projection[2][3] != 0.0;
    gl_PointSize = particleSize * g_viewport.y / 600.0 / (perspective ? -eyePos.z : 1.0);
    float s = sin(uv.w), c = cos(uv.w);
    vUVMat = mat3(uv.z * c, uv.z * s, 0.0, -uv.z * s, uv.z * c, 0.0, uv.x, uv.y, 1.0);
    vColor = vertex_color;
})";

// gl_PointCoord runs from 0 to 1 across the point, and the matrix maps it into the particle's part
// of the texture. With offset (0.5, 0), scale 0.5 and no rotation, the corner (1, 1) reads the
// texture at (1, 0.5).
const char* particlesFrag = R"(#version 330
out vec4 fragColor;
in mat3 vUVMat;
in vec4 vColor;
uniform sampler2D tex;

#pragma include "sre_utils_incl.glsl"

void main(void) {
    vec2 uv = (vUVMat * vec3(gl_PointCoord, 1.0)).xy;
    fragColor = toOutput(toLinear(texture(tex, uv)) * vColor);
})";

// mat3(g_view) drops the translation, so the sky stays centred on the camera. g_model is applied
// after the view here, so it has to hold the projection. Writing w as z puts the depth at 1 after
// the division; against a depth buffer cleared to 1, the depth test must accept equal values.
const char* skyboxVert = R"(#version 330
in vec3 position;
out vec3 vUV;

#pragma include "global_uniforms_incl.glsl"

void main(void) {
    vUV = position;
    vec4 eyeDir = vec4(mat3(g_view) * position, 1.0);
    gl_Position = (g_model * eyeDir).xyww;
})";

const char* skyboxFrag = R"(#version 330
out vec4 fragColor;
in vec3 vUV;
uniform samplerCube tex;
uniform vec4 color;

#pragma include "sre_utils_incl.glsl"

void main(void) {
    fragColor = toOutput(color * toLinear(texture(tex, vUV)));
})";

// Blends from the horizon by height: at up 0.5 with skyPow 2 the sky colour has a weight of 0.25.
// Splitting on the sign keeps the base of pow() from being negative, which GLSL leaves undefined.
// The sun comes from the first slot with w 0, and the break ignores later directional lights.
const char* skyboxProcFrag = R"(#version 330
out vec4 fragColor;
in vec3 vUV;
uniform vec4 skyColor;
uniform vec4 horizonColor;
uniform vec4 groundColor;
uniform float skyPow;
uniform float groundPow;
uniform float sunIntensity;

#pragma include "global_uniforms_incl.glsl"
#pragma include "sre_utils_incl.glsl"

void main(void) {
    vec3 dir = normalize(vUV);
    float up = dir.y;
    vec3 c = up > 0.0 ? mix(horizonColor.rgb, skyColor.rgb, pow(up, skyPow))
                      : mix(horizonColor.rgb, groundColor.rgb, pow(-up, groundPow));
    for (int i = 0; i < SI_LIGHTS; i++) {
        if (g_lightPosType[i].w == 0.0) {
            float sun = max(dot(dir, normalize(g_lightPosType[i].xyz)), 0.0);
            c += pow(sun, 256.0) * sunIntensity * g_lightColorRange[i].xyz;
            break;
        }
    }
    fragColor = toOutput(c, 1.0);
})";

// Needs no attribute but position, so meshes without normals or texture coordinates can be drawn
// too.
const char* shadowVert = R"(#version 330
in vec3 position;

#pragma include "global_uniforms_incl.glsl"

void main(void) {
    gl_Position = g_projection * g_view * g_model * vec4(position, 1.0);
})";

// Without a depth attachment the depth is spread over four 8-bit channels, alpha the coarsest and
// red the finest. Subtracting the next finer channel divided by 256 removes what that channel
// already holds. A depth of 0.5 + 0.5/256 gives alpha 0.5 and blue 0.5; a reader gets it back as a
// + b/256 + g/256^2 + r/256^3.
const char* shadowFrag = R"(#version 330
out vec4 fragColor;

void main(void) {
#ifdef SI_FBO_DEPTH_ATTACHMENT
    fragColor = vec4(1.0);
#else
    vec4 bitShift = vec4(256.0 * 256.0 * 256.0, 256.0 * 256.0, 256.0, 1.0);
    vec4 bitMask = vec4(0.0, 1.0 / 256.0, 1.0 / 256.0, 1.0 / 256.0);
    vec4 res = fract(gl_FragCoord.z * bitShift);
    fragColor = res - res.xxyz * bitMask;
#endif
})";

// Skips view and projection, so g_model alone must take the mesh to clip space.
const char* blitVert = R"(#version 330
in vec3 position;
in vec4 uv;
out vec2 vUV;

#pragma include "global_uniforms_incl.glsl"

void main(void) {
    gl_Position = g_model * vec4(position, 1.0);
    vUV = uv.xy;
})";

// With neither define set the two conversions cancel out; with one set, the remaining call makes
// up for the conversion done by the sampler or the framebuffer.
const char* blitFrag = R"(#version 330
out vec4 fragColor;
in vec2 vUV;
uniform sampler2D tex;

#pragma include "sre_utils_incl.glsl"

void main(void) {
    fragColor = toOutput(toLinear(texture(tex, vUV)));
})";

// Splices the arguments in unchecked: expr must be a vec3 expression that reads input. For uv the
// result declares "in vec4 uv;" and sets vColor to vec3(uv.xy, 0.0).
std::string debugVert(const char* input, const char* type, const char* expr) {
  return std::string("#version 330\nin vec3 position;\nin ") + type + " " + input + ";\nout vec3 vColor;\n\n" +
         "#pragma include \"global_uniforms_incl.glsl\"\n\nvoid main(void) {\n" +
         "    gl_Position = g_projection * g_view * g_model * vec4(position, 1.0);\n    vColor = " + expr + ";\n}";
}

const char* debugFrag = R"(#version 330
out vec4 fragColor;
in vec3 vColor;

#pragma include "sre_utils_incl.glsl"

void main(void) {
    fragColor = toOutput(vColor, 1.0);
})";

std::map<std::string, std::string> makeBuiltIns() {
  std::map<std::string, std::string> m;
  m["global_uniforms_incl.glsl"] = globalUniforms;
  m["sre_utils_incl.glsl"] = sreUtils;
  m["light_incl.glsl"] = lightIncl;
  m["normalmap_incl.glsl"] = normalmapIncl;
  m["unlit_vert.glsl"] = unlitVert;
  m["unlit_frag.glsl"] = unlitFrag;
  m["standard_pbr_vert.glsl"] = standardVert;
  m["standard_pbr_frag.glsl"] = standardFrag(true, true);
  m["standard_blinn_phong_vert.glsl"] = standardVert;
  m["standard_blinn_phong_frag.glsl"] = standardFrag(true, false);
  m["standard_phong_vert.glsl"] = standardVert;
  m["standard_phong_frag.glsl"] = standardFrag(false, false);
  m["sprite_vert.glsl"] = spriteVert;
  m["sprite_frag.glsl"] = spriteFrag;
  m["particles_vert.glsl"] = particlesVert;
  m["particles_frag.glsl"] = particlesFrag;
  m["skybox_vert.glsl"] = skyboxVert;
  m["skybox_frag.glsl"] = skyboxFrag;
  // Shares the vertex text of the plain skybox; the two differ in the fragment stage alone.
  m["skybox_proc_vert.glsl"] = skyboxVert;
  m["skybox_proc_frag.glsl"] = skyboxProcFrag;
  m["shadow_vert.glsl"] = shadowVert;
  m["shadow_frag.glsl"] = shadowFrag;
  m["blit_vert.glsl"] = blitVert;
  m["blit_frag.glsl"] = blitFrag;
  // Moves components from -1..1 into the visible 0..1, so -1 shows as 0 and 0 as 0.5. Texture
  // coordinates below are shown unscaled.
  m["debug_normal_vert.glsl"] = debugVert("normal", "vec3", "normal * 0.5 + 0.5");
  m["debug_normal_frag.glsl"] = debugFrag;
  m["debug_tangent_vert.glsl"] = debugVert("tangent", "vec4", "tangent.xyz * 0.5 + 0.5");
  m["debug_tangent_frag.glsl"] = debugFrag;
  m["debug_uv_vert.glsl"] = debugVert("uv", "vec4", "vec3(uv.xy, 0.0)");
  m["debug_uv_frag.glsl"] = debugFrag;
  return m;
}

// Filled during static initialisation, before main.
const std::map<std::string, std::string> builtIns = makeBuiltIns();

}  // namespace

// Static initialisers in other source files must not call this, as the order between files is not
// fixed and the map may still be empty.
const std::map<std::string, std::string>& builtInShaderSources() { return builtIns; }

// The table is created on the first call, so static initialisers elsewhere can use it. Callers
// share and may edit one table, and no lock is taken here.
std::map<std::string, std::string>& memoryResources() {
  static std::map<std::string, std::string> table;
  return table;
}

// Looks in memory, then on disk, then among the built-ins, whatever the order of the flags; the
// first hit wins, so a memory entry can replace a built-in of the same key. An empty result means
// either "not found" or a resource that is empty.
std::string loadText(const std::string& key, int flags) {
  if (flags & ResourceFlags::Memory) {
    auto& mem = memoryResources();
    auto it = mem.find(key);
    if (it != mem.end()) return it->second;
  }
  if (flags & ResourceFlags::File) {
    std::ifstream in(key, std::ios::binary);
    // A file that opens ends the search even if it is empty; the built-in of the same name is then
    // not used.
    if (in) {
      std::ostringstream s;
      s << in.rdbuf();
      return s.str();
    }
  }
  if (flags & ResourceFlags::BuiltIn) {
    auto it = builtIns.find(key);
    if (it != builtIns.end()) return it->second;
  }
  return std::string();
}

}  // namespace sre
