#pragma once

#include "engine/content/ContentNode.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

/// Builds and links the objects of a scene file as roots of `scene`, or as templates if there is none.
/// Nothing is active yet.
std::vector<Ref<SceneObject>> BuildScene(const ContentNode& file, Scene* scene);

/// Builds one object written as in a scene, and activates it.
Ref<SceneObject> BuildObject(const ContentNode& node, const Ref<Transform>& parent = nullptr);

}  // namespace Engine
