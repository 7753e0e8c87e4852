/*
 * Checks what Machine reports about a computer by pointing it at a made-up file tree instead of
 * the real root. A test lays small text files at the paths where Linux keeps them, then asks for
 * the model or the system with that tree as the root. Files stay until the fixture goes, so later
 * expectations in a test build on what was laid before. The kernel's part comes from the running
 * system, and the expected text therefore asks `uname` too.
 */
#include "engine/io/Machine.h"

#include <gmock/gmock.h>
#include <sys/utsname.h>

#include <fstream>

using namespace engine;
namespace fs = std::filesystem;

namespace {

/// A machine laid out in a folder: its firmware's files and its release's.
class MachineTest : public testing::Test {
protected:
    // The process id keeps test processes that run at once apart. Whatever an earlier process with
    // the same id left is removed first, since a leftover file would change the answers.
    MachineTest() : root(fs::temp_directory_path() / ("reedmere-device-" + std::to_string(::getpid()))) {
        fs::remove_all(root);
        fs::create_directories(root);
    }
    ~MachineTest() override { fs::remove_all(root); }

    // Laying a file again replaces its text, because the stream truncates it on opening. Binary
    // mode and the view's length let a NUL byte through.
    void Lay(const std::string& file, std::string_view text) const {
        fs::create_directories((root / file).parent_path());
        std::ofstream(root / file, std::ios::binary) << text;
    }
    static std::string Kernel() {
        utsname name{};
        uname(&name);
        return std::string(name.sysname) + " " + name.release;
    }

    fs::path root;
};

TEST_F(MachineTest, TheModelIsTheFirmwaresMakerAndProduct) {
    struct Case {
        const char* vendor;
        const char* product;
        const char* model;
    };
    for (const Case& c : std::vector<Case>{{"LENOVO\n", "ThinkPad X1 Carbon\n", "LENOVO ThinkPad X1 Carbon"},
                                           // A product that names its maker already says it once.
                                           {"Dell Inc.", "Dell XPS 13 9310", "Dell XPS 13 9310"},
                                           {"System manufacturer", "Aspire 5", "Aspire 5"},
                                           {"", "  Aspire 5 ", "Aspire 5"}}) {
        // Both files are rewritten for each case, so no case sees the maker or product of the one
        // before.
        Lay("sys/class/dmi/id/sys_vendor", c.vendor);
        Lay("sys/class/dmi/id/product_name", c.product);
        EXPECT_EQ(Machine::Model(root), c.model) << c.product;
    }
}

TEST_F(MachineTest, ABoardWithoutAProductNameIsNamedByItsDeviceTreeOrElseAsADesktop) {
    EXPECT_EQ(Machine::Model(root), "Desktop computer");
    Lay("sys/class/dmi/id/product_name", "To be filled by O.E.M.");
    EXPECT_EQ(Machine::Model(root), "Desktop computer");
    // The length of 31 counts the 30 visible characters and the NUL after them, which the answer
    // must not contain. The filler product name is still in place, so it has to give way to the
    // device tree.
    Lay("sys/firmware/devicetree/base/model", std::string_view("Raspberry Pi 5 Model B Rev 1.0\0", 31));
    EXPECT_EQ(Machine::Model(root), "Raspberry Pi 5 Model B Rev 1.0");
}

TEST_F(MachineTest, TheSystemIsItsReleasesNameAndItsKernel) {
    EXPECT_EQ(Machine::OperatingSystem(root), Kernel());
    Lay("usr/lib/os-release", "NAME=Fedora\nPRETTY_NAME=Fedora Linux 40\n");
    EXPECT_EQ(Machine::OperatingSystem(root), "Fedora Linux 40, " + Kernel());
    // The release's own file goes first; quotes are taken off, and so are the backslashes within.
    Lay("etc/os-release",
        "ID=debian\nPRETTY_NAME=\"Debian \\\"GNU\\\"/Linux 12 (bookworm)\"\nVERSION_ID=\"12\"\n");
    EXPECT_EQ(Machine::OperatingSystem(root), "Debian \"GNU\"/Linux 12 (bookworm), " + Kernel());
}

} // namespace
