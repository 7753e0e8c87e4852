#include "game/tutorial/StepList.h"

namespace game {
namespace {

const RegisterComponent<StepList> REGISTERED;

} // namespace
} // namespace game
