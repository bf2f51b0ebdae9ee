#pragma once

// Settings of a test run go to a folder of their own, never to the user's: the folder is made
// when the run starts, XDG_CONFIG_HOME points at it, and it is removed at the end.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

class KsTempConfigEnvironment : public ::testing::Environment {
public:
    explicit KsTempConfigEnvironment(std::string prefix) : m_prefix(std::move(prefix)) {}
    void SetUp() override
    {
        std::string pattern = "/tmp/" + m_prefix + "-XXXXXX";
        if (mkdtemp(pattern.data())) {
            m_dir = pattern;
            setenv("XDG_CONFIG_HOME", m_dir.c_str(), 1);
        }
    }
    void TearDown() override
    {
        std::error_code ec;
        if (!m_dir.empty())
            std::filesystem::remove_all(m_dir, ec);
    }

private:
    std::string m_prefix;
    std::string m_dir;
};
