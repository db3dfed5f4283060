#pragma once
// The campaign map of one chapter: a mission button on each fixed place of the map picture,
// in mission order, in a scroll view that scrolls to the next mission to play.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine
namespace UI::Elements {
class ScrollHelper;
}
class CampaignMapButton;
class ChapterProgression;

class CampaignMap : public engine::Component {
public:
    engine::Template _campaignMapButtonTemplate;
    std::vector<engine::Ref<engine::RectTransform>> _buttonsPlaces;
    engine::Ref<UI::Elements::ScrollHelper> _scrollHelper;
    engine::Ref<engine::ScrollRect> _scrollRect;  // not used
    engine::Ref<engine::RectTransform> _content;
    float _topMargin = 0.0f;
    engine::Ref<engine::RectTransform> _background;
    engine::Ref<ChapterProgression> _chapterProgression;
    int chapterIndex = 0;

    // A chapter with more missions than places draws the first ones and logs an error.
    void CreateChapter(int chapterIndex);
    void DestroyExistingButtons();
    // Two frames after it starts, scrolls to the next mission to play.
    engine::Routine ScrollToCurrentCampaign();
    // The place the scroll goes to: the next mission's, or the first or last of the chapter.
    int ScrollTargetPosition() const;

    // The buttons on the places, in place order.
    std::vector<CampaignMapButton*> Buttons() const;
};
