#pragma once
// A tip over the shelves: how many squads of each element are on board (the dominant one in
// orange) and the element bonus table, the row in force in orange.
#include <string>

#include "engine/core/Object.h"
#include "ui/Tip.h"

namespace engine {
class Text;
}

class ArmyPowerTip : public Tip {
public:
    engine::Ref<engine::Text> _earthText;
    engine::Ref<engine::Text> _windText;
    engine::Ref<engine::Text> _waterText;
    engine::Ref<engine::Text> _fireText;
    engine::Ref<engine::Text> _textInformation;
    // A component implementing IShipShelves (the ship store).
    engine::Ref<engine::Component> _shipStorage;

    static constexpr const char* LineFormat = "{0} units with the same element: dmg + {1} hp + {2} \n";
    // A whole percent, the same in every locale ("10%").
    static std::string Percent(float fraction);
    static std::string Orange(const std::string& text) { return "<color=orange>" + text + "</color>"; }

protected:
    void OnEnable() override;

private:
    void Fill();
};
