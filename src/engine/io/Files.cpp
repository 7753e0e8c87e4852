#include "engine/io/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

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

/// Whether a name is one that `WriteNow` gives the temporary copy of that file: its name, a dot and six
/// letters or digits.
bool IsTemporaryOf(const fs::path& candidate, const std::string& fileName) {
    const std::string name = candidate.filename().string();
    return name.size() == fileName.size() + 7 && name.starts_with(fileName) && name[fileName.size()] == '.' &&
           std::all_of(name.begin() + static_cast<std::ptrdiff_t>(fileName.size()) + 1, name.end(),
                       [](unsigned char c) { return std::isalnum(c) != 0; });
}

/// A write that was killed leaves its temporary copy behind, which may hold as much as the file itself.
/// Writes of one file are made one at a time, so any such copy that is there before a write is stale.
void RemoveStaleTemporaries(const fs::path& folder, const fs::path& file) {
    const std::string fileName = file.filename().string();
    std::error_code unreadable;
    for (fs::directory_iterator entry(folder, unreadable), end; !unreadable && entry != end;
         entry.increment(unreadable)) {
        if (IsTemporaryOf(entry->path(), fileName) && entry->is_regular_file(unreadable)) {
            std::error_code ignored;
            fs::remove(entry->path(), ignored);
        }
    }
}

void WriteNow(const fs::path& file, std::string_view contents) {
    const fs::path folder = fs::absolute(file).parent_path();
    CreateFolder(folder);
    RemoveStaleTemporaries(folder, file);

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

void Tell(const std::vector<WriteDone>& dones, const std::exception_ptr& failure) {
    for (const WriteDone& done : dones) {
        try {
            done(failure);
        } catch (...) {
            // Whoever asked has heard all it can; the other callers still hear theirs.
        }
    }
}

/// The one thread that writes in the background, with its queue. It starts with the first write and
/// ends with the process, once it has written all it was given.
class BackgroundWriter {
public:
    static BackgroundWriter& Get() {
        static BackgroundWriter writer;
        return writer;
    }

    ~BackgroundWriter() {
        {
            const std::lock_guard lock(_mutex);
            _stopping = true;
        }
        _changed.notify_all();
        if (_thread.joinable()) {
            _thread.join();
        }
    }

    void Add(const fs::path& file, std::function<std::string()> contents, WriteDone done) {
        Job job{.key = Key(file), .file = file, .contents = std::move(contents)};
        // Ends after the lock is let go, as whatever it holds may be anything.
        Job older;
        const std::lock_guard lock(_mutex);
        if (const auto found = std::ranges::find(_queue, job.key, &Job::key); found != _queue.end()) {
            older = std::move(*found);
            _queue.erase(found);
            job.dones = std::move(older.dones);
        }
        if (done) {
            job.dones.push_back(std::move(done));
        }
        _queue.push_back(std::move(job));
        if (!_thread.joinable()) {
            _thread = std::thread(&BackgroundWriter::Run, this);
        }
        _changed.notify_all();
    }

    struct Dropped {
        bool any = false;
        std::vector<WriteDone> dones;
    };

    /// Waits until nothing is being written to the file. With `drop`, its writes that have yet to begin
    /// are taken off the queue, and their callbacks given back; without, they are waited for too.
    Dropped Settle(const fs::path& file, bool drop) {
        const fs::path key = Key(file);
        std::unique_lock lock(_mutex);
        Dropped dropped;
        if (drop) {
            for (auto job = _queue.begin(); job != _queue.end();) {
                if (job->key != key) {
                    ++job;
                    continue;
                }
                dropped.any = true;
                std::ranges::move(job->dones, std::back_inserter(dropped.dones));
                job = _queue.erase(job);
            }
        }
        _changed.wait(lock, [&] {
            return _current != key && std::ranges::find(_queue, key, &Job::key) == _queue.end();
        });
        return dropped;
    }

    bool IsWriting(const fs::path& file) {
        const fs::path key = Key(file);
        const std::lock_guard lock(_mutex);
        return _current == key || std::ranges::find(_queue, key, &Job::key) != _queue.end();
    }

    void Finish() {
        std::unique_lock lock(_mutex);
        _changed.wait(lock, [&] { return _queue.empty() && !_busy; });
    }

private:
    struct Job {
        fs::path key;
        fs::path file;
        std::function<std::string()> contents;
        std::vector<WriteDone> dones;
    };

    static fs::path Key(const fs::path& file) {
        std::error_code unknown;
        const fs::path full = fs::absolute(file, unknown);
        return (unknown ? file : full).lexically_normal();
    }

    void Run() {
        std::unique_lock lock(_mutex);
        while (true) {
            _changed.wait(lock, [&] { return _stopping || !_queue.empty(); });
            if (_queue.empty()) {
                return;
            }
            Job job = std::move(_queue.front());
            _queue.pop_front();
            _current = job.key;
            _busy = true;
            lock.unlock();

            std::exception_ptr failure;
            try {
                WriteNow(job.file, job.contents());
            } catch (...) {
                failure = std::current_exception();
            }
            lock.lock();
            _current.clear();
            lock.unlock();
            // The file is settled, so a callback may read it, or ask for another write.
            _changed.notify_all();
            Tell(job.dones, failure);
            job = {};
            lock.lock();
            _busy = false;
            _changed.notify_all();
        }
    }

    std::mutex _mutex;
    std::condition_variable _changed;
    std::deque<Job> _queue;
    /// The file being written now, else empty.
    fs::path _current;
    /// A write, or the callbacks that follow it, is under way.
    bool _busy = false;
    bool _stopping = false;
    std::thread _thread;
};

} // namespace

