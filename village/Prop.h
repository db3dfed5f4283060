#pragma once
// A decoration on a village cell; its level is always 0.
#include "foundation/enums/PropType.h"
#include "village/IVillageMember.h"
#include "village/VillageMemberTweener.h"

class Prop : public VillageMemberTweener, public IVillageMember {
public:
    explicit Prop(::PropType propType) : _propType(propType) {}

    ::PropType PropType() const { return _propType; }

    void SetWorldPosition(const engine::Vector3& point) override;
    Utility::IntVector2 Position() const override { return _position; }
    void SetPosition(Utility::IntVector2 place) override;
    int Level() const override { return 0; }
    void SetLevel(int) override {}
    engine::Event<>& OnValuesChanged() override { return onValuesChanged_; }
    // The prop's model on its cell, keeping the model's own rotation.
    void Show() override;
    void Hide() override { DestroyModel(); }
    engine::GameObject* Visualization() const override { return _model.Get(); }
    // Rebuilds the model when one is shown.
    void ShowIfNotHidden();

private:
    friend class Utility::BsonAccess;
    friend class VillageLoader;
    Prop() = default;
    static void BsonFields(Utility::BsonFieldList<Prop>& f) {
        f.Add("_position", &Prop::_position);
        f.Add("_propType", &Prop::_propType);
    }

    Utility::IntVector2 _position;
    ::PropType _propType = ::PropType::Altar;
    engine::Event<> onValuesChanged_;
};

ATOLL_BSON_RECORD(Prop, "Prop", VillageMemberTweener);
