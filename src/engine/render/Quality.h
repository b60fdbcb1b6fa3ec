#pragma once

/// How finely the world is drawn.
namespace Engine::Quality {

inline constexpr int Low = 1;
inline constexpr int High = 2;

/// How textures that have smaller copies of themselves are filtered when seen at a slant.
enum class Anisotropic { Off, PerTexture, Forced };

/// The shares of the screen that the world may be drawn at; `renderScale` is held within them where it is used.
inline constexpr float SmallestRenderScale = 0.25f;
inline constexpr float LargestRenderScale = 2.0f;

struct Settings {
    bool operator==(const Settings&) const = default;

    float renderScale = 1.0f;  ///< of the world's picture against the screen; the interface is not affected
    int samples = 1;           ///< a pixel; above 1 smooths edges, where `smoothEdges` is off
    /// Edges are smoothed by a filter over the drawn picture, with a sample a pixel: on a software renderer several
    /// samples cost as much again as the rest of the frame, the filter a sixth of it.
    bool smoothEdges = true;
    float shadowDistance = 320.0f;  ///< m; 0 for no shadows
    int shadowResolution = 1360;    ///< px, of each of the shadow map's three parts
    bool softShadows = true;
    float smallestPiece = 1.2f;   ///< px; parts of models that look smaller are left out
    float smallestCaster = 2.5f;  ///< texels of the shadow map; parts that are smaller cast no shadow
    bool coarseCasters = false;   ///< models cast their shadows with their bevels and finer curves left out
    bool keepShadows = true;      ///< each part of the shadow map is kept while nothing drawn into it changes
    /// `smallestCaster` in the first of the shadow map's parts, whose texels are a few centimetres across: what it
    /// leaves out throws a shadow of a few pixels even at the gun's feet, and would be drawn again whenever anything
    /// round the gun sways.
    float smallestNearCaster = 5.0f;
    /// With them kept, the parts beyond the first take turns to be drawn again, and the first is drawn again for what
    /// only sways in the wind every other frame.
    bool farShadowsInTurns = true;
    float shadowDepthDrift = 1.0f;   ///< m that the shadow map's depth may lag the camera by, so that it is kept
    float coarseBelow = 0.0f;        ///< px; a model that looks smaller from corner to corner is drawn so too
    float coarseGroundBelow = 0.0f;  ///< px; ground on which a metre looks smaller is drawn in its coarse form
    float sceneryShare = 1.0f;       ///< of what is scattered

    /// px a metre; a unit that looks smaller at its place, in a level-of-detail group with `farForms`, draws its
    /// models' far forms, whose outlines stand within `SolidReader::FarTolerance` of the whole ones'.
    float farFormsBelow = 8.0f;
    float lodBias = 1.0f;       ///< above 1 a level-of-detail group keeps its finer levels farther away
    bool lodCrossFade = false;  ///< a group that changes level fades one level into the other
    int mipmapLimit = 0;        ///< of the smaller copies of a texture, how many of the finest are skipped
    Anisotropic anisotropicFiltering = Anisotropic::PerTexture;
    /// Sprites that face the camera are filtered without samples along a slant, which only soften them there and
    /// cost a software rasteriser three times the rest of their pixels; decals and lines seen at a slant keep them.
    bool anisotropicSlantsOnly = true;
    bool textureStreaming = false;  ///< the copies that the limit skips are not kept on the graphics device
    /// Where the renderer makes the calls on a thread of its own, the triangles after which the draws hand the device
    /// what they have given it; 0 for only at the frame's end. Each part handed over makes the rasterisers go through
    /// the frame once more: a light frame is drawn soonest in one, a heavy one keeps them busy while it is given.
    int queuedTrianglesAPart = 2000;
};

/// `High` at first.
int Level();
/// Replaces the current settings with that level's.
void SetLevel(int level);

/// May be changed at any time.
Settings& Current();

}  // namespace Engine::Quality
