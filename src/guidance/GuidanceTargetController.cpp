/*
 * Passes guidance requests on to a GuidanceTargetView that the controller creates for itself from
 * a template. The installer binds the registry and the controller in one context, and hands the
 * controller the template from its "view" field. OnCreated instantiates the view, and the other
 * methods forward to it, answering with an empty list, false or a fixed text while there is none.
 */
#include "guidance/GuidanceTargetController.h"

#include "guidance/GuidanceTargetRegistry.h"
#include "guidance/GuidanceTargetView.h"

namespace guidance {
namespace {

class GuidanceInstaller final : public Installer {
public:
    static void Describe(Fields<GuidanceInstaller>& fields) { fields.Add("view", &GuidanceInstaller::_view); }

    void InstallBindings(Context& context) override {
        context.Bind<GuidanceTargetRegistry>();
        context.Bind<GuidanceTargetController>(_view);
    }

private:
    Template<GuidanceTargetView> _view;
};

const RegisterComponent<GuidanceInstaller> REGISTERED;

} // namespace

void GuidanceTargetController::SetGuidanceTargets(std::vector<GuidanceItemConfig> guidanceTasks) {
    // Without a view the list is dropped, not kept for a view that comes later.
    if (_view)
        _view->SetGuidanceTargets(std::move(guidanceTasks));
}

std::vector<Rect> GuidanceTargetController::PointedScreenAreas() const {
    return _view ? _view->PointedScreenAreas() : std::vector<Rect>{};
}

std::vector<Rect> GuidanceTargetController::ShownScreenAreas() const {
    return _view ? _view->ShownScreenAreas() : std::vector<Rect>{};
}

std::vector<Vec2> GuidanceTargetController::PointedWorldPoints() const {
    return _view ? _view->PointedWorldPoints() : std::vector<Vec2>{};
}

bool GuidanceTargetController::PointsWithin(const Node& node) const {
    return _view && _view->PointsWithin(node);
}

bool GuidanceTargetController::ShowsOn(const Node& node) const {
    return _view && _view->ShowsOn(node);
}

std::string GuidanceTargetController::GetCurrentTargetsDebugString() const {
    if (!_view)
        return "No view loaded";
    // Tells an empty list apart from a missing view, since no hint shows in either case.
    if (_view->CurrentGuidanceTargets().empty())
        return "No targets set";
    std::string text = "Current guidance targets:\n";
    for (const GuidanceItemConfig& config : _view->CurrentGuidanceTargets())
        text += fmt::format("  {})\n", config.ToString());
    return text;
}

void GuidanceTargetController::OnCreated() {
    _view = _template.InstantiateFrom(*OwningContext(), {});
}

} // namespace guidance
