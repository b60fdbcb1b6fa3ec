/*
 * Describes the scene-survival flag as a field; its value must be set before `OnCreated` reads it.
 */
#include "toolkit/singletons/GameSingleton.h"

#include "engine/content/Fields.h"

namespace GameCore {

void GameSingletonBase::Describe(Engine::Fields<GameSingletonBase>& fields) {
    fields.Add("shouldNotDestroySingleton", &GameSingletonBase::_shouldNotDestroySingleton);
}

}  // namespace GameCore
