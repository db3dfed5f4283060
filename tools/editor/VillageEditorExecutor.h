#pragma once
// The village editor scene's main component: the working village, the mission form and its
// buttons. Builds a mission's enemy village by hand or by the generator, saves it as a mission
// file in the data folder, steps through mission numbers and posts the file with a picture of
// the island to the team's chat webhook.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "campaign/VillageData.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "tools/editor/IMissionPoster.h"
#include "tools/editor/InfoRandomSquad.h"
#include "tools/editor/VillageEditorArmyPower.h"
#include "tools/editor/VillageEditorController.h"
#include "tools/editor/VillageEditorPalettes.h"
#include "tools/editor/VillageEditorSelectedMember.h"
#include "tools/editor/VillageEditorTouchReceiver.h"
#include "village/Village.h"

namespace VillageEditor {

class VillageEditorExecutor : public engine::Component {
public:
    static constexpr int ScreenshotSize = 1024;
    static constexpr int MaxRangePerPress = 100;

    // The form.
    engine::Ref<engine::InputField> _nameFile, _name, _index, _logs, _boards, _treasures, _coins, _rating, _requiredLevel,
        _chapter, _description, _lowerRange, _upperRange;
    engine::Ref<engine::Toggle> _isPve;
    engine::Ref<engine::Button> _save, _load, _create, _generate, _incrementMissionId, _decrementMissionId, _sendButton,
        _generateRange;
    engine::Ref<engine::GameObject> _mainCameraContainer, _screenshotCameraContainer;
    std::shared_ptr<engine::RenderTexture> _screenshotTarget;
    // The editing components, each handed every new working village.
    engine::Ref<VillageEditorController> _controller;
    engine::Ref<VillageEditorUnits> _units;
    engine::Ref<VillageEditorStorage> _storage;
    engine::Ref<VillageEditorProps> _props;
    std::vector<engine::Ref<VillageEditorArmyPower>> _armyPower;
    engine::Ref<VillageEditorSelectedMember> _selectedMember;
    engine::Ref<VillageEditorTouchReceiver> _touchReceiver;
    // Where Send posts; made on each press so a changed setting counts. Tests put a fake here.
    std::function<std::unique_ptr<IMissionPoster>()> posterFactory = MakeWebhookPoster;

    void Start() override;

    void CreateNew(bool initialBuildings, const std::string& missionId);
    void SaveByName();
    void LoadByName();
    void Generate(const std::string& missionId);
    void Increment() { StepMission(+1); }
    void Decrement() { StepMission(-1); }
    void GenerateRange();
    void Send();

    struct Loaded {
        std::optional<VillageData> data;  // none: missing or unreadable
        bool found = false;               // a stored or shipped file exists
        bool stored = false;
    };
    Loaded LoadVillage(const std::string& fileName) const;
    std::optional<std::string> LoadVillageBytes(const std::string& fileName) const;

    const std::shared_ptr<Village>& village() const { return _village; }
    bool IsPve() const { return !_isPve || _isPve->isOn(); }
    bool Sending() const { return sending_; }
    // From a Send press until its answer is in.
    bool Posting() const { return sending_ || (poster_ && poster_->Busy()); }
    // A new working village, for anyone else who edits it.
    engine::Event<const std::shared_ptr<Village>&> OnVillageChanged;

private:
    void StepMission(int delta);
    void HandOver();
    void SetText(const engine::Ref<engine::InputField>& field, const std::string& text);
    std::string Text(const engine::Ref<engine::InputField>& field) const;
    // A whole number, or 0 with a warning naming the field.
    int Number(const engine::Ref<engine::InputField>& field, const char* fieldName) const;
    std::string Digest() const;
    engine::Routine SendToDiscord(std::string fileName, std::string bytes);

    std::shared_ptr<Village> _village;
    std::unique_ptr<IMissionPoster> poster_;
    bool sending_ = false;
};

}  // namespace VillageEditor
