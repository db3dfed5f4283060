#pragma once
// Stands in for the campaign map until it exists: an overlay over the home screens that tints
// the header while open and gives the strip back when it closes.
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

class Header;

namespace content::shell {

class CampaignScreenPlaceholder : public engine::Component {
public:
    engine::Ref<Header> _header;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace content::shell
