#pragma once
// A choice among options. A click opens the list (isExpanded; the front end draws it) and
// Select(index) picks one and closes it. value is always a valid index, or 0 with no options;
// onValueChanged fires when it changes.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Text;
class Image;

class Dropdown : public Selectable, public IPointerClickHandler {
public:
    struct OptionData {
        std::string text;
        std::shared_ptr<Sprite> image;
    };

    UIEvent<int> onValueChanged;
    Ref<Text> captionText;
    Ref<Image> captionImage;

    const std::vector<OptionData>& options() const { return options_; }
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& options);
    void ClearOptions();
    int value() const { return value_; }
    void SetValue(int v) { Set(v, true); }
    void SetValueWithoutNotify(int v) { Set(v, false); }
    void RefreshShownValue();

    bool isExpanded() const { return expanded_; }
    void Show();
    void Hide() { expanded_ = false; }
    void Select(int index);

    void OnPointerClick(PointerEventData& data) override;

private:
    void Set(int v, bool notify);
    std::vector<OptionData> options_;
    int value_ = 0;
    bool expanded_ = false;
};

}  // namespace engine
