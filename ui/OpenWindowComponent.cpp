/*
 * Fires one OpenWindowEvent per enabling, carrying the current _windowName.
 */
#include "ui/OpenWindowComponent.h"

#include "analytics/Analytic.h"
#include "analytics/events/InterfaceEvents.h"

void OpenWindowComponent::OnEnable() {
    Analytics::Analytic::FireEvent(Analytics::Events::Interface::OpenWindowEvent(_windowName));
}
