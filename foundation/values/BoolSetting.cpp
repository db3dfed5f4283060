/*
 * SetValue stores first and then raises the event, even when the setting already had that value.
 */
#include "foundation/values/BoolSetting.h"

#include "engine/storage/PlayerPrefs.h"

bool BoolSetting::Value() const { return engine::PlayerPrefs::GetInt(name, 1) == 1; }

void BoolSetting::SetValue(bool enabled) {
    engine::PlayerPrefs::SetInt(name, enabled ? 1 : 0);
    OnValueChanged.Invoke(enabled);
}
