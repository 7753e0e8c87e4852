/*
 * Exercises the storage layer on real files in the test's own folder: plain reads and writes, the
 * key file with its backup, and the encoding and encryption helpers. The key file tests damage
 * copies through Files and then build a new KeyFile for each question, so the answers come from
 * the disk and not from an object's memory. Exact file names, permissions and entry counts are
 * checked, because leftovers and loose access would not show in the contents.
 */
#include "engine/io/Crypto.h"
#include "engine/io/Files.h"
#include "engine/io/KeyFile.h"
#include "support/EngineTest.h"

#include <set>

using namespace engine;
namespace fs = std::filesystem;

using StorageTest = EngineTest;

TEST_F(StorageTest, FilesAreForTheirOwnerAndMissingIsNotUnreadable) {
    const fs::path file = TempDir() / "a/b/save";
    EXPECT_EQ(Files::Read(file), std::nullopt);
    Files::Write(file, "old");
    // The explicit length keeps the NUL inside the text; built from the literal alone, the string
    // would end after "n".
    Files::Write(file, std::string("n\0w", 3));
    EXPECT_EQ(Files::Read(file), std::string("n\0w", 3));
    EXPECT_EQ(status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(status(TempDir() / "a").permissions(), fs::perms::owner_all);
    // A path that exists but is no readable file throws, while a missing one gives `nullopt`, so
    // callers can tell the two apart.
    EXPECT_THROW(Files::Read(TempDir() / "a"), fs::filesystem_error);

    // A write that fails leaves nothing behind.
    EXPECT_THROW(Files::Write(TempDir() / "a/b", "x"), fs::filesystem_error);
    // The one entry is the folder "b", which the write could not replace. A temporary copy left
    // beside it would make the count 2.
    EXPECT_EQ(std::distance(fs::directory_iterator(TempDir() / "a"), {}), 1);
}

TEST_F(StorageTest, KeysAreMadeOnceAndADamagedFileIsNeverOverwritten) {
    const fs::path file = TempDir() / "keys.json";
    const std::string key = KeyFile(file).Secret("key", 16);
    EXPECT_EQ(KeyFile(file).Secret("key", 16), key);
    // A stored key of another length is refused, not replaced: a new key under the same name would
    // lose the old one.
    EXPECT_THROW(KeyFile(file).Secret("key", 24), std::runtime_error);

    // Either of the two copies brings the other back, whatever befell it.
    const fs::path backup = TempDir() / "keys_backup.json";
    // The first file takes two turns, so that it is also restored from a backup that was itself
    // restored in the turn between.
    for (const fs::path& lost : {file, backup, file}) {
        for (const char* damage : {"{\"key\":", "[]", ""}) {
            // An entry without text takes the copy away altogether, which covers a missing file
            // beside the damaged ones.
            if (*damage) {
                Files::Write(lost, damage);
            } else {
                fs::remove(lost);
            }
            EXPECT_EQ(KeyFile(file).Secret("key", 16), key) << lost << " held " << damage;
            // The copies must match again before the next step, which spoils one and relies on the
            // other.
            EXPECT_EQ(Files::Read(file), Files::Read(backup));
        }
    }
    EXPECT_EQ(Files::Read(TempDir() / "keys.json.damaged-1"), "{\"key\":");
    EXPECT_EQ(Files::Read(TempDir() / "keys_backup.json.damaged-1"), "{\"key\":");

    // With both gone, a new key is made, and the damaged ones are still beside it.
    Files::Write(file, "[]");
    // Both have to be spoiled here, as a single good copy would bring the old key back.
    Files::Write(backup, "[]");
    EXPECT_NE(KeyFile(file).Secret("key", 16), key);
    // Two damaged texts in each of the file's two turns used the numbers 1 to 4, and the "[]" just
    // written becomes 5. Removals leave nothing to set aside.
    EXPECT_TRUE(fs::exists(TempDir() / "keys.json.damaged-5"));
}

TEST_F(StorageTest, KeysInAFolderInTheirPlaceStartAgainAndUnreadableOnesAreNamed) {
    const fs::path file = TempDir() / "device.json";
    fs::create_directory(file);
    EXPECT_EQ(KeyFile(file).Secret("key", 16).size(), 16u);
    EXPECT_TRUE(is_directory(TempDir() / "device.json.damaged-1"));
    EXPECT_TRUE(is_regular_file(file));

    // Below a file, where no folder can be: the refusal names the file, in plain words.
    try {
        // By now `file` is a regular file, so a path below it fails with "Not a directory". The
        // constructor itself throws, before a key is asked for.
        KeyFile(file / "keys.json");
        FAIL() << "an unreadable key file was taken";
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), testing::StartsWith("The file " + (file / "keys.json").string() +
                                                      " cannot be read: Not a directory."));
    }
}

