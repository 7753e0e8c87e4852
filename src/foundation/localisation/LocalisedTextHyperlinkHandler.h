#pragma once

#include "engine/input/PointerEvent.h"
#include "foundation/Prelude.h"

namespace engine {
class Label;
}

namespace foundation {

struct FoundationConfiguration;

/// Opens the legal page behind `<link=privacy>`, `<link=terms>` or `<link=personalInfo>` in the
/// localised text on or above its node.
class LocalisedTextHyperlinkHandler final : public Component,
                                            public IPointerDownHandler,
                                            public IPointerUpHandler {
public:
    /// Does nothing, but claims the press, so that the release comes here.
    void OnPointerDown(const PointerEventPtr&) override {}
    void OnPointerUp(const PointerEventPtr& event) override;

protected:
    void Inject(Injector& inject) override;
    void Start() override;

private:
    std::string AddressOf(const std::string& linkID) const;

    std::shared_ptr<const FoundationConfiguration> _foundationConfiguration;
    Ref<Label> _label;
};

} // namespace foundation
