/*
 * Shows titan 0's stamina as text and follows its changes. Awake listens for the roster being
 * loaded or a titan being added, and calls Init at once if loading is already done. Init hides the
 * panel or binds it to the current titan 0, whose change event then refreshes the text.
 */
#include "battle/skills/TitanStaminaPanel.h"

#include <fmt/format.h>

#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "foundation/config/TitanStorage.h"

std::string TitanStaminaPanel::StaminaText(float stamina, float maxStamina) {
    return fmt::format("Titan: {0}/{1}", engine::Mathf::RoundToInt(stamina), maxStamina);
}

TitanStorage* TitanStaminaPanel::Storage() {
    if (!_titanStorage) _titanStorage = &TitanStorage::Instance();
    return _titanStorage.Get();
}

void TitanStaminaPanel::Awake() {
    TitanStorage* storage = Storage();
    storage->OnTitansDeserialized.Add(*this, [this] { Init(); });
    storage->OnTitanAdded.Add(*this, [this] { Init(); });
    if (storage->TitansDeserialized()) Init();
}

void TitanStaminaPanel::Init() {
    TitanStorage* storage = Storage();
    if (!storage || storage->Titans().empty()) {
        gameObject().SetActive(false);
        return;
    }
    gameObject().SetActive(true);
    // Init can run again for each titan added; without this every run would leave one more handler
    // behind.
    Unsubscribe();
    // Holding the titan itself lets Unsubscribe remove the handler from the object it was added
    // to, even if the roster's titan 0 has changed since.
    watched_ = storage->GetTitan(0);
    staminaToken_ = watched_->OnStaminaChanged.Add(*this, [this] { UpdateStaminaText(); });
    UpdateStaminaText();
}

void TitanStaminaPanel::UpdateStaminaText() {
    TitanStorage* storage = _titanStorage.Get();
    if (!storage || storage->Titans().empty() || !_staminaText) return;
    const auto titan = storage->GetTitan(0);
    _staminaText->SetText(StaminaText(titan->Stamina(), titan->MaxStamina()));
}

void TitanStaminaPanel::Unsubscribe() {
    if (watched_ && staminaToken_) watched_->OnStaminaChanged.Remove(staminaToken_);
    watched_.reset();
    staminaToken_ = 0;
}

void TitanStaminaPanel::OnDisable() { Unsubscribe(); }
