/*
 * Registers the component and, on creation in production, deactivates the object that carries it.
 */
#include "admin/AdminElement.h"

#include "engine/content/Fields.h"
#include "game/flow/GameManager.h"

namespace GameCore {

REGISTER_TYPE(AdminElement, Engine::Component);

void AdminElement::OnCreated() {
    if (GameManager::IsProduction()) GetObject()->SetActive(false);
}

}  // namespace GameCore
