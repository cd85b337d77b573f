#pragma once
// The renderer's shaders, kept inside GLSL ES 3.00 so the phone build uses the
// same text (see GlShader.h for the version header).

namespace engine::detail {

// The toon bands of the sun, shared by both stages: the pixel finds them
// from its normal, or, on FLAT_NORMALS meshes (one normal per face: floors,
// walls, boxes), the vertex does, as every pixel of a face gets the same band.
// Found per vertex it costs a software rasteriser's pixel about what an unlit
// one costs; per pixel it more than doubled it.
inline constexpr const char* kToonLight = R"(
#ifdef LIT
uniform float uSteps;
uniform vec3 uShade;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
vec3 ToonLight(vec3 n) {
  float r = clamp(dot(n, -uLightDir) * 0.5 + 0.5, 0.0, 1.0);
  float band = clamp(floor(r * uSteps) / max(uSteps - 1.0, 1.0), 0.0, 1.0);
  return mix(uShade, vec3(1.0), band) * uLightColor + uAmbient;
}
#endif
)";

// Toon-lit meshes. Each variant is these sources behind a few #define lines
// (see MeshPrograms.h): TEXTURED, LIT, FLAT_NORMALS, POINT_LIGHTS (how
// many), and OUTLINE for the hull pushed out along the normals in a flat
// colour (both start with kToonLight). Skinning stays a switch: it costs per
// vertex, not per pixel, and as a variant it doubled the programs a cold
// start compiles. It is a loop over a uniform count of influences (0 for
// rigid meshes) reading only the affine part of each bone: the driver
// compiles one bone's fetch instead of four unrolled mat4 gathers, which was
// most of the first draw's shader compile on a software rasteriser.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aJoints;
layout(location = 5) in vec4 aWeights;
uniform mat4 uModel;
uniform mat3 uNormalMat;
uniform mat4 uViewProj;
uniform int uInfluences;
layout(std140) uniform Bones { mat4 uBones[64]; };
uniform float uOutline;  // the hull's push; 0 for a surface
#ifndef OUTLINE
uniform vec4 uUvST;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
#if defined(LIT) && defined(FLAT_NORMALS)
out vec3 vLight;
#endif
#endif
void main() {
  vec4 p = vec4(aPos, 1.0);
  vec3 n = aNormal;
  if (uInfluences > 0) {
    vec3 sp = vec3(0.0), sn = vec3(0.0);
    for (int i = 0; i < uInfluences; ++i) {
      mat4 b = uBones[int(aJoints[i])];
      sp += (mat3(b) * aPos + b[3].xyz) * aWeights[i];
      sn += mat3(b) * aNormal * aWeights[i];
    }
    p = vec4(sp, 1.0);
    n = sn;
  }
  vec4 wp = uModel * p;
  vec3 wn = normalize(uNormalMat * n);
#ifdef OUTLINE
  wp.xyz += wn * uOutline;
#else
  // A surface's program also draws hulls until the hull program's first draw
  // (see DrawMesh); the test keeps a surface's degenerate normals off its position.
  if (uOutline != 0.0) wp.xyz += wn * uOutline;
  vWorldPos = wp.xyz;
  vNormal = wn;
  vUv = aUv * uUvST.xy + uUvST.zw;
  vColor = aColor;
#if defined(LIT) && defined(FLAT_NORMALS)
  vLight = ToonLight(wn);
#endif
#endif
  gl_Position = uViewProj * wp;
}
)";

inline constexpr const char* kMeshFragment = R"(
uniform vec4 uColor;
out vec4 oColor;
#ifdef OUTLINE
uniform vec4 uLineColor;
void main() { oColor = vec4(uLineColor.rgb, uLineColor.a * uColor.a); }
#else
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform vec3 uEmissive;
#ifdef TEXTURED
uniform sampler2D uTex;
#endif
#if defined(LIT) && defined(FLAT_NORMALS)
in vec3 vLight;
#endif
#ifdef POINT_LIGHTS
uniform vec4 uPointPos[POINT_LIGHTS];  // w: one over the range
uniform vec4 uPointColor[POINT_LIGHTS];
#endif
void main() {
  vec4 base = vColor * uColor;
#ifdef TEXTURED
  base *= texture(uTex, vUv);
#endif
  vec3 rgb = base.rgb;
#ifdef LIT
#ifdef FLAT_NORMALS
  vec3 n = vNormal;  // the face's own, unit length from the vertex
  vec3 light = vLight;
#else
  vec3 n = normalize(vNormal);
  vec3 light = ToonLight(n);
#endif
#ifdef POINT_LIGHTS
  for (int i = 0; i < POINT_LIGHTS; ++i) {
    vec3 d = uPointPos[i].xyz - vWorldPos;
    float dd = dot(d, d);
    float inv = inversesqrt(dd);  // one root gives both the distance and the direction
    float att = clamp(1.0 - dd * inv * uPointPos[i].w, 0.0, 1.0);
    float facing = max(dot(n, d) * inv, 0.0) * 0.5 + 0.5;
    light += uPointColor[i].rgb * (att * att * facing);
  }
#endif
  rgb *= light;
#endif
  oColor = vec4(rgb + uEmissive, base.a);
}
#endif
)";

// Lines, trails, particles, blob shadows and the UI: coloured textured
// triangles already in world (or pixel) space.
inline constexpr const char* kDynamicVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

inline constexpr const char* kDynamicFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform vec4 uColor;
uniform vec3 uEmissive;
out vec4 oColor;
void main() {
  vec4 c = texture(uTex, vUv) * vColor * uColor;
  oColor = vec4(c.rgb + uEmissive * c.a, c.a);
}
)";

// The same for triangles drawn with the white texture (the stage's sun shafts,
// flat UI panels): a white texel multiplies by exactly one, and the software
// rasteriser's filtered fetch is most of this shader's cost per pixel.
inline constexpr const char* kDynamicPlainFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform vec4 uColor;
uniform vec3 uEmissive;
out vec4 oColor;
void main() {
  vec4 c = vColor * uColor;
  oColor = vec4(c.rgb + uEmissive * c.a, c.a);
}
)";

}  // namespace engine::detail
