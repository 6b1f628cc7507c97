// A scratch folder per test and a captured warning sink, shared by the save file tests.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/prefs/Prefs.h"

namespace sl::test {

class PrefsFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::path(::testing::TempDir()) / "prefs-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        file_ = dir_ / "prefs.json";
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    Prefs::WarningSink sink() {
        return [this](const std::string& line) { warnings_.push_back(line); };
    }
    Prefs open() { return Prefs(file_, sink()); }

    static void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary) << bytes;
    }
    static std::string readBytes(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Temporary files in the folder, sorted.
    std::vector<std::string> leftovers() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
            const std::string name = entry.path().filename().string();
            if (name.find(".tmp") != std::string::npos) names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    // The keys on disk, parsed, without the save's version; a discarded value when it is not JSON.
    nlohmann::json onDisk() const {
        nlohmann::json disk = nlohmann::json::parse(readBytes(file_), nullptr, false);
        if (disk.is_object()) disk.erase(Prefs::kVersionKey);
        return disk;
    }
    // The save's version on disk; 0 when it has none.
    std::uint64_t versionOnDisk() const {
        const nlohmann::json disk = nlohmann::json::parse(readBytes(file_), nullptr, false);
        return disk.is_object() ? disk.value(Prefs::kVersionKey, std::uint64_t{0}) : 0;
    }

    std::filesystem::path dir_;
    std::filesystem::path file_;
    std::vector<std::string> warnings_;
};

}  // namespace sl::test