std::optional<std::string> Read(const fs::path& file) {
    BackgroundWriter::Get().Settle(file, false);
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
    // What was waiting to be written is older than this, and is replaced by it.
    const std::vector<WriteDone> replaced = BackgroundWriter::Get().Settle(file, true).dones;
    try {
        WriteNow(file, contents);
    } catch (...) {
        Tell(replaced, std::current_exception());
        throw;
    }
    Tell(replaced, nullptr);
}

void WriteInBackground(const fs::path& file, std::function<std::string()> contents, WriteDone done) {
    BackgroundWriter::Get().Add(file, std::move(contents), std::move(done));
}

void FinishWriting() {
    BackgroundWriter::Get().Finish();
}

void Append(const fs::path& file, std::string_view line) {
    BackgroundWriter::Get().Settle(file, false);
    CreateFolder(fs::absolute(file).parent_path());
    // A link planted in the player's folder is not followed to write somewhere else.
    const Descriptor target(open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (target.number < 0) {
        Fail("cannot open", file);
    }
    if (!WriteAll(target.number, line)) {
        Fail("cannot write", file);
    }
}

bool Exists(const fs::path& file) {
    std::error_code unknown;
    return BackgroundWriter::Get().IsWriting(file) || fs::exists(file, unknown);
}

bool Remove(const fs::path& file) {
    const auto dropped = BackgroundWriter::Get().Settle(file, true);
    Tell(dropped.dones, nullptr);
    return fs::remove(file) || dropped.any;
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

void ClaimFolder(const fs::path& folder) {
    CreateFolder(folder);
    struct stat status{};
    if (stat(folder.c_str(), &status) != 0) {
        Fail("cannot look at the folder", folder);
    }
    // One made by an older copy, or by hand, may be open to others; the player's own is narrowed to them.
    if (status.st_uid == geteuid() && (status.st_mode & (S_IRWXG | S_IRWXO)) != 0 &&
        chmod(folder.c_str(), S_IRWXU) != 0) {
        Fail("cannot make the folder private", folder);
    }
}

std::optional<fs::path> SetAside(const fs::path& file) {
    BackgroundWriter::Get().Settle(file, false);
    std::error_code error;
    fs::path target;
    int number = 0;
    do {
        target = fmt::format("{}.damaged-{}", file.string(), ++number);
    } while (exists(target, error));
    fs::rename(file, target, error);
    return error ? std::nullopt : std::optional(target);
}

} // namespace engine::Files
