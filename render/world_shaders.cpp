/*
 * Holds the GLSL sources for three kinds of drawing: depth as the light sees it, the lit shapes,
 * and the sky behind them. The depth pair and the lit pair place their instances with the same
 * model and light matrices, which is what lets the lit fragment shader compare a point with the
 * shadow map. That shader works in a fixed order: pattern and shine from the surface number,
 * sunlight scaled by the shadow, highlight and muzzle flash, and fog last, so that the fog covers
 * all of them. Points outside the shadow map count as lit.
 */
#include "render/world_shaders.h"

namespace render {

// The locations are a contract with the vertex buffers: a mat4 takes four of them (2 to 5) and a
// mat3 three (6 to 8), so colour can start no earlier than 9. The surface number arrives as a
// float; adding 0.5 before the cut to int rounds it, so 2.9999 still becomes 3. It is passed on
// flat because integers cannot be interpolated. The inverse transpose keeps normals upright on
// shapes scaled unevenly, but not at unit length, so the fragment shader normalises them.
const char* const kLitVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
// Per instance: the placement, the inverse transpose of its rotation and scale, colour, surface.
layout(location = 2) in mat4 aModel;
layout(location = 6) in mat3 aNormalMatrix;
layout(location = 9) in vec4 aColor;
layout(location = 10) in float aSurface;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vLight;
out vec4 vColor;
flat out int vSurface;
void main() {
  vNormal = aNormalMatrix * aNormal;
  vColor = aColor;
  vSurface = int(aSurface + 0.5);
  vec4 world = aModel * vec4(aPos, 1.0);
  vWorld = world.xyz;
  vLight = uLightViewProj * world;
  gl_Position = uViewProj * world;
}
)";

// Surfaces: 0 plain, 1 sand, 2 rock, 3 concrete, 4 wood, 5 metal. Patterns come from the world
// position, so a shape's texture holds still while the camera moves and never stretches.
const char* const kLitFragmentShader = R"(#version 330 core
in vec3 vNormal;
in vec3 vWorld;
in vec4 vLight;
in vec4 vColor;
flat in int vSurface;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec4 uFlash;  // xyz: world position of a muzzle flash, w: its strength
uniform float uAmbient;
uniform vec3 uEye;
uniform vec4 uFog;  // rgb: colour at the horizon, a: density per unit (0: no fog)
uniform sampler2DShadow uShadowMap;
uniform int uShadows;
out vec4 fragColor;

float hash(vec3 p) {
  p = fract(p * 0.3183099 + 0.1);
  p *= 17.0;
  return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}
float noise(vec3 x) {
  vec3 i = floor(x), f = fract(x);
  f = f * f * (3.0 - 2.0 * f);
  return mix(mix(mix(hash(i), hash(i + vec3(1, 0, 0)), f.x),
                 mix(hash(i + vec3(0, 1, 0)), hash(i + vec3(1, 1, 0)), f.x), f.y),
             mix(mix(hash(i + vec3(0, 0, 1)), hash(i + vec3(1, 0, 1)), f.x),
                 mix(hash(i + vec3(0, 1, 1)), hash(i + vec3(1, 1, 1)), f.x), f.y), f.z);
}
float fbm(vec3 p) {
  float v = 0.0, a = 0.5;
  for (int i = 0; i < 4; ++i) {
    v += a * noise(p);
    p *= 2.03;
    a *= 0.5;
  }
  return v;
}
// Two coordinates across the face: the plane the normal points out of.
vec2 faceCoords(vec3 p, vec3 n) {
  vec3 a = abs(n);
  if (a.y >= a.x && a.y >= a.z) return p.xz;
  if (a.x >= a.z) return p.zy;
  return p.xy;
}

vec3 surfaceColor(vec3 base, vec3 p, vec3 n, out float shine) {
  shine = 0.0;
  vec2 uv = faceCoords(p, n);
  if (vSurface == 1) {  // sand: dunes of fine grain with wind ripples
    // The grain needs its octaves; the ripples' wander and the broad patches are smooth, so
    // one octave each does.
    float grain = fbm(p * 3.0);
    float ripple = sin(uv.x * 2.2 + uv.y * 0.7 + noise(p * 0.4) * 6.0) * 0.5 + 0.5;
    return base * (0.82 + 0.22 * grain + 0.06 * ripple) * (0.9 + 0.2 * noise(p * 0.05));
  }
  if (vSurface == 2) {  // rock: blotches and dark cracks
    float b = fbm(p * 0.9);
    float crack = smoothstep(0.0, 0.035, abs(noise(p * 1.7) - 0.5));
    return base * (0.6 + 0.6 * b) * (0.55 + 0.45 * crack);
  }
  if (vSurface == 3) {  // concrete: speckle, stains and the seams between cast panels
    vec2 cell = abs(fract(uv / vec2(3.0, 1.5)) - 0.5);
    float seam = smoothstep(0.485, 0.5, max(cell.x, cell.y));
    float speck = noise(p * 25.0);
    float stain = fbm(p * 0.35);
    return base * (0.8 + 0.12 * speck + 0.25 * stain) * (1.0 - 0.35 * seam);
  }
  if (vSurface == 4) {  // wood: planks with grain along them
    float plank = floor(uv.y / 0.2);
    float grain = sin(uv.x * 9.0 + noise(vec3(uv * vec2(0.8, 12.0), plank)) * 7.0) * 0.5 + 0.5;
    float gap = smoothstep(0.46, 0.5, abs(fract(uv.y / 0.2) - 0.5));
    return base * (0.75 + 0.2 * grain + 0.15 * hash(vec3(plank, 1.0, 3.0))) * (1.0 - 0.5 * gap);
  }
  if (vSurface == 5) {  // metal: brushed streaks and a sharp highlight
    shine = 1.0;
    float streak = noise(vec3(uv.x * 2.0, uv.y * 60.0, 0.0));
    return base * (0.85 + 0.25 * streak);
  }
  return base;
}

