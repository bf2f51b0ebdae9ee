// Every input the fuzz targets found (a crash, a hang or a lack of memory) is kept as a small
// fixture under fuzz/findings/<target>/ and replayed here through the target's own entry, so
// that the fault stays mended; the sanitizer build shows any read or leak it would cause again.

#include "FuzzSupport.h"

#include "KsUserInterface.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
std::string ReadFixture(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::uint8_t* Bytes(const std::string& text) { return reinterpret_cast<const std::uint8_t*>(text.data()); }

class FuzzFindingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { KsFuzz::Initialise(); }
    void SetUp() override { KsSetMessageSink(&messages); }
    void TearDown() override { KsSetMessageSink(nullptr); }
    std::string Fixture(const char* target, const char* name)
    {
        const fs::path path = fs::path(KS_FINDINGS_DIR) / target / name;
        EXPECT_TRUE(fs::exists(path)) << path;
        return ReadFixture(path);
    }
    KsRecordingMessageSink messages;
};
}

// Each kept input runs through its target again without a fault.
TEST_F(FuzzFindingTest, EveryKeptInputRunsThroughItsTarget)
{
    struct Target {
        const char* name;
        void (*run)(const std::uint8_t*, std::size_t);
    } targets[] = {
        {"document", KsFuzz::RunDocument}, {"beam_body", KsFuzz::RunBeamBody}, {"archive", KsFuzz::RunArchive},
        {"settings", KsFuzz::RunSettings}, {"numbers", KsFuzz::RunNumbers}, {"printer", KsFuzz::RunPrinter},
    };
    for (const Target& target : targets) {
        const fs::path folder = fs::path(KS_FINDINGS_DIR) / target.name;
        if (!fs::is_directory(folder))
            continue;
        for (const auto& entry : fs::directory_iterator(folder)) {
            SCOPED_TRACE(entry.path().string());
            const std::string bytes = ReadFixture(entry.path());
            target.run(Bytes(bytes), bytes.size());
        }
    }
}
