#pragma once
// The UI's pointers from engine/input: every touch (the mouse's left button is touch 0 while
// the mouse stands in for touches), or else the mouse as pointer -1 with its wheel.
#include "engine/ui/UIInputSource.h"

namespace engine {

class InputPointerSource : public IUIInputSource {
public:
    static constexpr int kMouse = -1;
    Vector2 ScreenSize() const override;
    Rect SafeArea() const override;
    float DragThreshold() const override;
    void ReadPointers(std::vector<PointerInput>& out) override;
    std::string TypedText() const override;
};

}  // namespace engine
