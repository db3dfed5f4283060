/*
 * Keeps one static list of source handles and answers whether at least one live source is still
 * deploying. Empty handles are skipped when asking and swept out by the next Add.
 */
#include "battle/flow/DeploymentSources.h"

#include <vector>

namespace {
std::vector<BQInterfaces::Handle<IDeploymentSource>>& List() {
    static std::vector<BQInterfaces::Handle<IDeploymentSource>> sources;
    return sources;
}
}  // namespace

void DeploymentSources::Add(BQInterfaces::Handle<IDeploymentSource> source) {
    auto& sources = List();
    std::erase_if(sources, [](const auto& s) { return !s; });
    if (source) sources.push_back(std::move(source));
}

bool DeploymentSources::AnyDeploying() {
    for (const auto& source : List())
        if (const IDeploymentSource* s = source.Get(); s && s->Deploying()) return true;
    return false;
}
