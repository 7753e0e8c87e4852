#pragma once

#include "game/hud/HubView.h"
#include "game/shell/BackButtonProvider.h"

namespace game {

/// A status panel that the back button closes. It holds the back button only while it is shown, so that a
/// press goes to the panel that is open and not to one that was made last; the press closes the whole hub,
/// as a tap on its blocker does.
class BackButtonPanel : public EntityStatusPanel, public IBackButtonConsumer {
public:
    static void Describe(Fields<BackButtonPanel>& fields);

    /// Plays the panel's sounds, then hides its hub.
    void HandleBackButtonPressed() override;
    /// Unseen, and not to be pressed, while the panel that its hub has opened waits for its place to settle.
    void Modify(DisplayState& state) const override;
    /// Whether it waits unseen for its place to settle.
    bool IsSettling() const { return _settling; }

protected:
    void Inject(Injector& inject) override;
    void OnEnable() override;
    void OnDisable() override;
    /// Follows the entity, but keeps the card, or without one all of its panels, on the screen when the
    /// entity is near an edge, and clear of the HUD, the guide's panel and, unless it is to lie over it, the
    /// entity, where there is room.
    void LateUpdate() override;
    /// What must stay in view, in screen pixels; nothing while none of it shows.
    std::optional<Rect> Extent() const;
    /// What a back press plays before the hub hides; nothing by default.
    virtual void PlayBackSounds() {}

    Ref<BackButtonProvider> _backButtonProvider;
    Ref<IAudioController> _audioController;
    Ref<CameraController> _cameraController;

private:
    /// How far, in screen pixels, its thing has yet to go on the screen as the view glides after it, to
    /// where it will show once the view has come to rest; nothing while the view does not follow it.
    Vec2 GlideLeft() const;
    /// Counts how long the panel's place beside its entity, `offset`, has held since the hub opened it, and
    /// shows it once that place has held for a moment.
    void Settle(const Ref<BaseHudView>& hub, Vec2 offset);
    /// Whether the place that it holds, from `extent` where it would open, lies far from its thing's point
    /// `followed`.
    bool HeldFarFromItsThing(const Rect& extent, Vec2 followed) const;
    /// Whether its thing's point `followed` lies so far beyond the edge of `screen` that the panel, of
    /// `extent` where it would open, can stand nowhere on the screen beside it.
    static bool IsFarOutOfSight(const Rect& screen, Vec2 followed, const Rect& extent);
    /// Once the rest has its place, puts the part that stands aside, while it shows, at the place nearest to
    /// where it rests, or to either side of its thing's point `followed`, that lies within `screen` and clear
    /// of the `fixed` areas and of the panel's `own` ones, keeping the place that it took while that stays
    /// clear.
    void PlaceAside(const Rect& screen, Vec2 followed, std::span<const Rect> fixed,
                    std::span<const Rect> own);
    /// The size at which it shows, found afresh with the place: its full size where a place within `screen`
    /// is clear of `areas` then, else the largest down to a least size at which one is, which `shift` is then
    /// set to take it to from its thing's point `followed`; its full size where none is. `extent` is what it
    /// keeps in view at the size that it shows now.
    float ShrinkingToFit(const Rect& extent, Vec2 followed, const Rect& screen, std::span<const Rect> areas,
                         Vec2& shift);
    /// Whether anything of the part that stands aside shows.
    bool AsideShows() const;

    /// The part of the panel that must stay in view; none lets the panel go where its entity goes.
    Ref<Node> _card;
    /// How far the card keeps from each edge of the screen, in the units of the design, so that it leaves the
    /// HUD's bars and buttons clear: left, bottom, right, top.
    Rect _screenMargin{};
    /// False for a panel that is to lie over its entity.
    bool _clearOfEntity = true;
    /// A part that is placed on its own beside the rest, rather than with it, as the upgrades of a pot's
    /// menu: the two side by side were too wide to find a place clear of the eggs around the pot, and lay
    /// over one that came ready there. Its node is as large as what it shows where it rests, and the panel
    /// moves it, so that what slides in moves a child of it.
    Ref<Node> _aside;
    /// Where the part that stands aside rests, and where it stood in the last frame, in the panel's units.
    std::optional<Vec2> _asideRest;
    std::optional<Vec2> _asideKept;
    bool _registered = false;
    /// From its opening until its place has held: what it keeps clear of may still be moving, as the camera
    /// glides to the entity and the guide's panel changes sides.
    bool _settling = false;
    Ref<Node> _settlingFor;
    Vec2 _settlingOffset{};
    int _heldFrames = 0;
    int _settlingFrames = 0;
    /// Where it stood in the last frame, from the point of its thing, `_keptFor`, in screen pixels.
    std::optional<Vec2> _keptOffset;
    Ref<Node> _keptFor;
    /// Where it stood on the screen in the last frame, set with `_keptOffset`.
    Vec2 _stoodAt{};
    /// Where its thing stood on the screen in the last frame.
    std::optional<Vec2> _followedAt;
    /// The size of what it must keep in view, in that frame.
    Vec2 _keptSize{};
    /// Whether its thing has stood on the screen since the panel opened.
    bool _thingSeen = false;
    /// Where it stood for its thing in the last frame, on the screen, and where its thing showed then.
    std::optional<Vec2> _restAt;
    Vec2 _seenBefore{};
};

/// Keeps a back-button registration exactly while its owner is active, for the parts of a hub that are
/// not status panels.
class BackButtonRegistration {
public:
    void Enable(const Ref<BackButtonProvider>& provider, const Ref<IBackButtonConsumer>& consumer);
    void Disable(const Ref<BackButtonProvider>& provider, const Ref<IBackButtonConsumer>& consumer);

private:
    bool _registered = false;
};

} // namespace game
