// GUI tests run on the offscreen platform: a QApplication lives for the whole test run.
#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The programs register their document types with the desktop at start-up: into a data
    // folder of this run's own, never the user's.
    char pattern[] = "/tmp/ks-gui-data-XXXXXX";
    const std::string data = mkdtemp(pattern) ? pattern : "";
    if (!data.empty())
        setenv("XDG_DATA_HOME", data.c_str(), 1);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    if (!data.empty())
        std::filesystem::remove_all(data);
    return result;
}
