#pragma once
// The scene's touch receiver as the tutorial finds it: the TouchReceiver when the scene has
// one, else the KostilReceiver; never creates either.
#include "foundation/input/IInputHandler.h"

namespace Quenth::SceneReceiver {

BQInterfaces::IInputHandler* Find();
// Sets LockInput on the receiver Find() returns; false when the scene has neither.
bool SetLockInput(bool locked);

}  // namespace Quenth::SceneReceiver
