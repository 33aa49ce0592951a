/*
 * Holds the GLSL sources for lit parts, sun shadow casters, the sky, and the soft discs that serve
 * as particles and as round ground shadows. One pair of part sources yields every part variant:
 * SceneRenderer::Init puts the defines and then the common block in front of it, while the shadow
 * and sky sources are built without either. The part and shadow vertex shaders share attribute
 * locations and uniform names, so changes to the vertex or instance layout must be made in both.
 * Parts and discs work out fog with the same formula, which keeps them matched at equal distance.
 */
#include "render/SceneShaders.h"

namespace velmora::shaders {

// Comes before both part stages, which call its functions; the part fragment source also relies on
// its precision line. Both functions expect unit vectors. uSunDirection is the way the light
// travels, hence the minus signs. In SurfaceLight a face turned to the sun gets (1 + 0.2) / 1.2 =
// 1, one edge-on to it 0.2 / 1.2, about 0.17, and the sun reaches zero at a dot product of -0.2.
// The sky term runs from 0.6 of the ambient facing down to 1.1 facing up. In Sheen, five squarings
// raise the highlight to the 32nd power.
const char* const kPartCommon = R"(
precision highp float;

uniform vec3 uEye;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbient;

// Sky light from above with a dimmer bounce from below, and the sun wrapped a little past the
// terminator: softer, friendlier shading than plain Lambert. `shadow` scales the sun.
vec3 SurfaceLight(vec3 n, float shadow) {
    float sun = clamp((dot(n, -uSunDirection) + 0.2) / 1.2, 0.0, 1.0);
    return uAmbient * (0.85 + 0.25 * n.y) + uSunColor * (sun * shadow);
}

// A faint rim of sky light keeps characters apart from the ground behind them, and a small sun
// highlight rounds them (powers by squaring: cheaper than pow). `v` points to the eye.
vec3 Sheen(vec3 n, vec3 v, float shadow) {
    float edge = 1.0 - clamp(dot(n, v), 0.0, 1.0);
    float shine = max(dot(n, normalize(v - uSunDirection)), 0.0);
    shine *= shine;
    shine *= shine;
    shine *= shine;
    shine *= shine;
    shine *= shine;
    return uAmbient * (edge * edge * edge * 0.25) + uSunColor * (shine * 0.12 * shadow);
}
)";

// PIXEL_LIGHT (with shadows or point lights) works the light out per pixel; without it the sun
// and the sky light the vertices and the pixels only blend, pattern and fog them.
const char* const kPartVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in float aCapSign;
layout(location = 3) in mat4 aModel;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aParams;

uniform mat4 uViewProjection;

// From the surface to the eye: linear over a triangle, so its length is exact in every pixel.
out vec3 vToEye;
out vec4 vColor;
#ifdef PIXEL_LIGHT
out vec3 vNormal;
out float vGlow;
#elif defined(GROUND) || defined(STONE)
out vec3 vSheen;
#ifdef STONE
out vec3 vNormal;
#endif
#endif

void main() {
    // A capsule's caps are pushed apart along its axis; other shapes have no cap sign.
    vec3 local = aPosition + vec3(0.0, aCapSign * aParams.y, 0.0);
    vec4 world = aModel * vec4(local, 1.0);
    // The cofactor matrix is the inverse transpose up to a factor that normalising removes:
    // right for squashed and stretched parts, at three cross products.
    mat3 m = mat3(aModel);
    mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    float handedness = dot(m[0], cofactor[0]) < 0.0 ? -1.0 : 1.0;
    vec3 normal = cofactor * aNormal * handedness;
    float glow = clamp(aParams.x, 0.0, 1.0);
    vToEye = uEye - world.xyz;
#ifdef PIXEL_LIGHT
    vNormal = normal;
    vGlow = glow;
    vColor = aColor;
#else
    vec3 n = normalize(normal);
    vec3 light = SurfaceLight(n, 1.0);
    vec3 sheen = Sheen(n, normalize(vToEye), 1.0);
#if defined(GROUND) || defined(STONE)
    // The pattern darkens the lit colour per pixel; the sheen goes on top.
    vColor = vec4(aColor.rgb * light, aColor.a);
    vSheen = sheen;
#ifdef STONE
    vNormal = normal;
#endif
#else
    vColor = vec4(mix(aColor.rgb * light + sheen, aColor.rgb, glow), aColor.a);
#endif
#endif
    gl_Position = uViewProjection * world;
}
)";

// Variants by define, since a software rasteriser runs both sides of every branch and every
// turn of a loop: SHADOWS for the sun's shadow map, GROUND or STONE for the patterns of bare
// level geometry, POINT_LIGHTS for how many point light slots are lit (unused slots are
// black), and PIXEL_LIGHT whenever either of the first or the last is on.
const char* const kPartFragment = R"(
in vec3 vToEye;
in vec4 vColor;
#ifdef PIXEL_LIGHT
in vec3 vNormal;
in float vGlow;
#elif defined(GROUND) || defined(STONE)
in vec3 vSheen;
#ifdef STONE
in vec3 vNormal;
#endif
#endif

