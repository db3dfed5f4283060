// Cameras: screen, viewport and world conversions that undo each other, the main camera lookup,
// and the registry of live renderers.
#include <gtest/gtest.h>

#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "tests/engine/core/RuntimeFixture.h"
#include "tests/engine/math/MathExpect.h"

using engine::Camera;
using engine::GameObject;
using engine::Vector3;
using mathtest::Near;

namespace atoll_test {
namespace {

// These tests drive cameras, the renderer registry and materials through a live runtime on a fixed
// 800 by 600 screen. MakeCamera gives the camera tests a tilted camera away from the origin, so a
// conversion that dropped the rotation or the translation would show. The conversion tests compare
// independent routes to one answer: points out and back, rays, and the raw matrices. The other
// tests change enabled state, tags and object lifetime step by step, and each expectation depends
// on the steps before it.
class CameraTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        // The numbers in the tests rest on this size, such as the 800/600 aspect behind the corner
        // point in the sizes test.
        engine::Screen::SetSize(800, 600);
    }
    // The returned reference belongs to the new game object and dangles once that object is
    // destroyed. With the default tag the camera is not a candidate for Camera::main().
    static Camera& MakeCamera(const char* name, bool ortho, const engine::Rect& viewport, const char* tag = "Untagged") {
        GameObject& go = GameObject::Create(name);
        go.SetTag(tag);
        go.transform().SetPosition({3, 10, -8});
        go.transform().SetRotation(engine::Quaternion::Euler(40, 30, 0));
        Camera& cam = go.AddComponent<Camera>();
        cam.orthographic = ortho;
        cam.rect = viewport;
        return cam;
    }
};

