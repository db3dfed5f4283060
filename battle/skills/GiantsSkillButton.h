#pragma once
// The meteor rain's button on the battle interface: a fill that drains while the rain falls and
// refills while it reloads; taps count only when it is ready.
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "foundation/tutorial/TutorialExecutor.h"

class MeteorRain;

class GiantsSkillButton : public engine::Component, public ITitanSkillButton {
public:
    // Editor-set.
    engine::Ref<MeteorRain> _meteorRain;
    engine::Ref<engine::Image> _filledImage;
    engine::Ref<engine::GameObject> titan;

    bool SkillLoaded() const override { return _skillLoaded; }
    // Declared for listeners; nothing raises it.
    engine::Event<> OnSkillLoaded;

    void Skill();
    void StartLoad();
    bool Busy() const { return static_cast<bool>(_skillEnumerator); }

    void Awake() override;
    void Start() override;

private:
    engine::Routine FirstLoad();
    engine::Routine SkillRoutine();
    void Fill(float amount);

    engine::Ref<engine::Button> _button;
    engine::RoutineHandle _skillEnumerator;
    bool _skillLoaded = false;
};
