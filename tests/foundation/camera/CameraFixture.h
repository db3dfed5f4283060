#pragma once
// An orbit-camera rig (pivot → rig with the controller → shake child with the main camera)
// looking down at 45 degrees, driven by synthetic touches on a full-screen touch receiver whose
// touch-held event calls the camera's three gestures, as a scene binds them.
#include <functional>

#include "engine/math/Plane.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "foundation/camera/CameraController.h"
#include "foundation/input/TouchReceiver.h"
#include "tests/foundation/input/ReceiverFixture.h"

namespace atoll_test {

class CameraFixture : public ReceiverFixture {
protected:
    using Vector2 = engine::Vector2;
    using Vector3 = engine::Vector3;

    void SetUp() override {
        ReceiverFixture::SetUp();
        receiver = &Surface().AddComponent<Quenth::TouchReceiver>();
        receiver->onTouch.AddPersistentListener([this] {
            if (!cam) return;
            cam->Rotate();
            cam->Zoom();
            cam->MoveTarget();
        });
    }

    // Builds the rig with its ground point at `ground`; `configure` sets fields before it wakes.
    Quenth::CameraController& MakeRig(Vector3 ground, const std::function<void(Quenth::CameraController&)>& configure = {}) {
        engine::GameObject& pivot = engine::GameObject::Create("Pivot");
        engine::GameObject& rig = engine::GameObject::Create("Rig", pivot.transform());
        engine::GameObject& shake = engine::GameObject::Create("Shake", rig.transform());
        rig.transform().SetRotation(engine::Quaternion::Euler(45, 0, 0));
        rig.SetActive(false);
        cam = &rig.AddComponent<Quenth::CameraController>();
        if (configure) configure(*cam);
        PlaceOver(ground);
        shake.AddComponent<engine::Camera>();
        shake.SetTag("MainCamera");
        rig.SetActive(true);
        return *cam;
    }

    // Puts the rig at its settled distance for the current zoom, looking at `ground`.
    void PlaceOver(Vector3 ground) {
        const float d = cam->minimalZoomTargetDistance +
                        cam->targetZoom * (cam->maximalZoomTargetDistance - cam->minimalZoomTargetDistance);
        engine::Transform& rig = cam->transform();
        rig.SetPosition(ground - rig.forward() * d);
    }

    static Vector3 GroundUnder(Vector2 screen) {
        const engine::Ray ray = engine::Camera::main()->ScreenPointToRay(Vector3{screen.x, screen.y, 0});
        float enter = 0;
        engine::Plane(Vector3::up(), 0).Raycast(ray, enter);
        return ray.GetPoint(enter);
    }
    Vector3 Ground() const { return cam->GroundPointBelow(); }
    float DistanceFromTarget() const { return Vector3::Distance(Ground(), cam->target); }

    static constexpr Vector2 kCentre{540, 960};
    static constexpr Vector3 kDefaultTarget{-2.5f, 0, -2.5f};

    Quenth::TouchReceiver* receiver = nullptr;
    Quenth::CameraController* cam = nullptr;
};

}  // namespace atoll_test
