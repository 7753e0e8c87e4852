#include "engine/io/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine::Files {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(const char* action, const fs::path& path) {
    throw fs::filesystem_error(action, path, std::error_code(errno, std::generic_category()));
}

class Descriptor {
public:
    explicit Descriptor(int number) : number(number) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (number >= 0) {
            close(number);
        }
    }

    const int number;
};

bool WriteAll(int descriptor, std::string_view contents) {
    while (!contents.empty()) {
        const ssize_t written = write(descriptor, contents.data(), contents.size());
        if (written >= 0) {
            contents.remove_prefix(written);
        } else if (errno != EINTR) {
            return false;
        }
    }
    return true;
}

} // namespace

std::optional<std::string> Read(const fs::path& file) {
    const Descriptor source(open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (source.number < 0 && errno == ENOENT) {
        return std::nullopt;
    }
    if (source.number < 0) {
        Fail("cannot open", file);
    }
    std::string contents;
    std::array<char, 16384> buffer;
    while (const ssize_t count = read(source.number, buffer.data(), buffer.size())) {
        if (count > 0) {
            contents.append(buffer.data(), count);
        } else if (errno != EINTR) {
            Fail("cannot read", file);
        }
    }
    return contents;
}

void Write(const fs::path& file, std::string_view contents) {
    const fs::path folder = fs::absolute(file).parent_path();
    CreateFolder(folder);

    std::string temporary = file.string() + ".XXXXXX";
    const Descriptor target(mkostemp(temporary.data(), O_CLOEXEC));
    if (target.number < 0) {
        Fail("cannot create", file);
    }
    if (!WriteAll(target.number, contents) || fsync(target.number) != 0 ||
        rename(temporary.c_str(), file.c_str()) != 0) {
        const int reason = errno;
        unlink(temporary.c_str());
        errno = reason;
        Fail("cannot write", file);
    }

    // The new name is on disk only once its folder is. Some file systems cannot do this.
    fsync(Descriptor(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)).number);
}

void CreateFolder(const fs::path& folder) {
    if (folder.empty() || is_directory(folder)) {
        return;
    }
    CreateFolder(folder.parent_path());
    if (mkdir(folder.c_str(), S_IRWXU) != 0 && !(errno == EEXIST && is_directory(folder))) {
        Fail("cannot create the folder", folder);
    }
}

bool SetAside(const fs::path& file) {
    std::error_code error;
    fs::path target;
    int number = 0;
    do {
        target = fmt::format("{}.damaged-{}", file.string(), ++number);
    } while (exists(target, error));
    fs::rename(file, target, error);
    return !error;
}

} // namespace engine::Files