// The cases pair each projection with a full and a partial viewport, so an offset or scale left
// out of one direction breaks the round trip.
TEST_F(CameraTest, ScreenAndWorldPointsRoundTripThroughRaysForBothProjections) {
    struct Case {
        const char* what;
        bool ortho;
        engine::Rect viewport;
    };
    const Case cases[] = {
        {"perspective, full screen", false, {0, 0, 1, 1}},
        {"perspective, right half", false, {0.5f, 0, 0.5f, 1}},
        {"orthographic, full screen", true, {0, 0, 1, 1}},
        {"orthographic, top-left quarter", true, {0, 0.5f, 0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Camera& cam = MakeCamera(c.what, c.ortho, c.viewport);
        // The right half gives x 400, width 400 and height 600, so an aspect of 2/3. The top-left
        // quarter starts at y 300, because viewport y counts up from the bottom.
        const engine::Rect px = cam.pixelRect();
        EXPECT_FLOAT_EQ(cam.aspect(), px.width / px.height);
        for (const Vector3 world : {Vector3(0, 0, 0), Vector3(5, 2, 4), Vector3(-3, 1, 12)}) {
            // The z of the screen point carries the depth, without which the way back could not
            // pick one point on the ray.
            const Vector3 screen = cam.WorldToScreenPoint(world);
            EXPECT_TRUE(Near(cam.ScreenToWorldPoint(screen), world, 1e-3f));
            // The ray through that pixel passes through the point, at the point's depth.
            const engine::Ray ray = cam.ScreenPointToRay(screen);
            const Vector3 toPoint = world - ray.origin;
            // The cross product vanishes when the point lies on the line of the ray, but also when
            // it lies behind the origin. The dot product below rules that out.
            EXPECT_TRUE(Near(Vector3::Cross(ray.direction, toPoint), Vector3::zero(), 1e-3f));
            EXPECT_GT(Vector3::Dot(ray.direction, toPoint), 0.0f);
            // The front end's matrices agree with the conversions.
            const Vector3 view = cam.worldToCameraMatrix().MultiplyPoint3x4(world);
            // Dividing by w gives -1 to 1 across the view, and half of that plus 0.5 gives the
            // viewport's 0 to 1. Clip z is not compared, since the viewport point's z is a
            // distance in world units.
            const engine::Vector4 clip = cam.projectionMatrix() * engine::Vector4(view.x, view.y, view.z, 1.0f);
            const Vector3 viewport = cam.WorldToViewportPoint(world);
            EXPECT_NEAR(clip.x / clip.w * 0.5f + 0.5f, viewport.x, 1e-4f);
            EXPECT_NEAR(clip.y / clip.w * 0.5f + 0.5f, viewport.y, 1e-4f);
        }
        // The centre of the viewport looks straight ahead; its corners are the pixel rect's.
        EXPECT_TRUE(Near(cam.ViewportPointToRay({0.5f, 0.5f, 0}).direction, cam.transform().forward()));
        // A point straight ahead must land on the centre of the camera's own pixel rect, not of
        // the screen: for the right half that is (600, 300), with depth 10.
        const Vector3 ahead = cam.transform().position() + cam.transform().forward() * 10.0f;
        EXPECT_TRUE(Near(cam.WorldToScreenPoint(ahead), Vector3(px.center().x, px.center().y, 10.0f), 1e-3f));
        EXPECT_TRUE(Near(cam.ViewportToScreenPoint({0, 0, 0}), Vector3(px.x, px.y, 0)));
        // Removed at once so that no camera is carried into the next case; cam must not be used
        // after this.
        engine::DestroyImmediate(cam.gameObject());
    }
}

TEST_F(CameraTest, PerspectiveAndOrthographicSizesSetTheVisibleArea) {
    Camera& cam = MakeCamera("c", false, {0, 0, 1, 1});
    cam.transform().SetPosition({0, 0, 0});
    cam.transform().SetRotation(engine::Quaternion::identity());
    cam.fieldOfView = 90.0f;  // at depth 10 the view is 20 high
    // Half of 90 degrees has a tangent of 1, so height 10 at depth 10 is exactly the top edge.
    EXPECT_TRUE(Near(cam.WorldToViewportPoint({0, 10, 10}), Vector3(0.5f, 1.0f, 10.0f)));
    // Half the width is 10 * 800 / 600, about 13.33, which makes this the bottom-left corner. The
    // tolerance is wider because the result is in pixels.
    EXPECT_TRUE(Near(cam.WorldToScreenPoint({-10 * 800.0f / 600.0f, -10, 10}), Vector3(0, 0, 10), 1e-2f));
    cam.orthographic = true;
    // The size is half the visible height and does not depend on depth: y 4 is the top edge even
    // at depth 50.
    cam.orthographicSize = 4.0f;
    EXPECT_TRUE(Near(cam.WorldToViewportPoint({0, 4, 50}), Vector3(0.5f, 1.0f, 50.0f)));
    // A target texture replaces the screen as the source of the pixel rect, so the aspect becomes
    // 256 / 128 instead of 800 / 600.
    cam.targetTexture = std::make_shared<engine::RenderTexture>(engine::RenderTexture{256, 128, 24, "rt"});
    EXPECT_EQ(cam.pixelRect(), engine::Rect(0, 0, 256, 128));
    EXPECT_FLOAT_EQ(cam.aspect(), 2.0f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCameraAndIsFoundAgainWhenItGoes) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& other = MakeCamera("Other", false, {0, 0, 1, 1});
    Camera& first = MakeCamera("First", false, {0, 0, 1, 1}, "MainCamera");
    Camera& second = MakeCamera("Second", false, {0, 0, 1, 1}, "MainCamera");
    EXPECT_EQ(Camera::main(), &first);
    // The list takes tagged and untagged cameras alike, in the order they were created.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&other, &first, &second}));
    first.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &second);
    first.SetEnabled(true);
    EXPECT_EQ(Camera::main(), &second);  // kept while it stays valid
    engine::Destroy(second.gameObject());
    // Destroy, unlike DestroyImmediate, is given a frame to take effect before the lookup is asked
    // again.
    Frames(1);
    EXPECT_EQ(Camera::main(), &first);
    // The camera just returned as main loses its tag while still enabled, so the tag has to be
    // checked again on lookup. The enabled but untagged "Other" is no fallback.
    first.gameObject().SetTag("Untagged");
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, RegistryListsRenderersAndLightsWhileTheyAreEnabled) {
    GameObject& a = GameObject::Create("a");
    auto& mesh = a.AddComponent<engine::MeshRenderer>();
    GameObject& b = GameObject::Create("b");
    auto& line = b.AddComponent<engine::LineRenderer>();
    auto& text = b.AddComponent<engine::TextMesh>();
    auto& sprite = GameObject::Create("c").AddComponent<engine::SpriteRenderer>();
    auto& light = GameObject::Create("sun").AddComponent<engine::Light>();
    auto& registry = runtime->System<engine::RenderRegistry>();
    using List = std::vector<engine::Renderer*>;
    EXPECT_EQ(registry.renderers(), (List{&mesh, &line, &text, &sprite}));
    EXPECT_EQ(registry.lights(), std::vector<engine::Light*>{&light});
    // Deactivating the object takes out both of its renderers, while the mesh goes through its own
    // enabled flag.
    b.SetActive(false);
    mesh.SetEnabled(false);
    EXPECT_EQ(registry.renderers(), List{&sprite});
    b.SetActive(true);
    mesh.SetEnabled(true);
    // Renderers that come back join at the end in the order they were enabled, so the sprite that
    // stayed is now first.
    EXPECT_EQ(registry.renderers(), (List{&sprite, &line, &text, &mesh}));
    engine::DestroyImmediate(sprite.gameObject());
    EXPECT_EQ(registry.renderers(), (List{&line, &text, &mesh}));
    engine::RenderSettings::SetAmbientLight(engine::Color::red());
    EXPECT_EQ(engine::RenderSettings::ambientLight(), engine::Color::red());
}

TEST_F(CameraTest, InstanceMaterialsLeaveTheSharedOneAlone) {
    auto shared = std::make_shared<engine::Material>("Units", engine::Color::blue());
    GameObject& go = GameObject::Create("unit");
    auto& one = go.AddComponent<engine::MeshRenderer>();
    one.sharedMaterial = shared;
    auto& two = GameObject::Create("unit2").AddComponent<engine::MeshRenderer>();
    two.sharedMaterial = shared;
    // The first material() call puts a private copy into this renderer's sharedMaterial; the
    // shared object and the second renderer keep blue.
    one.material()->SetColor(engine::Color::red());
    one.material()->SetFloat("_Glow", 2.0f);
    EXPECT_EQ(shared->color(), engine::Color::blue());
    EXPECT_EQ(two.sharedMaterial->GetColor("_Color"), engine::Color::blue());
    EXPECT_EQ(one.material()->color(), engine::Color::red());
    EXPECT_EQ(one.material(), one.sharedMaterial);  // made once
    EXPECT_EQ(one.material()->name, "Units (Instance)");
    EXPECT_FLOAT_EQ(one.material()->GetFloat("_Glow"), 2.0f);
    EXPECT_FALSE(shared->HasProperty("_Glow"));
    // A copy of the object draws with the original's colour but gets its own instance on request.
    GameObject& copy = engine::Instantiate(go);
    auto* copied = copy.GetComponent<engine::MeshRenderer>();
    // Both renderers now point at the instance made for the first one. The copy's own material()
    // call must therefore clone again, or the green set next would show on the original.
    EXPECT_EQ(copied->sharedMaterial, one.sharedMaterial);
    copied->material()->SetColor(engine::Color::green());
    EXPECT_EQ(one.material()->color(), engine::Color::red());
}

}  // namespace
}  // namespace atoll_test
