/*
 * Walks the chains of the current ChainHost to count balls and list their positions; without a
 * host the results are zero and an empty list.
 */
#include "chain/mono_utils.h"

#include <algorithm>

#include "chain/chain_host.h"
#include "chain/sphere_controller.h"

namespace beadline {

engine::Ref<MonoUtils> MonoUtils::instance;

int MonoUtils::GetTotalBalls() {
    int total = 0;
    if (auto* host = ChainHost::host.get())
        for (auto& chain : host->Chains())
            if (chain) total += static_cast<int>(chain->spheres.size());
    return total;
}

std::vector<engine::Vec3> MonoUtils::GetPositions() {
    std::vector<engine::Vec3> out;
    auto* host = ChainHost::host.get();
    if (host == nullptr) return out;
    // Takes at most the first two non-null chains, whereas GetTotalBalls sums them all.
    std::vector<SphereController*> chains;
    for (auto& chain : host->Chains())
        if (chain && chains.size() < 2) chains.push_back(chain.get());
    std::size_t most = 0;
    for (auto* chain : chains) most = std::max(most, chain->spheres.size());
    // Runs to the longer chain's length: sizes 3 and 1 give a0, b0, a1, a2.
    for (std::size_t i = 0; i < most; ++i)
        for (auto* chain : chains)
            if (i < chain->spheres.size())
                if (Sphere* s = chain->spheres[i].get()) out.push_back(s->position());
    return out;
}

}  // namespace beadline