float sunShadow(vec3 n) {
  if (uShadows == 0) return 1.0;
  vec3 c = vLight.xyz / vLight.w * 0.5 + 0.5;
  if (c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
  float bias = max(0.0025 * (1.0 - dot(n, uToLight)), 0.0008);
  // One filtered tap: it compares the four texels round the point and blends them, which
  // softens the edge over a texel (12 cm).
  return texture(uShadowMap, vec3(c.xy, c.z - bias));
}

void main() {
  vec3 n = normalize(vNormal);
  float shine;
  vec3 base = surfaceColor(vColor.rgb, vWorld, n, shine);
  float diffuse = max(dot(n, uToLight), 0.0) * sunShadow(n);
  // Sky light from above, a little bounce from the ground below.
  float sky = 0.75 + 0.25 * n.y;
  vec3 lighting = vec3(uAmbient) * sky + uLightColor * diffuse * 0.8;
  // Both branches turn on uniforms (the surface, a flash this frame), so whole draws skip them.
  vec3 specular = vec3(0.0);
  if (shine > 0.0) {
    vec3 halfway = normalize(uToLight + normalize(uEye - vWorld));
    specular = uLightColor * pow(max(dot(n, halfway), 0.0), 40.0) * 0.5 * shine * diffuse;
  }
  if (uFlash.w > 0.0) {
    vec3 toFlash = uFlash.xyz - vWorld;
    float flashFall = uFlash.w / (1.0 + dot(toFlash, toFlash) * 0.4);
    lighting += vec3(1.0, 0.8, 0.5) * flashFall * max(dot(n, normalize(toFlash)) * 0.7 + 0.3, 0.0);
  }
  vec3 color = base * lighting + specular;
  float d = length(uEye - vWorld) * uFog.a;
  float fog = 1.0 - exp(-d * d);
  fragColor = vec4(mix(color, uFog.rgb, fog), vColor.a);
}
)";

// Reads position and placement from the same locations as the lit vertex shader, so both can share
// one buffer layout. A surface would partly shadow itself through rounding and the map's coarse
// texels, so the lit fragment shader subtracts a bias that grows as the surface turns from the
// light: 0.0008 when facing it, 0.00125 when the dot product is 0.5 and 0.0025 edge on. A change
// to the light's depth range changes what these values mean in the world.
const char* const kDepthVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 2) in mat4 aModel;  // per instance
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * aModel * vec4(aPos, 1.0); }
)";
// Empty because the depth is written from gl_Position without any help, and this pass has no
// colour output.
const char* const kDepthFragmentShader = R"(#version 330 core
void main() {}
)";

// One triangle over the whole screen; the view ray of each pixel picks its colour.
const char* const kSkyVertexShader = R"(#version 330 core
uniform mat3 uRays;  // screen position (x, y, 1) to the view ray through it, world space
out vec3 vRay;
void main() {
  vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
  vRay = uRays * vec3(p, 1.0);
  gl_Position = vec4(p, 0.999999, 1.0);
}
)";
// Runs over one triangle with corners at (-1, -1), (3, -1) and (-1, 3), which covers the whole
// screen without a diagonal seam. Its depth of 0.999999 lies just short of the far plane, so
// nearer shapes hide the sky while it still passes a less-than test against a buffer cleared to 1.
// The ray is normalised per pixel, since interpolation changes its length. The square root brings
// the zenith colour in quickly: at up = 0.25 the mix is already half. The sun test also keeps
// pow() away from negative bases, where its result is undefined.
const char* const kSkyFragmentShader = R"(#version 330 core
in vec3 vRay;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uToLight;
uniform vec3 uLightColor;
out vec4 fragColor;
void main() {
  vec3 dir = normalize(vRay);
  float up = dir.y;
  // Below the horizon the haze stays: the ground fades into it, so no edge ever shows.
  vec3 color = up > 0.0 ? mix(uHorizon, uZenith, sqrt(up)) : uHorizon;
  // The sun's disc and glow; below 0.8 the glow is under 1 % and the powers are not worth it.
  float sun = dot(dir, uToLight);
  if (sun > 0.8) color += uLightColor * (pow(sun, 600.0) * 1.5 + pow(sun, 12.0) * 0.18);
  fragColor = vec4(color, 1.0);
}
)";

}  // namespace render
