#pragma once

#include <filesystem>
#include <string>

/// What the machine says of itself, for a support request. Each is read afresh, and never fails: what
/// cannot be read is left out. `root` stands for "/", so that a test can lay out a machine of its own.
namespace engine::Machine {

/// The maker and model that the firmware gives ("LENOVO ThinkPad X1 Carbon"), or "Desktop computer" on
/// a machine that gives none, as a virtual one often does.
std::string Model(const std::filesystem::path& root = "/");

/// The name of the system's release and its kernel ("Debian GNU/Linux 12 (bookworm), Linux 6.1.0-18").
std::string OperatingSystem(const std::filesystem::path& root = "/");

} // namespace engine::Machine
