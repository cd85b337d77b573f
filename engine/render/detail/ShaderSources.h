#pragma once
// The renderer's shaders, kept inside GLSL ES 3.00 so the phone build uses the
// same text (see GlShader.h for the version header).

namespace engine::detail {

// Toon-lit meshes, optionally skinned; the outline pass reuses it with the
// hull pushed out along the normals.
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
uniform int uSkinned;
uniform float uOutline;
uniform vec4 uUvST;
layout(std140) uniform Bones { mat4 uBones[64]; };
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
  vec4 p = vec4(aPos, 1.0);
  vec3 n = aNormal;
  if (uSkinned != 0) {
    mat4 s = uBones[int(aJoints.x)] * aWeights.x + uBones[int(aJoints.y)] * aWeights.y +
             uBones[int(aJoints.z)] * aWeights.z + uBones[int(aJoints.w)] * aWeights.w;
    p = s * p;
    n = mat3(s) * n;
  }
  vec4 wp = uModel * p;
  vec3 wn = normalize(uNormalMat * n);
  wp.xyz += wn * uOutline;
  vWorldPos = wp.xyz;
  vNormal = wn;
  vUv = aUv * uUvST.xy + uUvST.zw;
  vColor = aColor;
  gl_Position = uViewProj * wp;
}
)";

inline constexpr const char* kMeshFragment = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform int uTextured;
uniform int uLit;
uniform float uSteps;
uniform vec3 uShade;
uniform vec3 uEmissive;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uPointCount;
uniform vec4 uPointPos[4];
uniform vec4 uPointColor[4];
uniform int uOutlinePass;
uniform vec4 uLineColor;
out vec4 oColor;
void main() {
  if (uOutlinePass != 0) {
    oColor = vec4(uLineColor.rgb, uLineColor.a * uColor.a);
    return;
  }
  // Most of our models are painted in vertex colours: sampling the white
  // texture for them would cost a filtered fetch per pixel for nothing.
  vec4 base = vColor * uColor;
  if (uTextured != 0) base *= texture(uTex, vUv);
  vec3 rgb = base.rgb;
  if (uLit != 0) {
    vec3 n = normalize(vNormal);
    float r = clamp(dot(n, -uLightDir) * 0.5 + 0.5, 0.0, 1.0);
    float band = clamp(floor(r * uSteps) / max(uSteps - 1.0, 1.0), 0.0, 1.0);
    vec3 light = mix(uShade, vec3(1.0), band) * uLightColor + uAmbient;
    for (int i = 0; i < 4; ++i) {
      if (i >= uPointCount) break;
      vec3 d = uPointPos[i].xyz - vWorldPos;
      float att = clamp(1.0 - length(d) / uPointPos[i].w, 0.0, 1.0);
      float facing = max(dot(n, normalize(d)), 0.0) * 0.5 + 0.5;
      light += uPointColor[i].rgb * (att * att * facing);
    }
    rgb *= light;
  }
  oColor = vec4(rgb + uEmissive, base.a);
}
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

}  // namespace engine::detail
