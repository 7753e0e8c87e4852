#pragma once

#include "game/tutorial/framework/TutorialControllerBase.h"

namespace game {

/// A tutorial of the steps a test gives it, so that one step can be run on a list of its own.
class StepList final : public TutorialControllerBase {
public:
    static void Describe(Fields<StepList>& fields) { fields.Include<TutorialControllerBase>(); }
    void SetNodes(std::vector<Ref<TutorialNodeBase>> nodes) { _nodeList = std::move(nodes); }
};

} // namespace game
