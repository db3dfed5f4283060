#pragma once
// The live renderers, cameras and lights of the running world, kept up to date by their
// OnEnable/OnDisable, and the scene-wide render settings. Front ends read it to draw; headless
// runs ignore it.
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/runtime/EngineSystem.h"

namespace engine {

class Camera;
class Light;
class Renderer;

class RenderRegistry : public EngineSystem {
public:
    Color ambientLight{0.2f, 0.2f, 0.2f, 1.0f};

    void Add(Renderer& r) { renderers_.emplace_back(r); }
    void Remove(Renderer& r) { Erase(renderers_, &r); }
    void Add(Camera& c) { cameras_.emplace_back(c); }
    void Remove(Camera& c) { Erase(cameras_, &c); }
    void Add(Light& l) { lights_.emplace_back(l); }
    void Remove(Light& l) { Erase(lights_, &l); }

    // In the order they were enabled.
    std::vector<Renderer*> renderers() const { return Live(renderers_); }
    std::vector<Camera*> cameras() const { return Live(cameras_); }
    std::vector<Light*> lights() const { return Live(lights_); }

    Ref<Camera> mainCache;

private:
    template <class T>
    static void Erase(std::vector<Ref<T>>& list, T* item) {
        std::erase_if(list, [&](const Ref<T>& r) { return !r || r.Get() == item; });
    }
    template <class T>
    static std::vector<T*> Live(const std::vector<Ref<T>>& list) {
        std::vector<T*> out;
        out.reserve(list.size());
        for (const auto& r : list)
            if (T* t = r.Get()) out.push_back(t);
        return out;
    }

    std::vector<Ref<Renderer>> renderers_;
    std::vector<Ref<Camera>> cameras_;
    std::vector<Ref<Light>> lights_;
};

class RenderSettings {
public:
    static Color ambientLight();
    static void SetAmbientLight(const Color& c);
};

}  // namespace engine