uniform vec3 uFogColor;
uniform vec2 uFog;  // start, 1 / (end - start); 0 in y: no fog
#if POINT_LIGHTS > 0
uniform vec4 uPointPositions[POINT_LIGHTS];  // xyz, range
uniform vec4 uPointColors[POINT_LIGHTS];
#endif
#ifdef SHADOWS
uniform mat4 uShadowMatrix;  // world to shadow map texture space
uniform vec2 uShadowBias;    // normal offset in distance units, depth bias
uniform vec2 uShadowTexel;   // 1 / map size, fade-out width
uniform highp sampler2DShadow uShadowMap;
#endif

layout(location = 0) out vec4 fragColor;

#if defined(GROUND) || defined(STONE)
// Arithmetic only: sine-based hashes cost a software renderer dearly.
float Hash(vec2 p) {
    vec3 p3 = fract(vec3(p.xyx) * 0.1031);
    p3 += dot(p3, p3.yzx + 33.33);
    return fract((p3.x + p3.y) * p3.z);
}
#endif

#ifdef GROUND
// Smooth value noise: hashed corners of a unit grid, blended with a smooth step.
float Noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(Hash(i), Hash(i + vec2(1.0, 0.0)), f.x), mix(Hash(i + vec2(0.0, 1.0)), Hash(i + vec2(1.0, 1.0)), f.x),
               f.y);
}

// Broad patches of lighter and darker turf, so that the ground shows movement over it.
vec3 PatternShade(vec3 world, vec3 n) {
    float patches = Noise(world.xz * 0.3);
    return vec3(0.86 + 0.22 * patches, 0.88 + 0.2 * patches, 0.9 + 0.12 * patches);
}
#endif

#ifdef STONE
// Courses of blocks with darker joints, laid along whichever wall face this is.
vec3 PatternShade(vec3 world, vec3 n) {
    vec2 uv;
    if (abs(n.y) > 0.7 * length(n)) uv = world.xz * vec2(1.0, 2.0);
    else uv = vec2(abs(n.x) > abs(n.z) ? world.z : world.x, world.y * 2.0);
    float course = floor(uv.y);
    uv.x = uv.x + 0.5 * mod(course, 2.0);
    vec2 f = fract(uv);
    float joint = step(f.x, 0.04) + step(f.y, 0.08);
    float block = Hash(vec2(floor(uv.x), course));
    return vec3((0.9 + 0.16 * block) * (joint > 0.0 ? 0.78 : 1.0));
}
#endif

#ifdef SHADOWS
float SunShadow(vec3 world, vec3 n) {
    vec4 p = uShadowMatrix * vec4(world + n * uShadowBias.x, 1.0);
    vec3 s = p.xyz / p.w;
    // Near the edge of the covered square the shadow fades out instead of stopping at a line;
    // outside it (and beyond its depth) everything is lit.
    vec2 edge = min(s.xy, 1.0 - s.xy);
    float reach = clamp(min(edge.x, edge.y) / uShadowTexel.y, 0.0, 1.0) * step(s.z, 1.0);
    float z = s.z - uShadowBias.y;
    // Four bilinear comparisons a texel apart: a soft edge over about four texels.
    float lit = texture(uShadowMap, vec3(s.xy + vec2(-0.75, -0.75) * uShadowTexel.x, z));
    lit += texture(uShadowMap, vec3(s.xy + vec2(0.75, -0.75) * uShadowTexel.x, z));
    lit += texture(uShadowMap, vec3(s.xy + vec2(-0.75, 0.75) * uShadowTexel.x, z));
    lit += texture(uShadowMap, vec3(s.xy + vec2(0.75, 0.75) * uShadowTexel.x, z));
    return mix(1.0, lit * 0.25, reach);
}
#endif

void main() {
    float eyeDistance = length(vToEye);
#ifdef PIXEL_LIGHT
    vec3 world = uEye - vToEye;
    vec3 n = normalize(vNormal);
    vec3 albedo = vColor.rgb;
#if defined(GROUND) || defined(STONE)
    albedo *= PatternShade(world, n);
#endif
#ifdef SHADOWS
    float shadow = SunShadow(world, n);
#else
    float shadow = 1.0;
#endif
    vec3 light = SurfaceLight(n, shadow);
#if POINT_LIGHTS > 0
    for (int i = 0; i < POINT_LIGHTS; ++i) {
        vec3 d = uPointPositions[i].xyz - world;
        float distance = length(d);
        float fade = clamp(1.0 - distance / uPointPositions[i].w, 0.0, 1.0);
        light += uPointColors[i].rgb * (fade * fade * max(dot(n, d / max(distance, 1e-4)), 0.0));
    }
#endif
    vec3 sheen = Sheen(n, vToEye / max(eyeDistance, 1e-4), shadow);
    vec3 color = mix(albedo * light + sheen, albedo, vGlow);
#elif defined(GROUND)
    vec3 color = vColor.rgb * PatternShade(uEye - vToEye, vec3(0.0, 1.0, 0.0)) + vSheen;
#elif defined(STONE)
    vec3 color = vColor.rgb * PatternShade(uEye - vToEye, vNormal) + vSheen;
#else
    vec3 color = vColor.rgb;
#endif
    float fog = clamp((eyeDistance - uFog.x) * uFog.y, 0.0, 1.0);
    fragColor = vec4(mix(color, uFogColor, fog), vColor.a);
}
)";

