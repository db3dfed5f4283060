#pragma once
// Overrides the sizes an object reports to its layout group (a negative value leaves the
// size to the object's other elements), or takes it out of the layout altogether.
#include "engine/scene/Component.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

class LayoutElement : public Component, public ILayoutElement, public ILayoutIgnorer {
public:
    bool ignoreLayout() const override { return ignoreLayout_; }
    void SetIgnoreLayout(bool on) { ignoreLayout_ = on; SetDirty(); }
    void SetMinWidth(float v) { minWidth_ = v; SetDirty(); }
    void SetMinHeight(float v) { minHeight_ = v; SetDirty(); }
    void SetPreferredWidth(float v) { preferredWidth_ = v; SetDirty(); }
    void SetPreferredHeight(float v) { preferredHeight_ = v; SetDirty(); }
    void SetFlexibleWidth(float v) { flexibleWidth_ = v; SetDirty(); }
    void SetFlexibleHeight(float v) { flexibleHeight_ = v; SetDirty(); }

    float minWidth() const override { return minWidth_; }
    float minHeight() const override { return minHeight_; }
    float preferredWidth() const override { return preferredWidth_; }
    float preferredHeight() const override { return preferredHeight_; }
    float flexibleWidth() const override { return flexibleWidth_; }
    float flexibleHeight() const override { return flexibleHeight_; }
    int layoutPriority() const override { return 1; }

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }

private:
    void SetDirty();
    bool ignoreLayout_ = false;
    float minWidth_ = -1, minHeight_ = -1, preferredWidth_ = -1, preferredHeight_ = -1, flexibleWidth_ = -1, flexibleHeight_ = -1;
};

}  // namespace engine
