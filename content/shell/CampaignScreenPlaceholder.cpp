/*
 * While enabled, switches off the strip's active screen and puts the header in campaign mode;
 * disabling reverses both.
 */
#include "content/shell/CampaignScreenPlaceholder.h"

#include "ui/Header.h"
#include "ui/ScreensScroll.h"

namespace content::shell {

void CampaignScreenPlaceholder::OnEnable() {
    if (ScreensScroll::InstanceExists()) ScreensScroll::Instance().SetActiveScreenEnabled(false);
    if (Header* header = _header.Get()) header->SetCampaignHeader();
}

void CampaignScreenPlaceholder::OnDisable() {
    // Without a strip there is no screen index to restore the header from.
    if (!ScreensScroll::InstanceExists()) return;
    ScreensScroll& strip = ScreensScroll::Instance();
    strip.SetActiveScreenEnabled(true);
    if (Header* header = _header.Get()) header->SetScreenMode(strip.CurrentScreenIndex());
}

}  // namespace content::shell
