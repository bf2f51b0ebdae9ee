// Whole-file reading and replacing as the documents use them: what is read, what a save leaves
// behind and what it never touches.

#include "KsExceptions.h"
#include "KsFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class FileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/ks-files-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string Path(const std::string& name) const { return (dir / name).string(); }
    static mode_t ModeOf(const std::string& path)
    {
        struct stat st {};
        EXPECT_EQ(::lstat(path.c_str(), &st), 0);
        return st.st_mode;
    }
    fs::path dir;
};

TEST_F(FileTest, ASavedFileKeepsThePermissionsOfTheOneItReplaces)
{
    struct Row {
        const char* name;
        mode_t mode;
        bool refused;  // nobody may write it: refused with no access, and kept
    };
    const Row rows[] = {
        {"private", 0600, false},
        {"read-only", 0444, true},
        {"group writable", 0664, false},
        {"ordinary", 0644, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string target = Path(std::string(row.name) + ".ksn");
        std::ofstream(target) << "old";
        ASSERT_EQ(::chmod(target.c_str(), row.mode), 0);
        KsFileException::Cause cause = KsFileException::none;
        try {
            KsFiles::WriteAllReplacing(target, "new");
        } catch (const KsFileException& e) {
            cause = e.GetCause();
        }
        EXPECT_EQ(cause, row.refused ? KsFileException::accessDenied : KsFileException::none);
        EXPECT_EQ(KsFiles::ReadAll(target), row.refused ? "old" : "new");
        EXPECT_EQ(ModeOf(target) & 07777, row.mode);
    }
    // A new file gets what the file-creation mask leaves.
    const mode_t mask = ::umask(027);
    KsFiles::WriteAllReplacing(Path("ny.ksn"), "ny");
    ::umask(mask);
    EXPECT_EQ(ModeOf(Path("ny.ksn")) & 07777, 0640u);
}

// Saving through a symbolic link writes the file it names; the link stays a link.
TEST_F(FileTest, SavingOverALinkWritesItsTarget)
{
    fs::create_directory(dir / "prosjekt");
    const std::string real = Path("prosjekt/bjelke.ksn");
    std::ofstream(real) << "old";
    ASSERT_EQ(::chmod(real.c_str(), 0600), 0);
    fs::create_symlink("prosjekt/bjelke.ksn", dir / "relativ.ksn");
    fs::create_symlink(dir / "relativ.ksn", dir / "kjede.ksn");

    KsFiles::WriteAllReplacing(Path("relativ.ksn"), "via relativ lenke");
    EXPECT_TRUE(S_ISLNK(ModeOf(Path("relativ.ksn"))));
    EXPECT_EQ(KsFiles::ReadAll(real), "via relativ lenke");
    EXPECT_EQ(ModeOf(real) & 07777, 0600u);

    KsFiles::WriteAllReplacing(Path("kjede.ksn"), "via to lenker");
    EXPECT_TRUE(S_ISLNK(ModeOf(Path("kjede.ksn"))));
    EXPECT_EQ(KsFiles::ReadAll(real), "via to lenker");

    // A link to a file that does not exist yet makes that file.
    fs::create_symlink("prosjekt/ny.ksn", dir / "ny.ksn");
    KsFiles::WriteAllReplacing(Path("ny.ksn"), "ny");
    EXPECT_TRUE(S_ISLNK(ModeOf(Path("ny.ksn"))));
    EXPECT_EQ(KsFiles::ReadAll(Path("prosjekt/ny.ksn")), "ny");
    EXPECT_FALSE(fs::exists(KsFiles::TemporaryFor(Path("prosjekt/ny.ksn"))));
}

// The temporary file beside the target is made by the save alone: a link planted at its name
// is not followed, and what it points at is left alone.
TEST_F(FileTest, TheTemporaryFileIsNeverOpenedThroughALink)
{
    const std::string target = Path("bjelke.ksn");
    const std::string victim = Path("offer.txt");
    std::ofstream(victim) << "urørt";
    std::ofstream(target) << "old";
    fs::create_symlink(victim, KsFiles::TemporaryFor(target));
    KsFiles::WriteAllReplacing(target, "new");
    EXPECT_EQ(KsFiles::ReadAll(target), "new");
    EXPECT_EQ(KsFiles::ReadAll(victim), "urørt");
    EXPECT_FALSE(fs::exists(fs::symlink_status(KsFiles::TemporaryFor(target))));
}

// A name as long as the file system allows (255 bytes) is saved under itself, new and replaced,
// and nothing else is left in the folder.
TEST_F(FileTest, ADocumentWhoseNameIsAsLongAsAllowedIsSavedUnderIt)
{
    for (const std::size_t length : {248u, 255u}) {
        SCOPED_TRACE(length);
        const std::string name = std::string(length - 4, 'b') + ".ksn";
        KsFiles::WriteAllReplacing(Path(name), "ny");
        KsFiles::WriteAllReplacing(Path(name), "endret");
        EXPECT_EQ(KsFiles::ReadAll(Path(name)), "endret");
        fs::remove(Path(name));
        EXPECT_TRUE(fs::is_empty(dir));
    }
}

// A FIFO or a device named as a document is refused at once; the read would wait for ever.
TEST_F(FileTest, OnlyARegularFileIsRead)
{
    const std::string fifo = Path("ventende.ksn");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {fifo, std::string("/dev/zero"), dir.string()}) {
        SCOPED_TRACE(path);
        auto reading = std::async(std::launch::async, [path] {
            try {
                KsFiles::ReadAll(path);
            } catch (const KsFileException& e) {
                return static_cast<int>(e.GetCause());
            }
            return -1;
        });
        if (reading.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            // Let the blocked open go, so that the test ends.
            int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
                ::close(writer);
            FAIL() << "the read waits";
        }
        // A FIFO is neither a folder nor a device: only an invalid file.
        EXPECT_EQ(reading.get(), static_cast<int>(path == fifo ? KsFileException::invalidFile : KsFileException::notAFile));
    }
    // Nor is anything but a file replaced by one.
    for (const std::string& path : {fifo, dir.string()}) {
        SCOPED_TRACE(path);
        KsFileException::Cause cause = KsFileException::none;
        try {
            KsFiles::WriteAllReplacing(path, "new");
        } catch (const KsFileException& e) {
            cause = e.GetCause();
        }
        EXPECT_EQ(cause, path == fifo ? KsFileException::invalidFile : KsFileException::notAFile);
    }
    struct stat st {};
    ASSERT_EQ(::stat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

}  // namespace
