/*
 * Ties the queued requests to their JSON keys, with one Describe per record and no other logic.
 * The strings are the format itself: renaming a member leaves the JSON as it is, while changing a
 * string alters it.
 */
#include "platform/records/QueueEntries.h"

namespace platform {

void SpendHC::Describe(Fields<SpendHC>& fields) {
    fields.Add("item", &SpendHC::item);
    fields.Add("cost", &SpendHC::cost);
    fields.Add("quantity", &SpendHC::quantity);
    fields.Add("last_transaction", &SpendHC::last_transaction);
}

void AddHC::Describe(Fields<AddHC>& fields) {
    fields.Add("source", &AddHC::source);
    fields.Add("amount", &AddHC::amount);
    fields.Add("last_transaction", &AddHC::last_transaction);
}

void MarkAsRead::Describe(Fields<MarkAsRead>& fields) {
    fields.Add("id", &MarkAsRead::id);
}

// Takes a list under "ids", where MarkAsRead has a single number under "id".
void MarkListAsRead::Describe(Fields<MarkListAsRead>& fields) {
    fields.Add("ids", &MarkListAsRead::ids);
}

void ErrorLog::Describe(Fields<ErrorLog>& fields) {
    fields.Add("code", &ErrorLog::code);
    fields.Add("version", &ErrorLog::version);
    fields.Add("msg", &ErrorLog::msg);
    fields.Add("trace", &ErrorLog::trace);
    fields.Add("console", &ErrorLog::console);
    fields.Add("userdata", &ErrorLog::userdata);
    fields.Add("build", &ErrorLog::build);
    fields.Add("android", &ErrorLog::android);
    fields.Add("model", &ErrorLog::model);
    fields.Add("hacks_version", &ErrorLog::hacks_version);
    fields.Add("logType", &ErrorLog::logType);
    // Capitalised unlike its member isEditor, and keys in this record do not share one spelling
    // style.
    fields.Add("IsEditor", &ErrorLog::isEditor);
}

} // namespace platform
