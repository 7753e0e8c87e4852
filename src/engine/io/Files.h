#pragma once

#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

/// The player's files. Failures are thrown as `std::filesystem::filesystem_error`. Any thread may call these.
///
/// A file may also be written in the background, so that a save does not hold up a frame. Everything
/// here sees such a write as if it had been made already: reading, setting aside, writing or removing a
/// file first waits for the background writes of that file to end.
namespace engine::Files {

/// Nothing when there is no such file. One that exists and cannot be read throws.
std::optional<std::string> Read(const std::filesystem::path& file);

/// Replaces a file whole or not at all, and returns once it is on disk. It is for its owner only, as
/// is any folder that has to be made.
void Write(const std::filesystem::path& file, std::string_view contents);

/// What becomes of a background write: null once it is on disk, else why it is not.
using WriteDone = std::function<void(const std::exception_ptr& failure)>;

/// Does what `Write` does on a thread of its own, and returns at once. The writes are made one at a time,
/// in the order in which they were asked for. One that has yet to begin when a newer write of the same
/// file is asked for is dropped, and its `done` hears the outcome of the newer one, so that the newest
/// always wins and no file is ever written twice at once.
///
/// `contents` runs on the writing thread, which lets costly encoding leave the frame too; it must own
/// everything it reads. `done` runs there as well, and must not call back into these functions.
void WriteInBackground(const std::filesystem::path& file, std::function<std::string()> contents,
                       WriteDone done = {});

/// Blocks until every background write asked for so far has ended. The game calls it before it exits.
void FinishWriting();

/// Adds to the end of a file, making it for its owner only when it is new. A link in its place is not
/// followed, and refused.
void Append(const std::filesystem::path& file, std::string_view line);

/// Whether the file is there, or is being written in the background.
bool Exists(const std::filesystem::path& file);

/// Deletes a file, and any background write of it that has yet to begin. False when there was none.
/// One that is there and cannot be deleted throws.
bool Remove(const std::filesystem::path& file);

/// Makes a folder and its missing parents, for their owner only.
void CreateFolder(const std::filesystem::path& folder);

/// Makes a folder of the game's own, as `CreateFolder` does, and narrows one that is there already and
/// belongs to this user to them alone.
void ClaimFolder(const std::filesystem::path& folder);

/// Moves a damaged file out of the way, to a free name that ends in ".damaged-N", and gives that name.
/// Never throws; nothing when there is no file or it cannot be moved.
std::optional<std::filesystem::path> SetAside(const std::filesystem::path& file);

} // namespace engine::Files
