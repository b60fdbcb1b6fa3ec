#pragma once

#include <optional>

#include "engine/core/Maths.h"

namespace Engine {

/// An upright rectangle, given by its lowest corner and its size.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    static Rect FromMinMax(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {XMax(), YMax()}; }
    Vector2 Size() const { return {width, height}; }
    Vector2 Center() const { return Min() + Size() * 0.5f; }
    bool IsEmpty() const { return width <= 0.0f || height <= 0.0f; }

    /// The low edges are inside, the high ones are not.
    bool Contains(Vector2 point) const;
    bool Overlaps(const Rect& other) const;
    /// Of no size when the two do not overlap.
    Rect Intersection(const Rect& other) const;

    bool operator==(const Rect&) const = default;
};

/// A half-line.
struct Ray {
    Ray() = default;
    Ray(Vector3 origin, Vector3 direction) : origin(origin), direction(Normalized(direction)) {}

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }

    Vector3 origin;
    Vector3 direction = Forward;  ///< unit length
};

/// A box along the axes.
struct Bounds {
    Vector3 center;
    Vector3 size;

    static Bounds FromMinMax(Vector3 min, Vector3 max) { return {(min + max) * 0.5f, max - min}; }

    Vector3 Extents() const { return size * 0.5f; }
    Vector3 Min() const { return center - Extents(); }
    Vector3 Max() const { return center + Extents(); }

    /// The faces count as inside.
    bool Contains(Vector3 point) const;
    bool Intersects(const Bounds& other) const;
    Vector3 ClosestPoint(Vector3 point) const;
    /// The distance at which the ray enters; 0 if it starts inside.
    std::optional<float> Raycast(const Ray& ray) const;
    /// The smallest box along the axes that holds this one after an affine transformation.
    Bounds Transformed(const Matrix4& matrix) const;

    void Encapsulate(Vector3 point);
    void Encapsulate(const Bounds& other);

    bool operator==(const Bounds&) const = default;
};

/// The points p for which `Dot(normal, p) + distance` is zero.
struct Plane {
    Plane() = default;
    Plane(Vector3 normal, float distance) : normal(Normalized(normal)), distance(distance) {}
    Plane(Vector3 normal, Vector3 point) : normal(Normalized(normal)), distance(-Dot(this->normal, point)) {}
    /// Faces the side from which the three points run clockwise.
    Plane(Vector3 a, Vector3 b, Vector3 c) : Plane(Cross(b - a, c - a), a) {}

    /// Positive on the side that the normal points to.
    float SignedDistance(Vector3 point) const { return Dot(normal, point) + distance; }
    Vector3 ClosestPoint(Vector3 point) const { return point - normal * SignedDistance(point); }

    Vector3 normal = Up;    ///< unit length
    float distance = 0.0f;  ///< m, of the origin above the plane
};

}  // namespace Engine
