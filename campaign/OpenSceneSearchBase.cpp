/*
 * Subscribing to ship saves and refreshing the button happen together on enable, and disabling
 * drops the subscription again. The click handler is separate: Start adds it once.
 */
#include "campaign/OpenSceneSearchBase.h"

#include "army/ShipStorage.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "foundation/loading/SceneLoader.h"

void OpenSceneSearchBase::Start() {
    if (auto* button = GetComponent<engine::Button>()) button->onClick.AddListener(*this, [this] { GoToSearchBase(); });
}

void OpenSceneSearchBase::OnEnable() {
    if (_shipStorage) saved_ = _shipStorage->OnSave().Add(*this, [this] { ActivateButton(); });
    // Saves made while the component was disabled were not heard, so the state is worked out
    // afresh here.
    ActivateButton();
}

void OpenSceneSearchBase::OnDisable() {
    if (saved_ && _shipStorage) _shipStorage->OnSave().Remove(*saved_);
    saved_.reset();
}

void OpenSceneSearchBase::ActivateButton() {
    bool anySquad = false;
    for (const auto& ship : ShipStorage::Ships().Value()) anySquad = anySquad || (ship && ship->SquadsCount() > 0);
    if (auto* button = GetComponent<engine::Button>()) button->SetEnabled(anySquad);
}

void OpenSceneSearchBase::GoToSearchBase() { Quenth::SceneLoader::Instance().LoadScene("SelectionEnemy"); }
