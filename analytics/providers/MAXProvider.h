#pragma once
// A provider with no service behind it: ready at once, and every operation does nothing.
#include <string>

#include "analytics/ParameterEvent.h"
#include "analytics/IAnalyticProvider.h"

namespace Analytics {

class MAXProvider : public Providers::IAnalyticProvider {
public:
    bool Inited() const override { return true; }
    void FireEvent(const Events::StatEvent&) override {}
    void FireEvent(const std::string&, const Events::TextParameters&) {}
    void Log(const std::string&, const std::string&) {}
};

}  // namespace Analytics
