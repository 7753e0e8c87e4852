#pragma once

#include "platform/records/MailItem.h"

namespace platform {

/// The body of a mail in one of the two older shapes that the server may still send: its `data` names the
/// gift alone, with the quantity as text in `amount`, or maps each gift to its quantity.
template <class Gift>
struct MailItemBodyLegacyOf {
    static void Describe(Fields<MailItemBodyLegacyOf>& fields);

    /// Each field as its name, " : ", its value and a tab.
    std::string ToString() const;

    std::string message;
    std::string amount;
    Gift data;
    MailTypes mailType = MailTypes::Gift;
};

using MailItemBodyLegacy = MailItemBodyLegacyOf<std::string>;
using MailItemBodyLegacyList = MailItemBodyLegacyOf<OrderedMap<std::string, int>>;

/// A mail in an older shape. It is read only to be turned into an `InMailItem`.
template <class Body>
struct LegacyMailItem {
    static void Describe(Fields<LegacyMailItem>& fields);

    /// As an `InMailItem` writes itself, with the older body in place of its body.
    std::string ToString() const;
    InMailItem ToNewFormat() const;

    int id = 0;
    int64_t createdTime = 0;
    std::string sender;
    Body data;
};

using InMailItemLegacy = LegacyMailItem<MailItemBodyLegacy>;
using InMailItemLegacyList = LegacyMailItem<MailItemBodyLegacyList>;

} // namespace platform
