#pragma once
// The editor data of the data-asset registry: every registered asset with its contents, and
// the list in the order the registry initialises it (the profile before anything that reads it).
#include <memory>

#include "foundation/assets/BuildingsInfo.h"
#include "foundation/assets/EntitiesInfo.h"
#include "foundation/assets/MemberDescription.h"
#include "foundation/assets/RarityToColor.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/assets/SpriteList.h"
#include "foundation/assets/TemplateContainer.h"

namespace engine {
class GameObject;
}

namespace content {

Scriptables::AssetList ScriptablesList();

// The registry component with that list, on a boot object.
Scriptables& AddScriptables(engine::GameObject& bootObject);

std::shared_ptr<SpriteList> MakeSpriteList();
std::shared_ptr<RarityToColor> MakeRarityToColor();
std::shared_ptr<DataAssets::MemberDescription> MakeMemberDescription();
// Built with the battle's templates (content/battle).
std::shared_ptr<BuildingsInfo> MakeBuildingsInfo();
std::shared_ptr<EntitiesInfo> MakeEntitiesInfo();
std::shared_ptr<TemplateContainer> MakeTemplateContainer();

}  // namespace content
