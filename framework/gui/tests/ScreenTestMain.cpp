// GUI tests that read where windows stand on the screen: the offscreen platform with one screen of
// a set size (1400 × 900, a common laptop's width), in place of the platform's own 800 × 600.
#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    char pattern[] = "/tmp/ks-gui-screen-XXXXXX";
    const std::string data = mkdtemp(pattern) ? pattern : "";
    if (data.empty())
        return 1;
    const std::string config = data + "/screen.json";
    std::ofstream(config) << R"({"windowFrameMargins": false, "screens": [{"name": "Skjerm", "x": 0, "y": 0,
        "width": 1400, "height": 900, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).c_str(), 1);
    // The programs register their document types with the desktop at start-up: into a data
    // folder of this run's own, never the user's.
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    int result = 0;
    {
        QApplication app(argc, argv);
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    std::filesystem::remove_all(data);
    return result;
}
