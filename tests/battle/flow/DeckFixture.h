/*
 * Builds a battle scene with working decks and turns world positions into taps on them. SetUp
 * installs BuildDecks as the extraScene hook, which the base fixture runs last in its scene build,
 * then lets frames pass until the guns are ready. A derived test fills fleet and withTitan before
 * it calls DeckFixture::SetUp, because BuildDecks reads them during that call. Tests then aim with
 * ScreenOf, fire with Tap and read the outcome through Units, Titans, decks and zone.
 */
#pragma once
// A battle scene with what the guns need: the ships given, a sand island scanned into the
// battle graphs, a camera looking over the decks at the island, the landing zone, the flight
// animator and the two decks with the game's gun, the lifecycle and the music player.
#include <memory>
#include <vector>

#include "army/ShipStorage.h"
#include "battle/flow/Decks.h"
#include "battle/flow/LandingZone.h"
#include "battle/flow/SquadsFlightAnimator.h"
#include "content/battle/BattleGraphs.h"
#include "content/raid/RaidContent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/UI.h"
#include "foundation/assets/Layers.h"
#include "foundation/assets/Tags.h"
#include "foundation/config/TitanData.h"
#include "foundation/config/TitanStorage.h"
#include "foundation/sound/MainMusicPlayer.h"
#include "tests/battle/flow/FlowFixture.h"

namespace battle_test {

class DeckFixture : public FlowFixture {
protected:
    using Slots = std::vector<std::optional<UnitAndLevel>>;

    void SetUp() override {
        withLifecycle = true;
        // The call is virtual, so a derived fixture that overrides BuildDecks gets its own scene.
        // The base reads this hook and withLifecycle while it builds, so both are set before its
        // SetUp.
        extraScene = [this] { BuildDecks(); };
        FlowFixture::SetUp();
        Frames(20);  // the graphs' scan, and the first gun's selection
    }

    virtual void BuildDecks() {
        ShipStorage::CreateStore();
        auto& ships = ShipStorage::Ships().Value();
        ships.clear();
        // An entry without squads is still stored as a ship but yields no gun: five entries with
        // two of them empty give three guns, indexed 0 to 2.
        for (const auto& slots : fleet) ships.push_back(std::make_shared<Ship>(6, slots));
        ShipStorage::Ships().Save();
        auto& titans = engine::GameObject::Create("TitanStorage").AddComponent<TitanStorage>();
        if (withTitan && titans.Titans().empty()) titans.AddTitan(std::make_shared<TitanData>(UnitType::FireTitan));

        content::SetUpBattleGraphs();
        auto& island = engine::GameObject::Create("Island");
        island.SetLayer(Layers::GroundNumber);
        auto& ground = island.AddComponent<engine::BoxCollider>();
        ground.size = engine::Vector3(56.0f, 1.0f, 56.0f);  // erosion stays clear of the landing band
        ground.center = engine::Vector3(0.0f, -0.5f, 0.0f);

        auto& camera = engine::GameObject::Create("Main Camera");
        camera.SetTag(Tags::MainCamera);
        camera.transform().SetPosition(engine::Vector3(0.0f, 30.0f, -50.0f));
        camera.transform().LookAt(engine::Vector3(0.0f, 0.0f, -10.0f));
        camera.AddComponent<engine::Camera>();
        engine::GameObject::Create("Music").AddComponent<MainMusicPlayer>();

        auto& zoneObject = engine::GameObject::Create("LandingZone");
        // Made before the decks, since Deck() hands each of them this pointer. A side of 36 puts
        // the outer outline 18 from the centre and 32 puts the inner one at 16, a band 2 wide.
        zone = &zoneObject.AddComponent<LandingZone>();
        zone->sideLength = 36.0f;
        zone->cornerRadius = 5.0f;
        zone->innerSquareSideLength = 32.0f;
        auto& flights = engine::GameObject::Create("Flights").AddComponent<SquadsFlightAnimator>();
        flights.flightCurve = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);

        auto& root = engine::GameObject::Create("Decks");
        root.transform().SetPosition(engine::Vector3(0.0f, 1.0f, -27.0f));
        decks = &root.AddComponent<Decks>();
        decks->unitsDeck = &Deck("UnitsDeck", root, engine::Vector3::zero());
        decks->giantDeck = &Deck("TitanDeck", root, engine::Vector3(12.0f, 0.0f, 0.0f));
        decks->noGunsLeftLocalPosition = engine::Vector3(0.0f, -6.0f, -40.0f);
        auto& button = engine::UI::CreateUIObject("SwitchDecks");
        decks->switchDecksButton = &button.AddComponent<engine::Button>();
    }

    ::Deck& Deck(const std::string& name, engine::GameObject& parent, const engine::Vector3& at) {
        auto& object = engine::GameObject::Create(name, parent.transform());
        object.transform().SetLocalPosition(at);
        auto& anchor = engine::GameObject::Create("Anchor", object.transform());
        // Inside this class the method Deck hides the type of the same name, hence the leading
        // colons.
        auto& deck = object.AddComponent<::Deck>();
        deck._gunTemplate = content::raid::DeckGunTemplate();
        deck._gunAnchor = &anchor.transform();
        deck.gunLayerMask = Layers::ShipDeckGunMask;
        // Flat at 1 over the whole row, so each gun turns by the same angle and only the side
        // decides the sign.
        deck.gunsRotationCurve = engine::AnimationCurve::Linear(-1.0f, 1.0f, 1.0f, 1.0f);
        deck._landingZone = zone;
        return deck;
    }

    // The screen point of a gun's tap target through the main camera.
    engine::Vector2 ScreenOf(const DeckGun& gun) const {
        // The local point follows the gun's move and turn, so take it afresh after a selection:
        // the selected gun stands half a unit forward.
        const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(gun.transform().TransformPoint(engine::Vector3(0.0f, 1.2f, 0.4f)));
        return {p.x, p.y};
    }
    // Ground points on the island clear the guns: the line from the camera to the origin is still
    // about 16 up where it passes the decks at z = -27.
    engine::Vector2 ScreenOf(const engine::Vector3& world) const {
        const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    ::Deck& Units() { return *decks->unitsDeck; }
    ::Deck& Titans() { return *decks->giantDeck; }
    // Each tap waits for the selection and recoil tweens to settle.
    void Tap(const engine::Vector2& at) {
        decks->HandleTap(at);
        Frames(40);
    }

    std::vector<Slots> fleet{Slots{UnitAndLevel(UnitType::Pirate, 0)}};
    bool withTitan = false;
    // Owned by the scene, as is zone: neither may be used once the battle scene has been left.
    Decks* decks = nullptr;
    LandingZone* zone = nullptr;
};

}  // namespace battle_test
