#pragma once

#include "support/FaultProxy.h"
#include "support/FoundationTest.h"
#include "support/TestServer.h"

/// A real server behind a fault proxy. Each frame first waits for the answers that are on their way.
/// The test fails if a key, or a token that went over the wire, shows in the log.
class PlatformTest : public FoundationTest {
protected:
    PlatformTest();
    ~PlatformTest() override;

    /// Binds the platform's configuration for a device with this data folder, as assembling the game does.
    void ConnectToServer(engine::Context& context, const std::filesystem::path& dataFolder);
    void ConnectToServer() { ConnectToServer(Root(), DataDir()); }

    TestServer server{TempDir() / "server"};
    FaultProxy proxy{server};
    /// More that must not show in the log.
    std::set<std::string> secrets;
};
