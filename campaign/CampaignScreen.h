#pragma once
// The campaign screen over the home screens: the map of the chapter to play, its progress bar
// with the chapter chest, and the briefing a mission button opens. While it is open the screen
// below draws nothing and the header is in its campaign mode.
#include <optional>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "foundation/core/Singleton.h"

class CampaignMap;
class ChapterProgression;
class Header;
class MissionBriefing;
namespace UI::Elements {
class ScrollHelper;
}

class CampaignScreen : public Quenth::Singleton<CampaignScreen> {
public:
    static constexpr const char* ClassName = "CampaignScreen";

    engine::Ref<ChapterProgression> _chapterProgression;
    engine::Ref<CampaignMap> _campaignMap;
    engine::Ref<MissionBriefing> _missionBriefing;
    engine::Ref<Header> _header;
    engine::Ref<UI::Elements::ScrollHelper> ScrollHelper;

    // A finished chapter stays until its chest is taken; the chapter is kept within the
    // campaign's chapters.
    void Show();
    // The chapter Show picks.
    static int ChapterToShow();

    void Awake() override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Unsubscribe();

    std::optional<engine::EventToken> clickToken_, rewardToken_, progressToken_;
};
