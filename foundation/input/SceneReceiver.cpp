/*
 * Picks between the two receiver singletons, asking InstanceExists before Instance each time.
 */
#include "foundation/input/SceneReceiver.h"

#include "foundation/input/KostilReceiver.h"
#include "foundation/input/TouchReceiver.h"

namespace Quenth::SceneReceiver {

BQInterfaces::IInputHandler* Find() {
    if (TouchReceiver::InstanceExists()) return &TouchReceiver::Instance();
    if (KostilReceiver::InstanceExists()) return &KostilReceiver::Instance();
    return nullptr;
}

// Repeats the order of Find because IInputHandler has no lock operation, so the concrete type is
// needed. Keep both orders alike, or the lock would land on another receiver.
bool SetLockInput(bool locked) {
    if (TouchReceiver::InstanceExists()) {
        TouchReceiver::Instance().SetLockInput(locked);
        return true;
    }
    if (KostilReceiver::InstanceExists()) {
        KostilReceiver::Instance().SetLockInput(locked);
        return true;
    }
    return false;
}

}  // namespace Quenth::SceneReceiver
