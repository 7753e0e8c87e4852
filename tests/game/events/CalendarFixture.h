#pragma once

#include "game/events/PlayerEventLoader.h"
#include "game/progression/ProgressionTest.h"

namespace game {

/// A loader whose calendar the test holds.
class TestLoader final : public PlayerEventLoader {
public:
    std::optional<Calendar> calendar;

protected:
    std::optional<Calendar> GetAllEvents() const override { return calendar; }
};

/// A game whose festivals, bonuses and sales come from a calendar that the test writes. A test binds the
/// loader with `BindLoader` between `BindGame` and `StartGame`, and then takes it with `TakeLoader`.
class CalendarTest : public ProgressionTest {
protected:
    ~CalendarTest() override {
        if (loader)
            Await(loader->StopController());
    }

    void BindLoader() { Root().Bind<TestLoader>().As<PlayerEventLoader>(); }
    void TakeLoader() { loader = Get<TestLoader>(); }

    /// An entry of the calendar that runs from `start` to `end`.
    static std::shared_ptr<CalendarItem> Entry(const std::string& id, const std::string& type, int64_t start,
                                               int64_t end, const std::string& configData = {}) {
        auto item = std::make_shared<CalendarItem>();
        item->id = id;
        item->type = type;
        item->startTime = start;
        item->endTime = end;
        item->configData = configData;
        return item;
    }
    /// The loader looks at the calendar at once, and then every ten seconds of frames.
    void Start() {
        Await(loader->StartController());
        RunFor(0.1);
    }
    void NextCheck(int64_t seconds) {
        Skip(seconds);
        RunFor(10.1);
    }

    Ref<TestLoader> loader;
};

} // namespace game