TEST_F(StorageTest, AWriteClearsTheTemporaryCopiesThatKilledWritesLeft) {
    const fs::path folder = TempDir() / "saves";
    Files::Write(folder / "save", "old");
    // The first two are the target's name, a dot and six letters or digits, and must go. The
    // others stay: one belongs to another file, and the endings "damaged-1" and "old" do not have
    // that shape.
    for (const char* name : {"save.Ab12Cd", "save.x9Y8z7", "other.Ab12Cd", "save.damaged-1", "save.old"}) {
        Files::Write(folder / name, "left");
    }
    Files::Write(folder / "save", "new");
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    EXPECT_EQ(names, (std::set<std::string>{"save", "other.Ab12Cd", "save.damaged-1", "save.old"}));
}

TEST_F(StorageTest, TheGamesFoldersAreNarrowedAndLinksInThemAreNotFollowed) {
    const fs::path folder = TempDir() / "data";
    fs::create_directory(folder);
    // Set explicitly, because the mode of a newly created folder depends on the process's umask
    // and might be narrow already.
    fs::permissions(folder, fs::perms::all);
    Files::ClaimFolder(folder);
    EXPECT_EQ(status(folder).permissions(), fs::perms::owner_all);

    Files::Append(folder / "log", "one\n");
    Files::Append(folder / "log", "two\n");
    EXPECT_EQ(Files::Read(folder / "log"), "one\ntwo\n");
    EXPECT_EQ(status(folder / "log").permissions(), fs::perms::owner_read | fs::perms::owner_write);

    const fs::path elsewhere = TempDir() / "elsewhere";
    Files::Write(elsewhere, "mine");
    fs::create_symlink(elsewhere, folder / "planted");
    EXPECT_THROW(Files::Append(folder / "planted", "theirs"), fs::filesystem_error);
    // The throw alone would not show that the link's target was left untouched.
    EXPECT_EQ(Files::Read(elsewhere), "mine");
}

TEST(CryptoTest, MatchesKnownValuesAndRefusesDamage) {
    EXPECT_EQ(Crypto::Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    const std::string cipher = Crypto::AesEncrypt(R"({"Items":[]})", "0123456789abcdef", "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(Crypto::Base64Encode(cipher), "7VMeDT+TSwSxQmdsktAaSQ==");
    EXPECT_EQ(Crypto::AesDecrypt(Crypto::Base64Decode("7VMeDT+TSwSx\nQmdsktAaSQ=="), "0123456789abcdef",
                                 "ABCDEFGHIJKLMNOP"),
              R"({"Items":[]})");
    // Without its first byte the cipher text has 15 bytes, which is not a whole number of 16-byte
    // AES blocks.
    EXPECT_THROW(Crypto::AesDecrypt(cipher.substr(1), "0123456789abcdef", "ABCDEFGHIJKLMNOP"), Crypto::Error);
    // In turn: an incomplete group of four, padding in the middle, a character outside the
    // alphabet, and padding with no data.
    for (const char* text : {"abc", "ab=c", "a*cd", "===="}) {
        EXPECT_THROW(Crypto::Base64Decode(text), Crypto::Error) << text;
    }
}
