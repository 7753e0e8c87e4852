#pragma once

#include "foundation/Prelude.h"
#include "foundation/data/DatabaseTable.h"
#include "support/EngineTest.h"

/// The foundation's services, bound in `Root()` by its installer, over the game's content and an empty
/// data folder. Services are made when first asked for, so a test may bind more, or fakes in their
/// place, between `InstallFoundation` and its first use of them.
class FoundationTest : public EngineTest {
protected:
    FoundationTest();

    /// Only binds. Add any content that configures the foundation first.
    void InstallFoundation();
    /// Installs if need be, then runs the core's start: settings and all texts are loaded, and the
    /// game's clock reads `START_TIME`.
    void StartFoundation();
    /// Ends every service and scene, as quitting does. The files stay.
    void QuitFoundation();

    template <class T>
    auto Get() {
        return Root().Resolve<T>();
    }

    /// A design table of these rows, bound in `Root()`.
    template <class T>
    void BindTable(const std::string& json) {
        Root()
            .BindInstance(std::make_shared<foundation::DatabaseTable<T>>(
                foundation::DatabaseTable<T>::ParseRecords(engine::Json::Parse(json))))
            .template As<foundation::IDatabaseTable<T>>();
    }

    std::filesystem::path DataDir() const { return TempDir() / "data"; }
    /// Adds a sheet, such as "Shop_English", with these keys and texts.
    void AddTexts(const std::string& sheet, const std::vector<std::pair<std::string, std::string>>& texts);
};
