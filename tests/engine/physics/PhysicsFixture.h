/*
 * Builds a scene whose distances can be worked out by hand, and turns results into strings that a
 * test can compare in one go. Set-up makes its colliders through Box, Sphere and Capsule, which
 * place an object with Object, add the component and then write its size. SyncTransforms comes
 * last, so that the stored shapes match those values. ContactLog gathers trigger callbacks between
 * calls to Take, and Names does the like for query results, keeping their order.
 */
#pragma once
// A booted runtime with a small fixed scene of colliders on named layers, stepped by hand.
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ITriggerListener.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/core/RuntimeFixture.h"

namespace atoll_test {

// Writes every trigger contact it is told of as "Enter:other", "Stay:other" or "Exit:other".
class ContactLog : public engine::Component, public engine::ITriggerListener {
public:
    std::vector<std::string> events;
    void OnTriggerEnter(engine::Collider& other) override { events.push_back("Enter:" + other.name()); }
    void OnTriggerStay(engine::Collider& other) override { events.push_back("Stay:" + other.name()); }
    void OnTriggerExit(engine::Collider& other) override { events.push_back("Exit:" + other.name()); }
    // Hands over the log and leaves it empty, so each call covers just the contacts since the one
    // before.
    std::vector<std::string> Take() { return std::exchange(events, {}); }
};

// Hidden, A and T stand in line at x 0 and y 1, at z -5, 5 and 10, so a single ray along z can
// meet all three.
class PhysicsFixture : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        engine::Physics::SetAutoSimulation(false);
        using engine::Vector3;
        ground = &Box("Ground", "Ground", {0, -2.5f, 0}, {40, 1, 40});  // top at y = -2
        buildingA = &Box("A", "Building", {0, 1, 5}, {2, 2, 2});
        unitB = &Sphere("B", "Units", {5, 1, 5}, 1.0f);
        // Direction 1 is the y axis and the height includes both caps, so this capsule reaches
        // from y -0.5 to 2.5.
        wallC = &Capsule("C", "Wall", {-5, 1, 5}, 0.5f, 3.0f, 1);
        trigger = &Sphere("T", "Default", {0, 1, 10}, 1.0f);
        trigger->isTrigger = true;
        hidden = &Box("Hidden", "Ignore Raycast", {0, 1, -5}, {2, 2, 2});
        // A unit box stretched to 4 along its x and turned a quarter about y: it spans z -2..2.
        scaled = &Box("S", "Obstacle", {10, 1, 0}, {1, 1, 1});
        scaled->transform().SetLocalScale({4, 1, 1});
        scaled->transform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
        // The flag, scale and rotation above were set after the colliders were added, so they need
        // this sync before a query relies on them.
        engine::Physics::SyncTransforms();
    }

    // The layer has to be a name the project defines, since NameToLayer gives -1 for others.
    static engine::GameObject& Object(const std::string& name, const std::string& layer, const engine::Vector3& at) {
        engine::GameObject& go = engine::GameObject::Create(name);
        go.SetLayer(engine::LayerMask::NameToLayer(layer));
        go.transform().SetPosition(at);
        return go;
    }
    // The size is the full edge length, not half: 2 at z 5 spans z 4 to 6.
    static engine::BoxCollider& Box(const std::string& name, const std::string& layer, const engine::Vector3& at,
                                    const engine::Vector3& size) {
        auto& c = Object(name, layer, at).AddComponent<engine::BoxCollider>();
        c.size = size;
        return c;
    }
    static engine::SphereCollider& Sphere(const std::string& name, const std::string& layer, const engine::Vector3& at,
                                          float radius) {
        auto& c = Object(name, layer, at).AddComponent<engine::SphereCollider>();
        c.radius = radius;
        return c;
    }
    static engine::CapsuleCollider& Capsule(const std::string& name, const std::string& layer, const engine::Vector3& at,
                                            float radius, float height, int direction) {
        auto& c = Object(name, layer, at).AddComponent<engine::CapsuleCollider>();
        c.radius = radius;
        c.height = height;
        c.direction = direction;
        return c;
    }
    // Joins the names with commas in the order given, such as "A,B"; an empty list gives an empty
    // string, which tests use for "nothing found".
    static std::string Names(const std::vector<engine::Collider*>& colliders) {
        std::string out;
        for (auto* c : colliders) out += (out.empty() ? "" : ",") + c->name();
        return out;
    }
    static std::string Names(const std::vector<engine::RaycastHit>& hits) {
        std::string out;
        for (auto& h : hits) out += (out.empty() ? "" : ",") + h.collider()->name();
        return out;
    }

    // Plain pointers into the scene, valid only as long as its objects live; a test that loads
    // another scene must not use them afterwards.
    engine::BoxCollider* ground = nullptr;
    engine::BoxCollider* buildingA = nullptr;
    engine::SphereCollider* unitB = nullptr;
    engine::CapsuleCollider* wallC = nullptr;
    engine::SphereCollider* trigger = nullptr;
    engine::BoxCollider* hidden = nullptr;
    engine::BoxCollider* scaled = nullptr;
};

}  // namespace atoll_test
