#pragma once

#include <span>
#include <vector>

#include "engine/render/models/Model.h"

namespace Engine {

Color ColorOf(const Model::Vertex& vertex);
void SetColor(Model::Vertex& vertex, Color color);
Vector3 NormalOf(const Model::Vertex& vertex);
void SetNormal(Model::Vertex& vertex, Vector3 normal);

/// Puts a `Model` together from polygons and from other models.
class ModelBuilder {
public:
    /// A flat polygon, which need not be convex, with its corners clockwise from outside. Normals are filled in.
    void AddPolygon(std::span<const Model::Vertex> corners);
    void AddPolygon(std::span<const Vector3> corners, Color color = Color::White);
    /// Closes the piece that the polygons added so far make up.
    void EndPiece();

    /// Adds a copy of each of its pieces, and returns the size of the largest as copied. The matrix may mirror.
    float Add(const Model& model, const Matrix4& matrix = Matrix4(1.0f), Color tint = Color::White);

    /// Puts the pieces in the order of size, largest first. Where `added` is given, it is filled with where each piece
    /// of the model stood among the pieces in the order of adding.
    Model Build(std::vector<size_t>* added = nullptr);
    /// Leaves the pieces in the order of adding, for one who draws them by ranges and not by size.
    Model BuildUnsorted();

private:
    void EndPiece(float size);

    Model _draft;  ///< its pieces are in the order of adding
};

}  // namespace Engine