// Must place vertices just as kPartVertex does, cap shift included, or a capsule's shadow would
// part from its body. With aParams.y at 0.5, a vertex of cap sign -1 moves down by 0.5 in local
// space, before the model matrix turns and scales it. Here uViewProjection is the sun's matrix
// from the ShadowFit, not the camera's. The mat4 takes locations 3 to 6, and the normal and colour
// are left out because only depth matters.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in float aCapSign;
layout(location = 3) in mat4 aModel;
layout(location = 8) in vec4 aParams;

uniform mat4 uViewProjection;

void main() {
    vec3 local = aPosition + vec3(0.0, aCapSign * aParams.y, 0.0);
    gl_Position = uViewProjection * (aModel * vec4(local, 1.0));
}
)";

// Empty on purpose: the rasteriser writes the depth by itself, and that depth is what SunShadow
// compares against. Since no depth is written here, the polygon offset set in DrawShadowMap still
// applies.
const char* const kShadowFragment = R"(
precision highp float;

void main() {
}
)";

// Needs no vertex attributes, only a draw of three vertices: IDs 0, 1 and 2 give the corners (-1,
// -1), (3, -1) and (-1, 3), a triangle that covers the whole -1..1 square. With z equal to w its
// depth is 1, the cleared value, so DrawSky has to switch the depth test to GL_LEQUAL for it to
// show. The view ray is the far point less the near point, each divided by its own w, so the eye
// position is not needed.
const char* const kSkyVertex = R"(
uniform mat4 uInverseViewProjection;

out vec3 vDirection;

void main() {
    // One triangle over the whole screen, at the far plane.
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 farPoint = uInverseViewProjection * vec4(corner, 1.0, 1.0);
    vec4 nearPoint = uInverseViewProjection * vec4(corner, -1.0, 1.0);
    vDirection = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// After normalising, up is the sine of the angle above the horizon. At 0 or below, the result is
// the plain horizon colour, which DrawSky sets to the fog colour so that fogged ground runs into
// the sky without a seam. At 0.15 the two colours mix half and half, and from 0.3, about 17
// degrees up, the sky colour stands alone. The darkening starts at 0.5 and leaves 0.88 of the
// colour straight overhead.
const char* const kSkyFragment = R"(
precision highp float;

in vec3 vDirection;

uniform vec3 uSkyColor;
uniform vec3 uHorizonColor;

layout(location = 0) out vec4 fragColor;

void main() {
    float up = normalize(vDirection).y;
    vec3 sky = mix(uHorizonColor, uSkyColor, smoothstep(0.0, 0.3, up));
    // A deeper blue straight overhead.
    sky *= 1.0 - 0.12 * smoothstep(0.5, 1.0, up);
    fragColor = vec4(sky, 1.0);
}
)";

// The fragment shader fades a disc to nothing where vCorner has length 1, which is aCorner at
// length 0.5, so with unit axes aCenterSize.w is the disc's diameter. Fog is worked out at the
// corners and interpolated. At fog 0.5 and alpha 0.6, uFogTints of 1 moves the colour halfway to
// the fog and keeps alpha at 0.6; uFogTints of 0 keeps the colour and lowers alpha to 0.3.
const char* const kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCenterSize;
layout(location = 2) in vec4 aColor;

uniform mat4 uViewProjection;
// The plane the discs lie in: the camera's right and up for particles, the ground for shadows.
uniform vec3 uAxisX;
uniform vec3 uAxisY;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec2 uFog;
// How fog takes a disc: 1 turns a glowing particle toward the fog colour; 0 fades a shadow out.
uniform float uFogTints;

out vec2 vCorner;
out vec4 vColor;

void main() {
    vec3 world = aCenterSize.xyz + (uAxisX * aCorner.x + uAxisY * aCorner.y) * aCenterSize.w;
    float fog = clamp((length(uEye - world) - uFog.x) * uFog.y, 0.0, 1.0);
    vCorner = aCorner * 2.0;
    vColor = vec4(mix(aColor.rgb, uFogColor, fog * uFogTints), aColor.a * (1.0 - fog * (1.0 - uFogTints)));
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Here d is the squared distance from the centre. Alpha is full up to 0.35, about 0.59 of the
// radius, half at 0.675 and zero from 1 outwards, so the quad's corners are discarded. The colour
// is not multiplied by alpha, which suits the source-alpha blending SceneRenderer::Render sets up
// before the discs.
const char* const kParticleFragment = R"(
precision highp float;

in vec2 vCorner;
in vec4 vColor;

layout(location = 0) out vec4 fragColor;

void main() {
    float d = dot(vCorner, vCorner);
    float alpha = vColor.a * (1.0 - smoothstep(0.35, 1.0, d));
    if (alpha < 0.01) discard;
    fragColor = vec4(vColor.rgb, alpha);
}
)";

}  // namespace velmora::shaders
