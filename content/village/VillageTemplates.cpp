/*
 * Builds the prefabs of the village interface in code: cards, rows, progress bars, collect markers
 * and coin or board effects. Each public function returns a template made of a name and a function
 * that fills in a bare root object. That function first turns the root into a rect of fixed size,
 * then adds images, texts and a behaviour component, and stores pointers to the new parts in that
 * component's fields. The behaviour therefore finds its parts through these fields, and a part has
 * to be created before it is wired. The marker template also carries burst templates made by
 * another function here.
 */
#include "content/tutorial/TutorialIds.h"
#include "content/village/VillageTemplates.h"

#include "content/village/VillageUI.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIMaterials.h"
#include "foundation/tutorial/RuleIdFiller.h"
#include "village/ProgressBar.h"
#include "village/ResourcesMarker.h"
#include "village/ui/StoreCard.h"
#include "village/ui/UIBuildingCard.h"
#include "village/ui/UIParameterElement.h"
#include "village/ui/UIRequirementElement.h"

namespace content::village {
namespace {

using engine::Vector2;

// A template root as a rect of `size`.
engine::RectTransform& Root(engine::GameObject& root, Vector2 size) {
    engine::RectTransform& rect = engine::UI::MakeRect(root);
    // Both anchors sit on the same point, so the size delta below is the rect's real size and
    // doesn't stretch with the parent. With separate anchors it would be added to the distance
    // between them.
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetSizeDelta(size);
    return rect;
}

// Only boards get the brown. Every other resource type falls through to the gold, so a new type
// would look like coins until it gets its own case here.
engine::Color MoneyColour(ResourceType type) {
    return type == ResourceType::Boards ? engine::Color(0.8f, 0.6f, 0.35f) : engine::Color(1.0f, 0.85f, 0.1f);
}

}  // namespace

engine::Template UIBuildingCardTemplate() {
    return engine::Template{"UIBuildingCard", [](engine::GameObject& root) {
                                Root(root, {300, 380});
                                engine::Image& back = ui::Image(root, ui::Parchment);
                                auto& card = root.AddComponent<UIBuildingCard>();
                                engine::GameObject& name = ui::Rect("Name", root.transform(), {0.5f, 1.0f}, {280, 60}, {0, -40});
                                card._buildingName = &ui::Text(name, "", 40);
                                engine::GameObject& picture = ui::Rect("Picture", root.transform(), {0.5f, 0.55f}, {180, 180});
                                card._buildingImage = &ui::Image(picture, engine::Color::white(), false);
                                engine::GameObject& price = ui::Rect("Price", root.transform(), {0.5f, 0.0f}, {280, 60}, {0, 45});
                                card._priceText = &ui::Text(price, "", 44);
                                // Reads back the picture assigned above, so this list has to be
                                // filled after that image exists. The background and the picture
                                // are listed; the name and price texts are not.
                                card._imagesToMakeInactive = {&back, card._buildingImage.Get()};
                                card._grayscaleMaterial = engine::UIMaterials::Greyscale();
                                // The filler sits on the card's root and the card points to it, so
                                // the two share one lifetime. Its rule is set before it is handed
                                // to the tutorial marking.
                                auto& filler = root.AddComponent<UI::Highlights::RuleIdFiller>();
                                filler._rule = ShopCardRule;
                                tutorial::MarkRule(filler);
                                card.idFiller = &filler;
                            }};
}

engine::Template StoreCardTemplate() {
    return engine::Template{"StoreCard", [](engine::GameObject& root) {
                                Root(root, {300, 340});
                                ui::Image(root, ui::Parchment);
                                auto& card = root.AddComponent<UI::UIVillage::StoreCard>();
                                engine::GameObject& name = ui::Rect("Name", root.transform(), {0.5f, 1.0f}, {280, 60}, {0, -40});
                                card._memberName = &ui::Text(name, "", 40);
                                engine::GameObject& picture = ui::Rect("Picture", root.transform(), {0.5f, 0.45f}, {180, 180});
                                card._memberImage = &ui::Image(picture, engine::Color::white(), false);
                            }};
}

engine::Template ParameterRowTemplate() {
    return engine::Template{"ParameterRow", [](engine::GameObject& root) {
                                Root(root, {440, 64});
                                auto& row = root.AddComponent<UI::UIVillage::UIParameterElement>();
                                engine::GameObject& icon = ui::Rect("Icon", root.transform(), {0.0f, 0.5f}, {56, 56}, {32, 0});
                                row._image = &ui::Image(icon, engine::Color::white(), false);
                                // The left pivot makes the offset the text's left edge, so the
                                // name spans 70 to 270. The value below hangs from the right edge
                                // with a right pivot and spans 440 - 170 = 270 to 440. The two
                                // columns meet exactly; widening either one, or narrowing the row,
                                // makes them overlap.
                                engine::GameObject& name = ui::Rect("Name", root.transform(), {0.0f, 0.5f}, {200, 60}, {70, 0}, {0, 0.5f});
                                row._parameterName = &ui::Text(name, "", 30);
                                row._parameterName->alignment = engine::TextAnchor::MiddleLeft;
                                engine::GameObject& value = ui::Rect("Value", root.transform(), {1.0f, 0.5f}, {170, 60}, {0, 0}, {1, 0.5f});
                                row._valueText = &ui::Text(value, "", 32);
                                row._valueText->alignment = engine::TextAnchor::MiddleRight;
                            }};
}

engine::Template RequirementTemplate() {
    return engine::Template{"Requirement", [](engine::GameObject& root) {
                                Root(root, {200, 200});
                                ui::Image(root, ui::Rust);
                                auto& card = root.AddComponent<UI::UIVillage::UIRequirementElement>();
                                engine::GameObject& picture = ui::Rect("Picture", root.transform(), {0.5f, 0.6f}, {110, 110});
                                card._image = &ui::Image(picture, engine::Color::white(), false);
                                // The level text takes the same anchor and size as the picture, so
                                // both share the middle of the card. Move or resize them together.
                                card._levelInCenterText = &ui::Text(ui::Rect("Level", root.transform(), {0.5f, 0.6f}, {110, 110}), "", 56);
                                card._upperText = &ui::Text(ui::Rect("Upper", root.transform(), {0.5f, 1.0f}, {190, 40}, {0, -22}), "", 28);
                                card._underText = &ui::Text(ui::Rect("Under", root.transform(), {0.5f, 0.0f}, {190, 50}, {0, 28}), "", 34,
                                                            engine::Color::white());
                            }};
}

engine::Template ProgressBarTemplate() {
    return engine::Template{"ProgressBar", [](engine::GameObject& root) {
                                // These sizes are small because the bar is scaled up at run time.
                                // At 30 units from the camera the factor is 4500 / 30 = 150, which
                                // gives 2.0 * 150 = 300 wide and 0.45 * 150 = 67.5 high, and the
                                // 0.32 text becomes 48. Changing a size here means checking it
                                // against the modifier below. The bottom pivot makes the bar grow
                                // upwards from its position.
                                Root(root, {2.0f, 0.45f}).SetPivot({0.5f, 0.0f});
                                ui::Image(root, engine::Color(0, 0, 0, 0.7f), false);
                                engine::GameObject& fill = ui::Stretch("Fill", root.transform());
                                ui::Image(fill, ui::Leaf, false);
                                auto& slider = root.AddComponent<engine::Slider>();
                                // The slider shows its value by resizing this rect, so the fill
                                // has to exist first.
                                slider.fillRect = &engine::UI::Rect(fill);
                                // The bar only displays progress; the player can't drag it.
                                slider.SetInteractable(false);
                                engine::GameObject& time = ui::Stretch("Time", root.transform());
                                auto& bar = root.AddComponent<ProgressBar>();
                                bar._slider = &slider;
                                bar._upgradeTimeText = &ui::Text(time, "", 0.32f, engine::Color::white());
                                // Scaled by the distance to the camera: 300 by 68 canvas units at 30 units away.
                                bar.baseSizeModifier = 4500.0f;
                                bar.yOffset = 4.0f;
                            }};
}

engine::Template CollectBurst(ResourceType resourceType) {
    // The type is captured by value because the build function can run after this call has
    // returned, when a reference to the parameter would dangle.
    return engine::Template{resourceType == ResourceType::Boards ? "BoardsBurst" : "CoinsBurst", [resourceType](engine::GameObject& root) {
                                Root(root, {120, 120});
                                ui::Image(root, MoneyColour(resourceType), false);
                                auto& burst = root.AddComponent<engine::ParticleSystem>();
                                burst.main.duration = 0.5f;
                                // Looping has to stay off, since the stop action below fires only
                                // when the system stops. All 12 particles leave at time 0 and live
                                // 0.5 seconds, so the whole object, image included, is destroyed
                                // after about half a second.
                                burst.main.loop = false;
                                burst.main.startLifetime = 0.5f;
                                burst.main.stopAction = engine::ParticleSystemStopAction::Destroy;
                                burst.main.startColor = MoneyColour(resourceType);
                                // No steady emission; every particle comes from the single burst.
                                burst.emission.rateOverTime = 0.0f;
                                burst.emission.bursts = {{0.0f, 12}};
                            }};
}

engine::Template MarkerTemplate() {
    return engine::Template{"ResourcesMarker", [](engine::GameObject& root) {
                                // The bottom pivot places the marker's lower edge at its position,
                                // so it stands above that point.
                                Root(root, {110, 110}).SetPivot({0.5f, 0.0f});
                                ui::Image(root, engine::Color::white());
                                auto& marker = root.AddComponent<ResourcesMarker>();
                                // The marking runs before the icon and burst templates are set, so
                                // it can't depend on them.
                                tutorial::MarkCollect(marker);
                                engine::GameObject& icon = ui::Rect("Icon", root.transform(), {0.5f, 0.5f}, {90, 90});
                                marker._icon = &ui::Image(icon, engine::Color::white(), false);
                                // Both burst templates are stored whatever the marker will show,
                                // so one marker template serves either resource.
                                marker._boardsVfx = CollectBurst(ResourceType::Boards);
                                marker._coinsVfx = CollectBurst(ResourceType::Coins);
                            }};
}

// Just a coloured square with no behaviour of its own, so whatever creates it has to move and
// remove it. Any type other than boards gives the coin version.
engine::Template MoneySprite(ResourceType resourceType) {
    return engine::Template{resourceType == ResourceType::Boards ? "FlyingBoards" : "FlyingCoins", [resourceType](engine::GameObject& root) {
                                Root(root, {48, 48});
                                ui::Image(root, MoneyColour(resourceType), false);
                            }};
}

}  // namespace content::village
