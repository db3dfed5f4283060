#pragma once
// The level track's XP tip: the player's XP against the threshold of the next level.
#include "engine/core/Object.h"
#include "ui/Tip.h"

namespace engine {
class Text;
}

class XPTip : public Tip {
public:
    engine::Ref<engine::Text> _text;

    // "1,200/1,900": the XP and the threshold of level index min(L + 1, 9), or of the last level
    // the table has when it is shorter.
    static std::string Describe();

protected:
    void OnEnable() override;
};
