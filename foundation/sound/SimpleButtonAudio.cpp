/*
 * Plays the click as the pointer goes down, before any release.
 */
#include "foundation/sound/SimpleButtonAudio.h"

#include "foundation/sound/AudioManager.h"
#include "foundation/sound/EventNames.h"

void SimpleButtonAudio::OnPointerDown(engine::PointerEventData&) { AudioManager::Play(EventNames::Main_Click); }
