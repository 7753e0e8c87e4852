#pragma once

#include "platform/Prelude.h"

namespace platform {

/// The part of a player's state that others may see, such as their level.
class IServerPublicData {
public:
    virtual ~IServerPublicData() = default;

    virtual uint32_t GetLevel() const = 0;
    virtual std::string GetName() const = 0;
    virtual int64_t GetLastGameStartTime() const = 0;
    virtual float GetSaveVersion() const = 0;
    virtual void GenerateDefaultState() = 0;

    virtual Json ToJson() const = 0;
    /// Replaces the members that the document holds.
    virtual void FromJsonOverwrite(const Json& document, ReadOptions options) = 0;
    /// A new profile of the same type, to hold what is not the live one: a friend's, say.
    virtual std::shared_ptr<IServerPublicData> CreateBlank() const = 0;

    /// Null when the profile is not a T.
    template <class T>
    T* AsConcrete() {
        return dynamic_cast<T*>(this);
    }
};

/// The base of a game's own profile, which is read and written through its `Describe`.
template <class Self>
class ServerPublicData : public IServerPublicData {
public:
    Json ToJson() const override { return WriteJson(static_cast<const Self&>(*this)); }

    void FromJsonOverwrite(const Json& document, ReadOptions options) override {
        FillFromJson(document, static_cast<Self&>(*this), options);
    }

    std::shared_ptr<IServerPublicData> CreateBlank() const override { return std::make_shared<Self>(); }
};

} // namespace platform
