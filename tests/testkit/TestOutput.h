#pragma once
// Where tests leave files for a person to look at (a failing render test's
// picture, a captured sound mix): $LINTAS_TEST_OUTPUT, else the temp dir.

#include <filesystem>
#include <string>

namespace testkit {

std::filesystem::path OutputDir();
// A fresh, empty directory for one test.
std::filesystem::path FreshDir(const std::string& name);
// A file's bytes; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& file);

} // namespace testkit
