#pragma once
// The opponent search: waits a few seconds of game time, then opens a base scene drawn from the
// registered base list; cancelling goes home instead.
#include <memory>

#include "engine/core/Routine.h"
#include "engine/scene/Component.h"

class BaseList;

class SelectionEnemyScene : public engine::Component {
public:
    int secondsBeforeLoading = 5;
    std::shared_ptr<BaseList> baseList;

    void CancelSearch();

protected:
    void Start() override;

private:
    engine::Routine WaitAndLoad();
};
