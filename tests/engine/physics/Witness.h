/*
 * A component for tests that records contacts and trigger events as they arrive and passes
 * contacts and physics steps on to optional callbacks, so a test can act in the middle of a step.
 */
#pragma once

#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"

namespace Testing {

/// Writes down what the physics tells its object.
class Witness : public Engine::Component {
public:
    void OnContact(const Engine::Contact& contact) override {
        contacts.push_back(contact);
        // Called after the contact is stored, so the callback finds it at the back of contacts.
        if (onContact) onContact();
    }
    void OnTriggerEnter(const Engine::Ref<Engine::Collider>& other) override { Note("enter", other); }
    void OnTriggerStay(const Engine::Ref<Engine::Collider>&) override { ++stays; }
    void OnTriggerExit(const Engine::Ref<Engine::Collider>& other) override { Note("exit", other); }

    std::vector<Engine::Contact> contacts;
    std::vector<std::string> triggers;
    int stays = 0;
    std::function<void()> onContact;
    std::function<void()> onStep;

private:
    void OnPhysicsStep() override {
        if (onStep) onStep();
    }

    void Note(const std::string& what, const Engine::Ref<Engine::Collider>& other) {
        // Keeps the name as text, so the entry outlives the other object.
        triggers.push_back(what + " " + other->GetObject()->Name());
    }
};

}  // namespace Testing
