#pragma once
// Remembers the name of the scene unloaded last and announces every scene load. Lives on a
// boot object, so it hears every change of the run.
#include <string>

#include "engine/core/Event.h"
#include "foundation/core/Singleton.h"

class SceneUtils : public Quenth::Singleton<SceneUtils> {
public:
    static constexpr const char* ClassName = "SceneUtils";

    const std::string& PreviousScene() const { return previousScene_; }
    static engine::Event<>& OnSceneChanged();

    void Awake() override;

private:
    std::string previousScene_;
};
