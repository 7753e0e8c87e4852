/*
 * Turns a released press on a label into the opening of a web page. Start finds the label through
 * a LocalisedText on or above the node. OnPointerUp then asks it for the link under the pointer,
 * maps that name to an address from the configuration and logs the click.
 */
#include "foundation/localisation/LocalisedTextHyperlinkHandler.h"

#include "engine/io/Links.h"
#include "engine/render/text/RichText.h"
#include "engine/ui/Label.h"
#include "foundation/data/FoundationConfiguration.h"
#include "foundation/localisation/LocalisedText.h"

namespace foundation {
namespace {

const RegisterComponent<LocalisedTextHyperlinkHandler> REGISTERED;

constexpr char NONE[] = "none";

/// The place of a link among those of a text; -1 when there is none of that name.
int IndexOfLink(const std::string& markup, const std::string& linkID) {
    int index = -1;
    std::optional<std::string> previous;
    for (const TextSpan& span : RichText::Parse(markup).spans) {
        // Spans of one link in a row count once, so a link that is partly bold keeps one place.
        // Spans "privacy", "privacy", plain, "terms" give 0, 0, 0, 1.
        index += span.format.link && span.format.link != previous;
        previous = span.format.link;
        if (previous == linkID)
            return index;
    }
    return -1;
}

} // namespace

void LocalisedTextHyperlinkHandler::Inject(Injector& inject) {
    inject(_foundationConfiguration);
}

void LocalisedTextHyperlinkHandler::Start() {
    if (const auto text = GetNode().GetInParents<LocalisedText>())
        _label = text->GetLabel();
    if (_label)
        _label->SetBlocksPointer(true);
}

void LocalisedTextHyperlinkHandler::OnPointerUp(const PointerEventPtr& event) {
    if (!_label)
        return;
    // The same word stands for no link here and for an unknown link in AddressOf, so such clicks
    // are logged but open nothing.
    const std::string linkID = _label->LinkAt(event->position).value_or(NONE);
    const std::string address = AddressOf(linkID);
    Log::Info("URL clicked: linkInfo[{}].id:{},url:{}", IndexOfLink(_label->Text(), linkID), linkID, address);
    if (address != NONE)
        Links::Open(address);
}

std::string LocalisedTextHyperlinkHandler::AddressOf(const std::string& linkID) const {
    if (linkID == "privacy")
        return _foundationConfiguration->privacyPolicyURL;
    if (linkID == "terms")
        return _foundationConfiguration->termsOfService;
    if (linkID == "personalInfo")
        return _foundationConfiguration->doNotSellOrSharePersonalInfoURL;
    return NONE;
}

} // namespace foundation
