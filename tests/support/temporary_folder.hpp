#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

// A folder of its own for each test, emptied and removed after it, and the files in it as text.
namespace tintora::test_support {

inline std::string read_file(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline void write_file(const std::filesystem::path& path, std::string_view text)
{
    std::ofstream(path, std::ios::binary) << text;
}

class TemporaryFolderTest : public testing::Test {
protected:
    void SetUp() override
    {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        // A parameterised test's names hold "/": one folder all the same.
        std::string name = "tintora_" + std::string(test->test_suite_name()) + "_" +
                           std::to_string(::getpid()) + "_" + test->name();
        std::replace(name.begin(), name.end(), '/', '_');
        m_folder = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directory(m_folder);
    }
    void TearDown() override
    {
        // A test may have taken the folder's own rights away.
        std::filesystem::permissions(m_folder, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add);
        std::filesystem::remove_all(m_folder);
    }

    // The names in a folder (the test's own unless another is given), sorted: what a run left
    // behind.
    [[nodiscard]] std::vector<std::string> names(const std::filesystem::path& folder = {}) const
    {
        std::vector<std::string> found;
        for (const auto& e :
             std::filesystem::directory_iterator(folder.empty() ? m_folder : folder)) {
            found.push_back(e.path().filename().string());
        }
        std::sort(found.begin(), found.end());
        return found;
    }

    std::filesystem::path m_folder;
};

}  // namespace tintora::test_support
