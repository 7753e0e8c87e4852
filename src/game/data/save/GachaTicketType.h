#pragma once

namespace game {

/// A tab of the crab's gacha, and the kind of ticket that it takes.
enum class GachaTicketType { Normal, Premium, Event };

} // namespace game
